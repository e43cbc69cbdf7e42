#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/platform/net/http.h"

typedef void CURLM;
typedef void CURL;

namespace Engine {

// HTTP through libcurl's multi interface: transfers move on in Poll, once per frame, on the main
// thread; nothing blocks and no thread is started.
class CurlHttp final : public HttpClient {
public:
    CurlHttp();
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;
    ~CurlHttp() override;

    Task<HttpResponse> Send(HttpRequest request) override;
    void Poll() override;
    bool Busy() const override { return !transfers_.empty(); }

private:
    struct Transfer {
        TaskCompletionSource<HttpResponse> completion;
        std::string body;
        std::string postData;
        std::size_t maxBody = 0;
        bool tooLong = false;
    };
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* transfer);

    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace Engine
