#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/net/http.h"

typedef void CURLM;
typedef void CURL;

namespace Engine {

class CurlLibrary;

// HTTP through libcurl's multi interface: transfers move on in Poll, once per frame, on the main
// thread; nothing blocks and no thread is started. libcurl is loaded on the first request to an http
// or https address; when it cannot be, every request fails as unreachable and a warning says why.
// A request that cannot be sent fails in the next Poll, as a transfer that fails at once would.
class CurlHttp final : public HttpClient {
public:
    static constexpr const char* LIBRARY = "libcurl.so.4";

    explicit CurlHttp(std::string library = LIBRARY);
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;
    ~CurlHttp() override;

    Task<HttpResponse> Send(HttpRequest request) override;
    void Poll() override;
    bool Busy() const override { return !transfers_.empty() || !refusals_.empty(); }

private:
    struct Transfer {
        TaskCompletionSource<HttpResponse> completion;
        std::string body;
        std::string postData;
        std::size_t maxBody = 0;
        bool tooLong = false;
    };
    struct Refusal {
        TaskCompletionSource<HttpResponse> completion;
        std::string error;
    };
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* transfer);
    // A request that fails as unreachable, with `error`, in the next Poll.
    Task<HttpResponse> Refuse(std::string error);
    // Loads libcurl once; false, with `unavailable_` saying why, if it cannot be.
    bool Start();

    std::string libraryName_;
    std::unique_ptr<CurlLibrary> curl_;
    std::string unavailable_;
    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
    std::vector<Refusal> refusals_;
};

}  // namespace Engine
