/*
 * Passes each event to the local service and queues a JSON copy for the collector. SendEvent and
 * Poll call Flush when a batch is due; Flush hands the whole queue to the coroutine Post, and
 * Posted then clears posting_, which had held back further batches.
 */
#include "engine/standins/analytics/collector_analytics.h"

#include "engine/base/device.h"
#include "engine/base/log.h"
#include "engine/platform/net/http.h"
#include "engine/standins/analytics/analytics_event.h"

namespace Engine {

CollectorAnalytics::CollectorAnalytics(std::unique_ptr<AnalyticsService> local, std::string url,
                                       Options options)
    : local_(std::move(local)), url_(std::move(url)), options_(options) {}

void CollectorAnalytics::SendEvent(const std::string& name, const AnalyticsParams& params) {
    if (local_) local_->SendEvent(name, params);
    const auto now = Device::Current().Now();
    // The queue outgrows a batch only while a post is under way; at the limit the oldest event
    // makes room.
    if (queue_.size() >= options_.maxQueued) queue_.erase(queue_.begin());
    queue_.push_back(AnalyticsEventJson(name, params, now));
    if (!oldest_) oldest_ = now;
    if (queue_.size() >= options_.batchSize) Flush();
}

void CollectorAnalytics::Poll() {
    if (oldest_ && Device::Current().Now() - *oldest_ >= options_.maxWait) Flush();
}

void CollectorAnalytics::Flush() {
    if (posting_ || queue_.empty()) return;
    posting_ = true;
    const std::size_t count = queue_.size();
    std::string events = DumpJson(std::exchange(queue_, Json::array()));
    oldest_.reset();
    Post(self_, url_, std::move(events), count);
}

// Static, with its arguments by value, because the service may be destroyed during the wait; the
// weak pointer shows whether it still exists.
Task<> CollectorAnalytics::Post(std::weak_ptr<CollectorAnalytics*> self, std::string url, std::string events,
                                std::size_t count) {
    HttpRequest request{HttpMethod::POST, std::move(url), {{"events", std::move(events)}}};
    const HttpResponse response = co_await HttpClient::Current().Send(request);
    if (const auto alive = self.lock())
        (*alive)->Posted(response.result == HttpResult::Success, response.error, count);
}

void CollectorAnalytics::Posted(bool delivered, const std::string& error, std::size_t count) {
    posting_ = false;
    // Warns once per run of failures; a delivered batch arms the warning again.
    if (!delivered && !failing_)
        Log::Warning("Analytics collector did not take " + std::to_string(count) + " events (" + error +
                     "); they stay in the local file only");
    failing_ = !delivered;
    // Events that arrived during the post may already fill a batch.
    if (queue_.size() >= options_.batchSize) Flush();
}

}  // namespace Engine
