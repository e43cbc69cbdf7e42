#include "api/launch_signature.h"

#include "model/hash/md5.h"

namespace DravikServer {
namespace {

// Compares without stopping at the first difference, so that the time taken tells nothing of how
// much of a guessed signature was right.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// The values of the named parameters, each given exactly once; false when one is missing or repeated.
template <std::size_t N>
bool Values(const Params& query, const char* const (&names)[N], std::string_view (&values)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        const auto found = FindParam(query, names[i]);
        if (!found.one()) return false;
        values[i] = found.value;
    }
    return true;
}

bool SignedByVk(const std::string& secret, const Params& query, std::int64_t uid) {
    static constexpr const char* names[] = {"api_id", "viewer_id", "auth_key"};
    std::string_view v[3];
    if (!Values(query, names, v) || ParseUid(v[1]) != uid) return false;
    return SameText(v[2], Md5Hex(std::string(v[0]) + "_" + std::string(v[1]) + "_" + secret));
}

bool SignedByOk(const std::string& secret, const Params& query, std::int64_t uid) {
    static constexpr const char* names[] = {"logged_user_id", "session_key", "auth_sig"};
    std::string_view v[3];
    if (!Values(query, names, v) || ParseUid(v[0]) != uid) return false;
    return SameText(v[2], Md5Hex(std::string(v[0]) + std::string(v[1]) + secret));
}

}  // namespace

bool IsSignedFor(const LaunchSecrets& secrets, const Params& query, std::int64_t uid) {
    return (!secrets.vk.empty() && SignedByVk(secrets.vk, query, uid)) ||
           (!secrets.ok.empty() && SignedByOk(secrets.ok, query, uid));
}

std::string Md5Hex(std::string_view text) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (const auto byte : DravikModel::Md5(text)) {
        hex += DIGITS[byte >> 4];
        hex += DIGITS[byte & 0x0f];
    }
    return hex;
}

}  // namespace DravikServer
