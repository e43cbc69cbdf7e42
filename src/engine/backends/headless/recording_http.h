#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/net/http.h"

namespace Engine {

// The headless HTTP client: writes every request down and hands it to the real client (a test's
// local server).
class RecordingHttp final : public HttpClient {
public:
    explicit RecordingHttp(std::unique_ptr<HttpClient> real) : real_(std::move(real)) {}

    const std::vector<HttpRequest>& Requests() const { return requests_; }
    // The requests made since the previous call.
    std::vector<HttpRequest> TakeRequests();

    Task<HttpResponse> Send(HttpRequest request) override;
    void Poll() override { real_->Poll(); }
    bool Busy() const override { return real_->Busy(); }

private:
    std::unique_ptr<HttpClient> real_;
    std::vector<HttpRequest> requests_;
    std::size_t taken_ = 0;
};

}  // namespace Engine
