/*
 * Sends requests through the page and completes them in two steps. Send files a completion source
 * under a new id; the exported function at the end hands the page's answer to Arrived, which only
 * sorts it into a result and queues it; Poll later completes the waiting tasks. Busy stays true
 * until then because entries leave pending_ only in Poll.
 */
#include "engine/backends/web/fetch_http.h"

#include <emscripten/emscripten.h>

#include "engine/backends/web/js_imports.h"
#include "engine/backends/web/web_platform.h"

namespace Engine {
namespace {

FetchHttp* active = nullptr;

}  // namespace

FetchHttp::FetchHttp() {
    active = this;
}

FetchHttp::~FetchHttp() {
    if (active == this) active = nullptr;
}

FetchHttp* FetchHttp::Active() {
    return active;
}

Task<HttpResponse> FetchHttp::Send(HttpRequest request) {
    const int id = nextId_++;
    Task<HttpResponse> task = pending_[id].GetTask();
    const bool post = request.method == HttpMethod::POST;
    const std::string body = post ? EncodeForm(request.form) : std::string();
    // The url and body belong to this call, so their pointers are good only until it returns.
    dravik_fetch_send(id, post ? 1 : 0, request.url.c_str(), body.data(), static_cast<int>(body.size()),
                      static_cast<double>(MaxBodyBytes(request.expect)));
    return task;
}

void FetchHttp::Arrived(int id, long status, std::string body, std::string error, bool tooLong) {
    HttpResponse response{HttpResult::Success, status, std::move(body), std::move(error)};
    // Checked first: a body over the limit counts as a processing error whatever the status.
    if (tooLong) {
        response.result = HttpResult::DataProcessingError;
    } else if (status == 0) {
        response.result = HttpResult::ConnectionError;
    } else if (status >= 400) {
        response.result = HttpResult::ProtocolError;
        response.error = "HTTP/1.1 " + std::to_string(status);
    }
    arrived_.emplace_back(id, std::move(response));
}

void FetchHttp::Poll() {
    // Taking the queue out first leaves arrived_ free for answers that come while waiters resume;
    // those wait for the next Poll.
    for (auto& [id, response] : std::exchange(arrived_, {})) {
        auto found = pending_.find(id);
        if (found == pending_.end()) continue;
        found->second.SetResult(std::move(response));
        pending_.erase(found);
    }
}

}  // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void dravik_web_fetch_done(int id, int status, const char* body, int length,
                                                           const char* error, int tooLong) {
    if (auto* client = Engine::FetchHttp::Active())
        client->Arrived(id, status,
                        body ? std::string(body, static_cast<std::size_t>(length)) : std::string(),
                        error ? error : "", tooLong != 0);
    Engine::WebPlatform::WakeActive();
}
