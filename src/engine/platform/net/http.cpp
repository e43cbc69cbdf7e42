/*
 * Holds the installed HTTP client, or an offline one when there is none, and turns forms into
 * URL-encoded text. The offline client answers with tasks that are complete from the start, so it
 * has nothing to poll. EncodeForm escapes names and values separately, so the '&' and '=' it adds
 * itself are the only bare ones.
 */
#include "engine/platform/net/http.h"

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
    bool Busy() const override { return false; }
};

std::unique_ptr<HttpClient>& Slot() {
    static std::unique_ptr<HttpClient> current = std::make_unique<OfflineClient>();
    return current;
}

}  // namespace

std::string PercentEncode(std::string_view value) {
    std::string out;
    // Unsigned, so that a byte such as 0xC3 prints as %C3; a negative char would widen to more
    // digits than hex has room for.
    for (const unsigned char c : value) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

HttpClient& HttpClient::Current() {
    return *Slot();
}

std::unique_ptr<HttpClient> HttpClient::SetCurrent(std::unique_ptr<HttpClient> client) {
    auto previous = std::move(Slot());
    Slot() = client ? std::move(client) : std::make_unique<OfflineClient>();
    return previous;
}

std::string EncodeForm(const HttpForm& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        // Even an empty first pair leaves "=" in out, so the next one still gets its '&'.
        if (!out.empty()) out += '&';
        out += PercentEncode(name) + "=" + PercentEncode(value);
    }
    return out;
}

}  // namespace Engine
