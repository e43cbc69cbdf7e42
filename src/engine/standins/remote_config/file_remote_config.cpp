/*
 * Reads the configuration file afresh on each fetch and passes the parsed text to Deliver. The
 * events are raised inside FetchNow itself, so listeners must be subscribed before the call.
 */
#include "engine/standins/remote_config/file_remote_config.h"

#include "engine/base/bounded_json.h"
#include "engine/platform/settings/settings.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/platform/storage/file_read.h"

namespace Engine {

FileRemoteConfig::FileRemoteConfig(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path FileRemoteConfig::FileFromSettings(const Settings& settings, const DataFolder& folder) {
    const std::filesystem::path file =
        settings.GetString(SettingKeys::RemoteConfigFile, "remote_config.json");
    return file.is_absolute() ? file : folder.Root() / file;
}

void FileRemoteConfig::FetchNow() {
    const FileRead read = ReadFileAt(file_);
    // A file that exists but cannot be read also ends here, with the same code as a missing one;
    // the values are not touched.
    if (read.status != FileRead::Status::Read) {
        OnFetchCompleted.Invoke(false, false, CODE_MISSING);
        return;
    }
    Deliver(ParseBoundedJson(read.bytes), CODE_OK, CODE_UNUSABLE, "Remote configuration " + file_.string());
}

}  // namespace Engine
