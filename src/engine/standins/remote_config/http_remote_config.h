#pragma once

#include <memory>
#include <string>

#include "engine/object/task.h"
#include "engine/standins/remote_config/json_remote_config.h"

namespace Engine {

// Remote configuration from a JSON document of key -> value at an HTTP address (the "remoteConfigUrl"
// setting). A fetch completes in a later frame with the HTTP status as its code: from the server with
// the new values when the answer is a JSON object; otherwise not from the server, and the values
// fetched before stay (code 0 when the server could not be reached). One fetch runs at a time.
class HttpRemoteConfig : public JsonRemoteConfig {
public:
    explicit HttpRemoteConfig(std::string url);

    void FetchNow() override;
    bool IsFetching() const { return fetching_; }

private:
    static Task<> Fetch(std::weak_ptr<HttpRemoteConfig*> self, std::string url);
    void Take(int status, bool reached, const std::string& body);

    std::string url_;
    bool fetching_ = false;
    // A fetch that completes after the service is gone finds it expired.
    std::shared_ptr<HttpRemoteConfig*> self_ = std::make_shared<HttpRemoteConfig*>(this);
};

}  // namespace Engine
