/*
 * Copies each request into a list before the real client takes it, with a mark between requests
 * already handed out and new ones.
 */
#include "engine/backends/headless/recording_http.h"

namespace Engine {

std::vector<HttpRequest> RecordingHttp::TakeRequests() {
    std::vector<HttpRequest> since(requests_.begin() + static_cast<std::ptrdiff_t>(taken_), requests_.end());
    taken_ = requests_.size();
    return since;
}

Task<HttpResponse> RecordingHttp::Send(HttpRequest request) {
    requests_.push_back(request);
    return real_->Send(std::move(request));
}

}  // namespace Engine
