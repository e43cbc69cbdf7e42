// The remote configuration and the analytics collector over HTTP, against a local server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/standins/analytics/collector_analytics.h"
#include "engine/standins/remote_config/http_remote_config.h"
#include "support/fake_device.h"
#include "support/network/network_test.h"

namespace Engine {
namespace {

using DravikTest::TestHttpServer;

class HttpRemoteConfigTest : public DravikTest::NetworkTest {
protected:
    // A service for the address, with a record of the events it raised.
    std::unique_ptr<HttpRemoteConfig> Service(const std::string& url) {
        // The listeners are attached before any fetch and write into the fixture, which outlives
        // the service a test holds in a local variable.
        auto service = std::make_unique<HttpRemoteConfig>(url);
        service->OnUpdated.AddListener([this] { events.push_back("updated"); });
        service->OnFetchCompleted.AddListener([this](bool fromServer, bool changed, int code) {
            // A bool becomes "1" or "0" here, so "completed 1 0 200" means an answer from the
            // server, no changed values and status 200.
            events.push_back("completed " + std::to_string(fromServer) + " " + std::to_string(changed) + " " +
                             std::to_string(code));
        });
        return service;
    }
    void Fetch(HttpRemoteConfig& service) {
        // The fetch runs in the background, so the helper keeps the loop going until the service
        // reports that it is done.
        service.FetchNow();
        RunUntil([&] { return !service.IsFetching(); });
    }

    std::vector<std::string> events;
};

TEST_F(HttpRemoteConfigTest, AJsonObjectFromTheServerBecomesTheValues) {
    server.SetReply("/rc", {200, R"({"AdsDelay": 240, "AdsAfterLevelType": "rewarded"})"});
    auto service = Service(server.Url("/rc"));
    Fetch(*service);
    // The second answer is identical to the first, so it completes with changed set to 0 and
    // raises no second "updated".
    Fetch(*service);
    EXPECT_EQ(events, (std::vector<std::string>{"updated", "completed 1 1 200", "completed 1 0 200"}));
    EXPECT_EQ(service->GetInt("AdsDelay", 180), 240);
    EXPECT_EQ(service->GetString("AdsAfterLevelType", "skippable"), "rewarded");
}

TEST_F(HttpRemoteConfigTest, AFailedOrUnusableAnswerKeepsTheValuesFetchedBefore) {
    // The stored 240 differs from the fallback of 180 passed to GetInt below. A result of 180
    // would therefore show that a bad answer had wiped the values.
    server.SetReply("/rc", {200, R"({"AdsDelay": 240})"});
    auto service = Service(server.Url("/rc"));
    Fetch(*service);
    struct Case {
        std::string name;
        TestHttpServer::Reply reply;
        std::string event;
    };
    // Status 200 alone is not enough: a cut-off text, an array and an empty body all count as not
    // coming from the server, yet the event still carries the code 200.
    const Case cases[] = {
        {"404", {404, "{}"}, "completed 0 0 404"},
        {"500", {500, ""}, "completed 0 0 500"},
        {"malformed", {200, R"({"AdsDelay": )"}, "completed 0 0 200"},
        {"not an object", {200, "[1, 2]"}, "completed 0 0 200"},
        {"empty", {200, ""}, "completed 0 0 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        server.SetReply("/rc", c.reply);
        Fetch(*service);
        // The list must hold this one event, so a rejected answer raises no "updated" either.
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        EXPECT_EQ(service->GetInt("AdsDelay", 180), 240);
    }

    events.clear();
    auto unreachable = Service(TestHttpServer::RefusedUrl("/rc"));
    Fetch(*unreachable);
    // The connection is refused, so there is no HTTP status and the code is 0.
    EXPECT_EQ(events, std::vector<std::string>{"completed 0 0 0"});
    EXPECT_TRUE(log.Contains("Remote configuration not fetched: "));
}

TEST_F(HttpRemoteConfigTest, OneFetchAtATimeAndNoneAfterTheServiceIsGone) {
    server.SetReply("/rc", {200, R"({"AdsDelay": 240})"});
    auto service = Service(server.Url("/rc"));
    service->FetchNow();
    // The first fetch is still on its way, so this call is dropped and the server sees one
    // request.
    service->FetchNow();
    RunUntil([&] { return !service->IsFetching(); });
    EXPECT_EQ(server.Count("/rc"), 1);

    service->FetchNow();
    // The service is destroyed while its request is under way. The server still receives it, which
    // makes the count 2.
    service.reset();
    RunUntil([&] { return server.Count("/rc") == 2; });
    // The late answer gets time to arrive. The two events left are "updated" and "completed" from
    // the first fetch.
    Seconds(0.2f);
    EXPECT_EQ(events.size(), 2u) << "the late answer found no service";
}

// A local service that writes the event names down.
class NameRecorder : public AnalyticsService {
public:
    explicit NameRecorder(std::vector<std::string>& names) : names_(names) {}
    void SendEvent(const std::string& name) override { names_.push_back(name); }
    void SendEvent(const std::string& name, const AnalyticsParams&) override { names_.push_back(name); }

private:
    // The list belongs to the fixture, because the recorder itself is handed over to the service
    // and could not be read from the test afterwards. The list must outlive the service.
    std::vector<std::string>& names_;
};

// "e0", "e1", … (appended: GCC 12 warns falsely about a literal plus a number's text).
std::string EventName(int i) {
    std::string name = "e";
    name += std::to_string(i);
    return name;
}

// Pairs a collector service with the local test server and a clock that moves only when a test
// changes it, so the age of a waiting event is exact.
class CollectorAnalyticsTest : public DravikTest::NetworkTest {
protected:
    CollectorAnalyticsTest() { server.SetReply("/collect", {200, "ok", "text/plain"}); }

    std::unique_ptr<CollectorAnalytics> Service(const std::string& url, CollectorAnalytics::Options options) {
        // The options are, in order, the number of events that triggers a post, the longest time
        // an event waits, and the most events kept in the queue.
        return std::make_unique<CollectorAnalytics>(std::make_unique<NameRecorder>(local), url, options);
    }
    // The events of every batch the collector received, by name.
    std::vector<std::vector<std::string>> Batches() const {
        std::vector<std::vector<std::string>> batches;
        for (const auto& request : server.Requests()) {
            // This check cannot be an ASSERT, which needs a function that returns void.
            EXPECT_EQ(request.method, "POST");
            std::vector<std::string> names;
            // The events travel as JSON text inside a single request parameter, so they are parsed
            // a second time after the request itself.
            for (const auto& event : nlohmann::json::parse(request.params.at("events")))
                names.push_back(event["name"]);
            batches.push_back(names);
        }
        return batches;
    }
    void WaitForPosts(const CollectorAnalytics& service) {
        RunUntil([&] { return !service.IsPosting(); });
    }

    DravikTest::ScopedFakeDevice device;
    std::vector<std::string> local;
};

TEST_F(CollectorAnalyticsTest, EventsGoToTheLocalServiceAtOnceAndToTheCollectorInBatches) {
    auto service = Service(server.Url("/collect"), {3, std::chrono::seconds(30), 100});
    service->SendEvent("a");
    service->SendEvent("b", {{"isFirst", true}, {"difficulty", std::string("master")}});
    EXPECT_EQ(local, (std::vector<std::string>{"a", "b"}));
    // Two events are below the batch size of 3, so nothing is posted until the third one arrives.
    EXPECT_EQ(server.Requests().size(), 0u);
    service->SendEvent("c");
    WaitForPosts(*service);
    // The test stops here on a mismatch, because the next line reads the first request without
    // checking that there is one.
    ASSERT_EQ(Batches(), (std::vector<std::vector<std::string>>{{"a", "b", "c"}}));
    const auto batch = nlohmann::json::parse(server.Requests()[0].params.at("events"));
    EXPECT_EQ(batch[1]["params"], nlohmann::json::parse(R"({"isFirst": true, "difficulty": "master"})"));
    EXPECT_EQ(batch[1]["time"], "2026-12-23T00:00:00.000Z");
}

TEST_F(CollectorAnalyticsTest, ALoneEventGoesOutOnceItHasWaitedLongEnough) {
    auto service = Service(server.Url("/collect"), {20, std::chrono::seconds(30), 100});
    service->SendEvent("a");
    // At 29 seconds the event is still too young. One more second reaches the limit of 30, which
    // is inclusive, and the next Poll sends it.
    device->now += std::chrono::seconds(29);
    service->Poll();
    EXPECT_FALSE(service->IsPosting());
    device->now += std::chrono::seconds(1);
    service->Poll();
    WaitForPosts(*service);
    EXPECT_EQ(Batches(), (std::vector<std::vector<std::string>>{{"a"}}));
    service->Poll();
    EXPECT_FALSE(service->IsPosting()) << "nothing left to send";
}

TEST_F(CollectorAnalyticsTest, OneBatchIsOnItsWayAtATime) {
    auto service = Service(server.Url("/collect"), {2, std::chrono::seconds(30), 100});
    for (const char* name : {"a", "b", "c", "d", "e"})
        service->SendEvent(name);
    // The event "b" fills the batch and starts the post. The other three stay in the queue
    // although they already exceed the batch size of 2.
    EXPECT_EQ(service->Queued(), 3u) << "the events after a full batch wait for its answer";
    WaitForPosts(*service);
    WaitForPosts(*service);
    // The second batch holds three events: the batch size decides when to post and does not cap
    // how many go along. No further SendEvent or Poll call was needed to send it.
    EXPECT_EQ(Batches(), (std::vector<std::vector<std::string>>{{"a", "b"}, {"c", "d", "e"}}));
    EXPECT_EQ(service->Queued(), 0u);
}

TEST_F(CollectorAnalyticsTest, AFailingCollectorIsLoggedOnceAndCostsBoundedMemory) {
    // The two addresses fail in different ways, one at a path with no reply set and one with a
    // refused connection, and both must lead to the same behaviour.
    for (const std::string& url : {server.Url("/missing"), TestHttpServer::RefusedUrl("/collect")}) {
        SCOPED_TRACE(url);
        log.Clear();
        local.clear();
        auto service = Service(url, {2, std::chrono::seconds(30), 5});
        // With a batch size of 2, six events make three posts, after e1, e3 and e5. All three
        // fail, but the log may mention it only once.
        for (int i = 0; i < 6; ++i) {
            service->SendEvent(EventName(i));
            WaitForPosts(*service);
        }
        EXPECT_EQ(local.size(), 6u) << "the local file has every event";
        EXPECT_EQ(log.Count("Analytics collector did not take "), 1);
        EXPECT_EQ(service->Queued(), 0u) << "a batch the collector did not take is dropped";
    }
    // Events piling up behind a post that does not come back stay within the bound.
    auto service = Service(server.Url("/collect"), {1000, std::chrono::seconds(30), 5});
    // Fifty events stay far below the batch size of 1000, so no post starts and only the bound of
    // 5 limits the queue.
    for (int i = 0; i < 50; ++i)
        service->SendEvent(EventName(i));
    EXPECT_EQ(service->Queued(), 5u);
    // Flush sends what is queued without waiting for a full batch or for the 30 seconds.
    service->Flush();
    WaitForPosts(*service);
    // The oldest events give way to newer ones: of e0 to e49 the last five remain, starting at 50
    // - 5 = 45.
    EXPECT_EQ(Batches().back(), (std::vector<std::string>{"e45", "e46", "e47", "e48", "e49"}));
}

}  // namespace
}  // namespace Engine
