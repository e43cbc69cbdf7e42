#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/net/http.h"

// The requests of the game server's protocol. Every value the game puts into a query is
// percent-encoded, so that no value (a user id comes from the host page) can add or change a
// parameter; a decimal id encodes to itself. The host page's suffix is appended as it is: it is meant
// to carry parameters.
namespace DravikGame::GameServer {

inline constexpr std::string_view STARTUP_INFO = "php/get_startup_info.php";
inline constexpr std::string_view SAVE_INFO = "php/save_info.php";
inline constexpr std::string_view GET_INFO = "php/get_info.php";
inline constexpr std::string_view UPDATE_HINTS = "php/update_hints.php";
inline constexpr std::string_view UPDATE_REVERTS = "php/update_reverts.php";

// The upload hash salt when the "hashSalt" setting is missing or unusable; the server's default too.
inline constexpr std::string_view DEFAULT_SALT = "Dr4vik-S4lt!";
inline constexpr std::size_t SALT_LENGTH = 12;

using QueryValues = std::vector<std::pair<std::string, std::string>>;

// base + path + "?" + the values ("uid=12&u_val=-1") + "&" + suffix.
std::string GetUrl(std::string_view base, std::string_view path, const QueryValues& values,
                   std::string_view suffix);

// The upload's address: base + "php/save_info.php?" + suffix.
std::string UploadUrl(std::string_view base, std::string_view suffix);

// The upload's form: "uid" (the user id, or "test" without one), then "data", "cursave", "history"
// and "stats" where their text is not empty, then "hash": MD5 in Base64 of the texts sent, in that
// order, followed by the salt.
Engine::HttpForm UploadForm(const std::string& userID, const std::string& jsonGData,
                            const std::string& jsonCurrSave, const std::string& jsonHistory,
                            const std::string& jsonStats, std::string_view salt);

// The "hashSalt" setting: 12 printable ASCII characters. Another value is not used (a warning says
// so, without the value) and the default salt takes its place.
std::string UploadSalt();

}  // namespace DravikGame::GameServer
