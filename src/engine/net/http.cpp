/*
 * Keeps the one HTTP client the program uses and encodes form fields. An offline client fills the
 * slot until a backend installs its own, so Current always has an object to return.
 */
#include "engine/net/http.h"

#include <cctype>
#include <cstdio>

namespace Engine {
namespace {

// Used when no backend installed a client: every request fails as unreachable.
class OfflineClient final : public HttpClient {
public:
    Task<HttpResponse> Send(HttpRequest) override {
        return Task<HttpResponse>::FromResult({HttpResult::ConnectionError, 0, {}, "No network client"});
    }
    void Poll() override {}
};

std::unique_ptr<HttpClient>& Slot() {
    static std::unique_ptr<HttpClient> current = std::make_unique<OfflineClient>();
    return current;
}

std::string Escape(const std::string& text) {
    std::string out;
    // Unsigned, because isalnum is undefined for negative values; a space becomes %20, and UTF-8
    // text is escaped byte by byte.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

HttpClient& HttpClient::Current() {
    return *Slot();
}

std::unique_ptr<HttpClient> HttpClient::SetCurrent(std::unique_ptr<HttpClient> client) {
    auto previous = std::move(Slot());
    // Null brings the offline client back. The caller owns the previous client, and references
    // from Current last only as long as it does.
    Slot() = client ? std::move(client) : std::make_unique<OfflineClient>();
    return previous;
}

std::string EncodeForm(const HttpForm& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out += '&';
        out += Escape(name) + "=" + Escape(value);
    }
    return out;
}

}  // namespace Engine
