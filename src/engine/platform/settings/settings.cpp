/*
 * Keeps settings as text in layers and converts them to a type only when they are read. Get walks
 * the layers in order, and the typed getters all pass through it and GetParsed. At start-up
 * LoadBuildSettings goes in two stages, since the first file may name the data folder that holds
 * the second one. StoreInDataFolderSettings works on that second file on disk and leaves the
 * layers in memory alone.
 */
#include "engine/platform/settings/settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/base/bounded_json.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/parse_number.h"
#include "engine/platform/storage/assets.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/platform/storage/file_read.h"

namespace Engine {
namespace {

// A variable that exists but is empty comes back as empty text, not as nullopt, so it counts as
// set.
std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// The text form of a settings file value; none for values that have no text form.
std::optional<std::string> ValueText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    // The dumped text is what the typed getters parse later: true becomes "true" for ParseBool and
    // 8 becomes "8" for ParseInt, while 2.5 stays "2.5" and is refused as an integer.
    if (value.is_boolean() || value.is_number()) return value.dump();
    return std::nullopt;
}

// The whole text must be the number. from_chars stops at the first character it cannot use, so
// "12px" ends early and is refused by the pointer test; a number too large for int sets the error
// code. Leading spaces and a plus sign are refused too.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// Letter case does not matter, so "Yes" and "ON" are accepted, but spaces are not trimmed and
// other numbers, such as "2", are no flag.
std::optional<bool> ParseBool(const std::string& text) {
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") return true;
    if (lower == "false" || lower == "0" || lower == "no" || lower == "off") return false;
    return std::nullopt;
}

}  // namespace

Settings::Settings() : Settings(ProcessEnvironment) {}

// The lookup must hold a callable: Get calls it without a test, and an empty std::function throws.
Settings::Settings(EnvironmentLookup environment) : environment_(std::move(environment)) {}

bool Settings::LoadFile(const std::filesystem::path& file) {
    const FileRead read = ReadFileAt(file);
    if (read.status == FileRead::Status::Unreadable)
        Log::Warning("Settings file " + file.string() + " cannot be read: " + read.error);
    if (read.status != FileRead::Status::Read) return false;
    const Json document = ParseBoundedJson(read.bytes);
    if (!document.is_object()) {
        Log::Warning("Settings file " + file.string() + " is not a JSON object; ignored");
        return false;
    }
    // Keys are merged into those of earlier files, not swapped for them. A null, like a list or an
    // object, leaves the value an earlier file gave; only null does so silently.
    for (const auto& [key, value] : document.items()) {
        if (const auto text = ValueText(value)) {
            fileValues_[key] = *text;
        } else if (!value.is_null()) {
            Log::Warning("Setting " + key + " in " + file.string() +
                         " is neither text, number nor flag; ignored");
        }
    }
    Log::Info("Settings read from " + file.string());
    return true;
}

void Settings::SetOverride(std::string_view key, std::string value) {
    overrides_[std::string(key)] = std::move(value);
}

// The first layer that has the key ends the search, even with empty text: DRAVIK_DATA_DIR set to
// nothing hides a "dataDir" from a file. The environment is asked at each read, not cached.
std::optional<std::string> Settings::Get(std::string_view key) const {
    if (const auto it = overrides_.find(key); it != overrides_.end()) return it->second;
    if (auto value = environment_(EnvironmentName(key))) return value;
    if (const auto it = fileValues_.find(key); it != fileValues_.end()) return it->second;
    return std::nullopt;
}

std::string Settings::GetString(std::string_view key, std::string fallback) const {
    return Get(key).value_or(std::move(fallback));
}

// Text that does not parse gives the fallback and does not move on to a lower layer: with "fast"
// in the environment and 5 in a file, an integer read returns the caller's default.
template <class T>
T Settings::GetParsed(std::string_view key, T fallback, std::string_view typeName,
                      const std::function<std::optional<T>(const std::string&)>& parse) const {
    const auto text = Get(key);
    if (!text) return fallback;
    // The test is for a parsed value being present, so a parsed false or 0 is returned and not
    // taken for a failure.
    if (const auto value = parse(*text)) return *value;
    Log::Warning("Setting " + std::string(key) + ": " + Printable(key, *text) + " is not " +
                 std::string(typeName) + "; using the default");
    return fallback;
}

int Settings::GetInt(std::string_view key, int fallback) const {
    return GetParsed<int>(key, fallback, "an integer", ParseInt);
}

float Settings::GetFloat(std::string_view key, float fallback) const {
    return GetParsed<float>(key, fallback, "a number",
                            [](const std::string& text) { return ParseFloat(text); });
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    return GetParsed<bool>(key, fallback, "true or false", ParseBool);
}

std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "DRAVIK_";
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        // A capital opens a new word only after a character that is not a capital, so "windowX"
        // gives DRAVIK_WINDOW_X, and a run of capitals stays together: "webURL" would give
        // DRAVIK_WEB_URL.
        if (std::isupper(c) && i > 0 && !std::isupper(static_cast<unsigned char>(key[i - 1]))) name += '_';
        name += static_cast<char>(std::toupper(c));
    }
    return name;
}

bool Settings::IsSecret(std::string_view key) {
    // Printable hides only the keys listed here, so a new secret must be added or a failed typed
    // read would log its value.
    constexpr std::array secrets = {SettingKeys::HashSalt, SettingKeys::AdsSdkKey};
    return std::find(secrets.begin(), secrets.end(), key) != secrets.end();
}

std::string Settings::Printable(std::string_view key, const std::string& value) {
    return IsSecret(key) ? std::string("(hidden)") : "\"" + value + "\"";
}

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

std::filesystem::path DataDirFromSettings(const Settings& settings) {
    const auto dir = settings.Get(SettingKeys::DataDir);
    // An empty "dataDir" counts as not set.
    return dir && !dir->empty() ? std::filesystem::path(*dir) : DataFolder::DefaultRoot();
}

void LoadBuildSettings(Settings& settings, const std::filesystem::path& executableDir) {
    // With an empty folder the path would be a bare settings.json, looked for in the working
    // directory.
    if (!executableDir.empty()) settings.LoadFile(executableDir / "settings.json");
    const std::filesystem::path dataDir = DataDirFromSettings(settings);
    DataFolder::SetCurrentRoot(dataDir);
    // Pinned, so that everyone who reads the setting later sees the folder in use.
    settings.SetOverride(SettingKeys::DataDir, dataDir.string());
    // Its keys replace those from the file beside the executable, while overrides and the
    // environment still win over both.
    settings.LoadFile(dataDir / DATA_FOLDER_SETTINGS_FILE);
    // Looked up after both files are loaded, so either may name the folder.
    if (const auto assets = settings.Get(SettingKeys::AssetsDir); assets && !assets->empty())
        Assets::SetDir(*assets);
    Log::Info("Data folder: " + dataDir.string());
}

bool StoreInDataFolderSettings(const std::vector<std::pair<std::string_view, SettingValue>>& values) {
    DataFolder folder = DataFolder::Current();
    Json document = Json::object();
    const FileRead read = folder.Read(DATA_FOLDER_SETTINGS_FILE);
    // A missing file passes both branches and leaves the empty object to be filled; any other
    // failure returns before the write, so existing content is not overwritten.
    if (read.status == FileRead::Status::Read) {
        document = ParseBoundedJson(read.bytes);
        if (!document.is_object()) {
            Log::Warning("The settings file in the data folder is not a JSON object; it is left as it is");
            return false;
        }
    } else if (read.status != FileRead::Status::Missing) {
        Log::Warning("The settings file in the data folder cannot be read (" + read.error + "); it is left as it is");
        return false;
    }
    // Each value keeps its own JSON type, so 1280 is written as a number and true as a flag, and
    // both read back through ValueText.
    for (const auto& [key, value] : values)
        std::visit([&document, key = std::string(key)](const auto& v) { document[key] = v; }, value);
    return folder.WriteLine(DATA_FOLDER_SETTINGS_FILE, document.dump(2));
}

std::string StoreWebAddress() {
    // The default applies only when no layer has the key; a key set to empty text gives an empty
    // address.
    return Settings::Current().GetString(SettingKeys::StoreWebUrl,
                                         std::string(SettingKeys::DefaultStoreWebUrl));
}

}  // namespace Engine
