#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DravikServer {

// The server's counters, kept without locks by the threads that serve requests, and their
// Prometheus text form.
class ServerMetrics {
public:
    // The upper bounds of the latency histogram's buckets, in seconds.
    static constexpr std::array<double, 12> LATENCY_BOUNDS = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                              0.05,   0.1,   0.25,   0.5,   1,    5};

    // Requests are counted by route: `routes` names them, in the order of their index.
    explicit ServerMetrics(std::vector<std::string> routes);

    void CountRequest(std::size_t route, int status, double seconds);
    void CountDatabaseError() { databaseErrors_.fetch_add(1, std::memory_order_relaxed); }
    void ConnectionOpened() { openConnections_.fetch_add(1, std::memory_order_relaxed); }
    void ConnectionClosed() { openConnections_.fetch_sub(1, std::memory_order_relaxed); }

    // What is measured when the metrics are read rather than counted.
    struct Readings {
        std::optional<std::uint64_t> walBytes;  // SQLite only
        std::uint64_t droppedLogLines = 0;
    };

    // The Prometheus text exposition format (version 0.0.4).
    std::string Render(const Readings& readings) const;

private:
    static constexpr int FIRST_STATUS = 100;
    static constexpr int STATUS_COUNT = 500;

    struct RouteCounters {
        std::array<std::atomic<std::uint64_t>, STATUS_COUNT> byStatus{};
        std::array<std::atomic<std::uint64_t>, LATENCY_BOUNDS.size() + 1> buckets{};
        std::atomic<std::uint64_t> microseconds = 0;
    };

    std::vector<std::string> routeNames_;
    std::unique_ptr<RouteCounters[]> routes_;
    std::atomic<std::uint64_t> databaseErrors_ = 0;
    std::atomic<std::int64_t> openConnections_ = 0;
};

}  // namespace DravikServer
