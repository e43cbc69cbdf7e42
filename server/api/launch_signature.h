#pragma once

#include <cstdint>
#include <string>

#include "api/request_values.h"

namespace DravikServer {

// The applications' secrets in the social networks; an empty one switches its network's check off.
struct LaunchSecrets {
    std::string vk;
    std::string ok;

    bool any() const { return !vk.empty() || !ok.empty(); }
};

// Whether the launch parameters the host page appends to a request prove that player `uid` started
// the game: VK's "auth_key" (the MD5 of api_id + "_" + viewer_id + "_" + secret) with viewer_id =
// uid, or OK's "auth_sig" (the MD5 of logged_user_id + session_key + secret) with logged_user_id =
// uid, each in lowercase hexadecimal. Only a network whose secret is set is checked.
bool IsSignedFor(const LaunchSecrets& secrets, const Params& query, std::int64_t uid);

// The lowercase hexadecimal MD5 digest of the text, as both networks write their signatures.
std::string Md5Hex(std::string_view text);

}  // namespace DravikServer
