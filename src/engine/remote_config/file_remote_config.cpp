/*
 * Answers typed lookups from a JSON object in memory, which a successful fetch replaces as a whole
 * from the file. The object starts empty, so before the first such fetch the getters return their
 * fallbacks, as they do for a missing key or a value of another type.
 */
#include "engine/remote_config/file_remote_config.h"

#include <fstream>

#include "engine/base/log.h"
#include "engine/settings/settings.h"
#include "engine/storage/data_folder.h"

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
    // With exceptions off, broken syntax yields a discarded value, which is not an object, so it
    // takes the same path as a valid array or number.
    nlohmann::json document = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!document.is_object()) {
        Log::Warning("Remote configuration " + file_.string() + " is not a JSON object; ignored");
        OnFetchCompleted.Invoke(false, false, CODE_UNUSABLE);
        return;
    }
    // Compared before the move below, and stored before either event goes out, so that listeners
    // already read the new values.
    const bool changed = document != values_;
    values_ = std::move(document);
    if (changed) OnUpdated.Invoke();
    OnFetchCompleted.Invoke(true, changed, CODE_OK);
}

// The pointer leads into values_ and must not be kept across a fetch.
const nlohmann::json* FileRemoteConfig::Find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

bool FileRemoteConfig::GetBool(const std::string& key, bool fallback) const {
    const auto* value = Find(key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

int FileRemoteConfig::GetInt(const std::string& key, int fallback) const {
    const auto* value = Find(key);
    if (value == nullptr || !value->is_number_integer()) return fallback;
    const auto number = value->get<std::int64_t>();
    // A number outside the range of int gives the fallback instead of a wrapped value: 3000000000
    // is refused.
    return number >= INT32_MIN && number <= INT32_MAX ? static_cast<int>(number) : fallback;
}

float FileRemoteConfig::GetFloat(const std::string& key, float fallback) const {
    const auto* value = Find(key);
    // Integers count as numbers here, so 3 reads as 3.0, while GetInt refuses 3.0.
    return value != nullptr && value->is_number() ? value->get<float>() : fallback;
}

std::string FileRemoteConfig::GetString(const std::string& key, const std::string& fallback) const {
    const auto* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : fallback;
}

}  // namespace Engine
