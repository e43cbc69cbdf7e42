#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/json.h"
#include "engine/object/task.h"
#include "engine/standins/analytics/analytics_service.h"

namespace Engine {

// Hands every event to a local service (the file in the data folder) and also posts them in batches
// to a collector at an HTTP address (the "analyticsUrl" setting): a batch goes out when it is full or
// when its oldest event has waited long enough, as a form with one field, "events", holding the JSON
// array of the events. One batch is on its way at a time. The collector never affects the game: a
// batch it does not take is dropped (the local file keeps every event), and a collector that stays
// away costs at most `maxQueued` events of memory.
class CollectorAnalytics : public AnalyticsService {
public:
    struct Options {
        std::size_t batchSize = 20;
        std::chrono::seconds maxWait{30};
        std::size_t maxQueued = 1000;
    };

    CollectorAnalytics(std::unique_ptr<AnalyticsService> local, std::string url, Options options);
    CollectorAnalytics(std::unique_ptr<AnalyticsService> local, std::string url)
        : CollectorAnalytics(std::move(local), std::move(url), Options{}) {}

    void SendEvent(const std::string& name) override { SendEvent(name, {}); }
    void SendEvent(const std::string& name, const AnalyticsParams& params) override;

    // Posts the waiting events when their batch is due; the app calls it once per frame.
    void Poll();
    // Posts whatever is waiting, unless a batch is on its way.
    void Flush();

    std::size_t Queued() const { return queue_.size(); }
    bool IsPosting() const { return posting_; }

private:
    static Task<> Post(std::weak_ptr<CollectorAnalytics*> self, std::string url, std::string events,
                       std::size_t count);
    void Posted(bool delivered, const std::string& error, std::size_t count);

    std::unique_ptr<AnalyticsService> local_;
    std::string url_;
    Options options_;
    Json queue_ = Json::array();
    std::optional<std::chrono::system_clock::time_point> oldest_;
    bool posting_ = false;
    bool failing_ = false;
    // A post that completes after the service is gone finds it expired.
    std::shared_ptr<CollectorAnalytics*> self_ = std::make_shared<CollectorAnalytics*>(this);
};

}  // namespace Engine
