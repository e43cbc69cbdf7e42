#pragma once

#include <string>

#include "engine/base/json.h"
#include "engine/standins/remote_config/remote_config_service.h"

namespace Engine {

// A remote configuration held as one JSON object of key -> value: the typed reads, and the taking over
// of a newly fetched document, which the implementations get from their own source.
class JsonRemoteConfig : public RemoteConfigService {
public:
    bool GetBool(const std::string& key, bool fallback) const override;
    int GetInt(const std::string& key, int fallback) const override;
    float GetFloat(const std::string& key, float fallback) const override;
    std::string GetString(const std::string& key, const std::string& fallback) const override;

protected:
    // A JSON object replaces the values (raising OnUpdated when they changed) and completes the fetch
    // as from the server with `code`. Anything else keeps the values fetched before, with a warning
    // naming `source`, and completes the fetch as not from the server with `unusableCode`.
    void Deliver(const Json& document, int code, int unusableCode, const std::string& source);

private:
    const Json* Find(const std::string& key) const;

    Json values_ = Json::object();
};

}  // namespace Engine
