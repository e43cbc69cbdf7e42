#pragma once

#include <memory>
#include <string>

#include "engine/base/event.h"

namespace Engine {

// The remote configuration service: tuning values fetched from outside the app. A fetch completes
// later (or at once) on the main thread: OnUpdated when new values arrived, then OnFetchCompleted with
// (from server, settings changed, response code). Typed reads give the fetched value of a key, or the
// fallback when the key is missing or holds another type.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    virtual void FetchNow() = 0;

    virtual bool GetBool(const std::string& key, bool fallback) const = 0;
    virtual int GetInt(const std::string& key, int fallback) const = 0;
    virtual float GetFloat(const std::string& key, float fallback) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;

    Event<> OnUpdated;
    Event<bool, bool, int> OnFetchCompleted;

    // The service the app installed; none until then.
    static RemoteConfigService* Current();
    // Returns the previous service.
    static std::unique_ptr<RemoteConfigService> SetCurrent(std::unique_ptr<RemoteConfigService> service);
};

}  // namespace Engine
