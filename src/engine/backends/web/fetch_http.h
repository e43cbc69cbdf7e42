#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/net/http.h"

namespace Engine {

// HTTP through the browser's fetch. Answers arrive from the page between frames; Poll, once per
// frame, completes the requests they belong to, so a routine resumes in the frame loop as it does
// on the desktop.
class FetchHttp final : public HttpClient {
public:
    Task<HttpResponse> Send(HttpRequest request) override;
    void Poll() override;
    bool Busy() const override { return !pending_.empty(); }

    // An answer from the page: status 0 with an error text when the request did not get through;
    // `tooLong` when its body went beyond the request's limit and was not read on.
    void Arrived(int id, long status, std::string body, std::string error, bool tooLong);

    // The one client the page's answers go to.
    static FetchHttp* Active();

    FetchHttp();
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;
    ~FetchHttp() override;

private:
    std::map<int, TaskCompletionSource<HttpResponse>> pending_;
    std::vector<std::pair<int, HttpResponse>> arrived_;
    int nextId_ = 1;
};

}  // namespace Engine
