/*
 * Puts together the addresses and the upload form for the game server, and sends nothing itself.
 * Query values are percent-encoded while the page's suffix is appended untouched. For an upload
 * the caller fetches the salt with UploadSalt and passes it to UploadForm, which ends the form
 * with a hash over the texts it included.
 */
#include "services/social/server_requests.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/platform/settings/settings.h"
#include "model/utils/hash_text.h"

namespace DravikGame::GameServer {

std::string GetUrl(std::string_view base, std::string_view path, const QueryValues& values,
                   std::string_view suffix) {
    std::string url = std::string(base) + std::string(path) + "?";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) url += "&";
        url += values[i].first + "=" + Engine::PercentEncode(values[i].second);
    }
    // The "&" is added for an empty suffix too: uid 12 then gives "?uid=12&".
    return url + "&" + std::string(suffix);
}

std::string UploadUrl(std::string_view base, std::string_view suffix) {
    return std::string(base) + std::string(SAVE_INFO) + "?" + std::string(suffix);
}

Engine::HttpForm UploadForm(const std::string& userID, const std::string& jsonGData,
                            const std::string& jsonCurrSave, const std::string& jsonHistory,
                            const std::string& jsonStats, std::string_view salt) {
    Engine::HttpForm form{{"uid", userID.empty() ? "test" : userID}};
    std::string covered;
    const std::pair<const char*, const std::string*> texts[] = {
        {"data", &jsonGData}, {"cursave", &jsonCurrSave}, {"history", &jsonHistory}, {"stats", &jsonStats}};
    for (const auto& [name, text] : texts) {
        // An empty text is left out of both the form and the hash. With data "A", no cursave,
        // history "B" and stats "C", the hash covers "ABC" and then the salt.
        if (text->empty()) continue;
        form.emplace_back(name, *text);
        covered += *text;
    }
    covered += salt;
    form.emplace_back("hash", Utils::GetHash(covered));
    return form;
}

std::string UploadSalt() {
    const std::string salt =
        Engine::Settings::Current().GetString(Engine::SettingKeys::HashSalt, std::string(DEFAULT_SALT));
    // Works whether char is signed or not: a byte from 0x80 up is either negative and fails the
    // lower bound, or fails the upper one.
    const bool printable =
        std::all_of(salt.begin(), salt.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
    if (salt.size() == SALT_LENGTH && printable) return salt;
    Engine::Log::Warning("The hashSalt setting is not 12 printable characters; the default salt is used");
    return std::string(DEFAULT_SALT);
}

}  // namespace DravikGame::GameServer
