#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/remote_config/remote_config_service.h"

namespace Engine {

class Settings;
class DataFolder;

// Remote configuration from a JSON document of key -> value in a local file. A fetch reads the file
// and completes at once: code 200 from the server when it was read, 404 when it is missing, 422 when
// it is not a JSON object (the values fetched before stay).
class FileRemoteConfig : public RemoteConfigService {
public:
    explicit FileRemoteConfig(std::filesystem::path file);

    // The file of the "remoteConfigFile" setting ("remote_config.json" by default); a relative path is
    // taken inside the data folder.
    static std::filesystem::path FileFromSettings(const Settings& settings, const DataFolder& folder);

    void FetchNow() override;

    bool GetBool(const std::string& key, bool fallback) const override;
    int GetInt(const std::string& key, int fallback) const override;
    float GetFloat(const std::string& key, float fallback) const override;
    std::string GetString(const std::string& key, const std::string& fallback) const override;

    static constexpr int CODE_OK = 200;
    static constexpr int CODE_MISSING = 404;
    static constexpr int CODE_UNUSABLE = 422;

private:
    const nlohmann::json* Find(const std::string& key) const;

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace Engine
