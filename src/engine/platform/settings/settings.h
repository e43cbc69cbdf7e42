#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// Keys of the build's settings. Each feature adds the keys it reads here.
namespace SettingKeys {
inline constexpr std::string_view DataDir = "dataDir";      // the persistent data folder
inline constexpr std::string_view AssetsDir = "assetsDir";  // the assets folder
// The remote configuration document; relative paths are inside the data folder.
inline constexpr std::string_view RemoteConfigFile = "remoteConfigFile";
// The addresses of the services the game talks to. An empty analytics or remote configuration address
// switches that connection off.
inline constexpr std::string_view BaseAppUrl = "baseAppUrl";  // the game server, ending in "/"
inline constexpr std::string_view PromoListUrl = "promoListUrl";
inline constexpr std::string_view ConnectivityCheckUrl = "connectivityCheckUrl";
inline constexpr std::string_view RemoteConfigUrl = "remoteConfigUrl";
inline constexpr std::string_view AnalyticsUrl = "analyticsUrl";
// The app store's web page, where a desktop or browser sends a player to a game's page.
inline constexpr std::string_view StoreWebUrl = "storeWebUrl";
// Its default: the project's own site, which has the games' pages; a phone store is only ever set.
inline constexpr std::string_view DefaultStoreWebUrl = "https://morvanta.com";
// The maker's web site, which the about window opens.
inline constexpr std::string_view SiteUrl = "siteUrl";
// The in-process ad network: seconds to answer a request, the share of requests answered with an
// advertisement (0 to 1), and the seconds a rewarded video runs.
inline constexpr std::string_view AdsLoadDelay = "adsLoadDelay";
inline constexpr std::string_view AdsFillRate = "adsFillRate";
inline constexpr std::string_view AdsVideoLength = "adsVideoLength";
// The desktop window's place and size when it last closed, and whether it was full screen.
inline constexpr std::string_view WindowX = "windowX";
inline constexpr std::string_view WindowY = "windowY";
inline constexpr std::string_view WindowWidth = "windowWidth";
inline constexpr std::string_view WindowHeight = "windowHeight";
inline constexpr std::string_view WindowFullScreen = "windowFullScreen";
// Secrets: their values never reach the log.
inline constexpr std::string_view HashSalt = "hashSalt";
inline constexpr std::string_view AdsSdkKey = "adsSdkKey";
}  // namespace SettingKeys

// The build's settings: key -> text. A key is looked up in the command-line overrides the app sets,
// then in the environment (DRAVIK_ and the key in upper case with its words split by underscores:
// "dataDir" -> DRAVIK_DATA_DIR), then in the settings files (a later file wins). Typed reads fall
// back to the caller's default when the key is missing or its text does not fit the type.
class Settings {
public:
    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

    Settings();  // the process environment
    explicit Settings(EnvironmentLookup environment);

    // Adds the keys of a JSON object of strings, numbers and booleans. A missing file is not an error
    // (false, nothing logged); a file that does not parse is logged and ignored.
    bool LoadFile(const std::filesystem::path& file);
    void SetOverride(std::string_view key, std::string value);

    std::optional<std::string> Get(std::string_view key) const;
    std::string GetString(std::string_view key, std::string fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;

    static std::string EnvironmentName(std::string_view key);
    static bool IsSecret(std::string_view key);
    // The value as it may be written to the log.
    static std::string Printable(std::string_view key, const std::string& value);

    // The settings the app runs with.
    static Settings& Current();

private:
    template <class T>
    T GetParsed(std::string_view key, T fallback, std::string_view typeName,
                const std::function<std::optional<T>(const std::string&)>& parse) const;

    EnvironmentLookup environment_;
    std::map<std::string, std::string, std::less<>> overrides_;
    std::map<std::string, std::string, std::less<>> fileValues_;
};

// Start-up: reads settings.json beside the executable, points the data folder at the "dataDir"
// setting (or its default), reads settings.json in the data folder (its "dataDir" can no longer
// move the folder and is ignored), and applies "assetsDir". Call it after setting the overrides.
void LoadBuildSettings(Settings& settings, const std::filesystem::path& executableDir);

// The settings file of the data folder, where the app keeps what it remembers between runs.
inline constexpr std::string_view DATA_FOLDER_SETTINGS_FILE = "settings.json";

// Writes these keys into the data folder's settings file, keeping every other key the file holds;
// the file is created when missing. A file that cannot be read or is no JSON object is the
// player's to mend: it is left as it is (false, logged). The settings in use do not change.
using SettingValue = std::variant<bool, int, std::string>;
bool StoreInDataFolderSettings(const std::vector<std::pair<std::string_view, SettingValue>>& values);

// The data folder the settings ask for: "dataDir", else the platform default.
std::filesystem::path DataDirFromSettings(const Settings& settings);

// The "storeWebUrl" setting of the current settings, or its default.
std::string StoreWebAddress();

}  // namespace Engine
