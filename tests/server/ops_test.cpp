// The log's queue and its filter of repeated lines, and the metrics' text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>

#include "ops/log_writer.h"
#include "ops/metrics.h"
#include "ops/repeat_filter.h"
#include "ops/server_log.h"

namespace DravikServer {
namespace {

using ::testing::HasSubstr;

// A sink that holds the writer thread until it is released, as a full disk or a blocked pipe would.
class BlockedSink {
public:
    // The text is recorded and the call counted before the wait, so a test can see that the writer
    // has arrived. The lock is given up first; held through the wait, it would block WaitForCall
    // and written() as well.
    void operator()(std::string_view lines) {
        {
            std::lock_guard lock(mutex_);
            written_ += lines;
            ++calls_;
        }
        called_.notify_all();
        // Once the promise is fulfilled the wait returns at once, so later calls pass straight
        // through.
        release_.wait();
    }
    std::string written() {
        std::lock_guard lock(mutex_);
        return written_;
    }
    // The count is kept under the mutex, so a call made before the wait begins is not missed.
    void WaitForCall(int calls) {
        std::unique_lock lock(mutex_);
        called_.wait(lock, [&] { return calls_ >= calls; });
    }

    // Must be set before the first line is pushed, as waiting on a future without a state is
    // undefined.
    std::shared_future<void> release_;

private:
    std::mutex mutex_;
    std::condition_variable called_;
    std::string written_;
    int calls_ = 0;
};

TEST(LogWriter, DropsWhatAFullQueueHasNoRoomForAndSaysSo) {
    std::promise<void> release;
    // Shared with the writer's callback, so the text can still be read after the writer is gone.
    auto sink = std::make_shared<BlockedSink>();
    sink->release_ = release.get_future().share();
    {
        LogWriter writer(2, [sink](std::string_view lines) { (*sink)(lines); });
        EXPECT_TRUE(writer.Push("first"));
        // Without this wait "first" could still hold one of the two places in the queue, and
        // "third" would be refused.
        sink->WaitForCall(1);  // the writer is stuck in the sink now
        EXPECT_TRUE(writer.Push("second"));
        EXPECT_TRUE(writer.Push("third"));
        // No push waits for the stuck writer: these are dropped and counted.
        EXPECT_FALSE(writer.Push("fourth"));
        EXPECT_FALSE(writer.Push("fifth"));
        EXPECT_EQ(writer.dropped(), 2u);
        // The release has to come before the closing brace: the expectation after it counts on the
        // writer having passed on the queued lines by the end of its life.
        release.set_value();
    }
    // The sink joins the texts of its calls, so the result is the same however the lines are
    // grouped into calls.
    EXPECT_EQ(sink->written(), "first\nsecond\nthird\nlog: 2 lines dropped, the log could not keep up\n");
}

TEST(RepeatFilter, CountsIdenticalLinesWithinTheWindowAndTellsTheCountAfterIt) {
    using Clock = RepeatFilter::Clock;
    const auto t0 = Clock::now();
    // Times are handed to the filter, so the test covers thirty seconds without sleeping.
    const auto at = [t0](int seconds) { return t0 + std::chrono::seconds(seconds); };
    RepeatFilter filter(std::chrono::seconds(10));
    using Lines = std::vector<std::string>;
    EXPECT_EQ(filter.Admit("database down", at(0)), Lines{"database down"});
    EXPECT_EQ(filter.Admit("database down", at(1)), Lines{});
    // Another line passes at once and does not end the count of the first.
    EXPECT_EQ(filter.Admit("disk full", at(2)), Lines{"disk full"});
    EXPECT_EQ(filter.Admit("database down", at(9)), Lines{});
    // The window has passed: the count comes first, then the line passes again.
    EXPECT_EQ(filter.Admit("database down", at(11)),
              (Lines{"database down (2 more like this held back)", "database down"}));
    // Nothing was held back since second 11, so no count is told here.
    EXPECT_EQ(filter.Admit("other", at(30)), Lines{"other"});
}

TEST(ServerLog, EveryLineIsOneLineWithItsTime) {
    // Newline, carriage return and tab each become a space, the escape and delete bytes a question
    // mark; the "[31m" after the escape stays as text.
    EXPECT_EQ(OneLine("a\nb\r\tc\x1b[31md\x7f"), "a b  c?[31md?");
    EXPECT_EQ(IsoTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(1714564800123))),
              "2024-05-01T12:00:00.123Z");
    EXPECT_EQ(ParseLogLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(ParseLogLevel("loud"), std::nullopt);
}

TEST(ServerMetrics, RenderRequestsByRouteAndStatusWithTheirLatencies) {
    // A route is counted by its place in this list: 0 is update_hints, 1 is static.
    ServerMetrics metrics({"update_hints", "static"});
    // Buckets are cumulative: of 0.0004, 0.003 and 2 seconds, one is within 0.0005, two within
    // 0.005 and still two within 1, three within 5. The sum is 2.0034.
    metrics.CountRequest(0, 200, 0.0004);
    metrics.CountRequest(0, 200, 0.003);
    metrics.CountRequest(0, 500, 2);
    metrics.CountRequest(1, 304, 0.0002);
    metrics.CountDatabaseError();
    metrics.ConnectionOpened();
    metrics.ConnectionOpened();
    metrics.ConnectionClosed();
    // These two values are handed in at rendering, unlike the counters above.
    const auto text = metrics.Render({.walBytes = 4096, .droppedLogLines = 7});
    for (const char* line : {
             "# TYPE dravik_http_requests_total counter\n",
             "dravik_http_requests_total{route=\"update_hints\",status=\"200\"} 2\n",
             "dravik_http_requests_total{route=\"update_hints\",status=\"500\"} 1\n",
             "dravik_http_requests_total{route=\"static\",status=\"304\"} 1\n",
             "# TYPE dravik_http_request_duration_seconds histogram\n",
             "dravik_http_request_duration_seconds_bucket{route=\"update_hints\",le=\"0.0005\"} 1\n",
             "dravik_http_request_duration_seconds_bucket{route=\"update_hints\",le=\"0.005\"} 2\n",
             "dravik_http_request_duration_seconds_bucket{route=\"update_hints\",le=\"1\"} 2\n",
             "dravik_http_request_duration_seconds_bucket{route=\"update_hints\",le=\"5\"} 3\n",
             "dravik_http_request_duration_seconds_bucket{route=\"update_hints\",le=\"+Inf\"} 3\n",
             "dravik_http_request_duration_seconds_count{route=\"update_hints\"} 3\n",
             "dravik_http_request_duration_seconds_sum{route=\"update_hints\"} 2.0034\n",
             "dravik_http_open_connections 1\n",
             "dravik_database_errors_total 1\n",
             "dravik_log_dropped_lines_total 7\n",
             "dravik_sqlite_wal_bytes 4096\n",
         })
        EXPECT_THAT(text, HasSubstr(line));
    EXPECT_EQ(text.find("status=\"404\""), std::string::npos);
    // Without a size for the write-ahead log its line is left out, not shown as 0.
    EXPECT_EQ(metrics.Render({}).find("wal"), std::string::npos);
}

}  // namespace
}  // namespace DravikServer
