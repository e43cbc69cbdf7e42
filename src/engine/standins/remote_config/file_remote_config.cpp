#include "engine/standins/remote_config/file_remote_config.h"

#include <fstream>

#include "engine/platform/settings/settings.h"
#include "engine/platform/storage/data_folder.h"

namespace Engine {

FileRemoteConfig::FileRemoteConfig(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path FileRemoteConfig::FileFromSettings(const Settings& settings, const DataFolder& folder) {
    const std::filesystem::path file =
        settings.GetString(SettingKeys::RemoteConfigFile, "remote_config.json");
    return file.is_absolute() ? file : folder.Root() / file;
}

void FileRemoteConfig::FetchNow() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        OnFetchCompleted.Invoke(false, false, CODE_MISSING);
        return;
    }
    Deliver(nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false), CODE_OK, CODE_UNUSABLE,
            "Remote configuration " + file_.string());
}

}  // namespace Engine
