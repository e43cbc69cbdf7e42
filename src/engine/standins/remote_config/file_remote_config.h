#pragma once

#include <filesystem>

#include "engine/standins/remote_config/json_remote_config.h"

namespace Engine {

class Settings;
class DataFolder;

// Remote configuration from a JSON document of key -> value in a local file. A fetch reads the file
// and completes at once: code 200 from the server when it was read, 404 when it is missing, 422 when
// it is not a JSON object (the values fetched before stay).
class FileRemoteConfig : public JsonRemoteConfig {
public:
    explicit FileRemoteConfig(std::filesystem::path file);

    // The file of the "remoteConfigFile" setting ("remote_config.json" by default); a relative path is
    // taken inside the data folder.
    static std::filesystem::path FileFromSettings(const Settings& settings, const DataFolder& folder);

    void FetchNow() override;

    static constexpr int CODE_OK = 200;
    static constexpr int CODE_MISSING = 404;
    static constexpr int CODE_UNUSABLE = 422;

private:
    std::filesystem::path file_;
};

}  // namespace Engine
