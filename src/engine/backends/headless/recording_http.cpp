#include "engine/backends/headless/recording_http.h"

namespace Engine {

std::vector<HttpRequest> RecordingHttp::TakeRequests() {
    std::vector<HttpRequest> since(requests_.begin() + static_cast<std::ptrdiff_t>(taken_), requests_.end());
    taken_ = requests_.size();
    return since;
}

Task<HttpResponse> RecordingHttp::Send(HttpRequest request) {
    requests_.push_back(request);
    if (auto fake = fakes_.find(request.url); fake != fakes_.end()) {
        // Answered like a real transfer: on a later frame, from the poll.
        TaskCompletionSource<HttpResponse> completion;
        completion.SetResult(fake->second);
        return completion.GetTask();
    }
    return real_->Send(std::move(request));
}

}  // namespace Engine
