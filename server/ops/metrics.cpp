/*
 * Counts requests in atomic counters per route and renders them as Prometheus text. CountRequest
 * runs on the serving threads and only adds; Render reads the same counters while they go on
 * changing, so its figures are no snapshot of a single moment. Relaxed order is enough because no
 * counter guards other data.
 */
#include "ops/metrics.h"

#include <algorithm>
#include <cstdio>

namespace DravikServer {
namespace {

// Six significant digits without trailing zeros: 0.0005 stays "0.0005" and 5.0 becomes "5".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

void Describe(std::string& out, std::string_view name, std::string_view type, std::string_view help) {
    out.append("# HELP ").append(name).append(" ").append(help).append("\n");
    out.append("# TYPE ").append(name).append(" ").append(type).append("\n");
}

}  // namespace

// Atomics cannot be moved, hence a fixed array rather than a vector; make_unique starts its
// counters at zero.
ServerMetrics::ServerMetrics(std::vector<std::string> routes)
    : routeNames_(std::move(routes)), routes_(std::make_unique<RouteCounters[]>(routeNames_.size())) {}

void ServerMetrics::CountRequest(std::size_t route, int status, double seconds) {
    if (route >= routeNames_.size()) return;
    auto& counters = routes_[route];
    // Statuses outside 100 to 599 fall into the nearest end slot: 99 counts as 100, 700 as 599.
    const int slot = std::clamp(status, FIRST_STATUS, FIRST_STATUS + STATUS_COUNT - 1) - FIRST_STATUS;
    counters.byStatus[static_cast<std::size_t>(slot)].fetch_add(1, std::memory_order_relaxed);
    // Finds the first bound not below the time, so a time equal to a bound belongs to that bucket,
    // as "le" demands. 0.003 s gives index 3 (0.005); 7 s passes every bound and gives index 12,
    // the "+Inf" bucket.
    const auto bucket = static_cast<std::size_t>(
        std::lower_bound(LATENCY_BOUNDS.begin(), LATENCY_BOUNDS.end(), seconds) - LATENCY_BOUNDS.begin());
    counters.buckets[bucket].fetch_add(1, std::memory_order_relaxed);
    // Kept as whole microseconds so that the sum is an integer fetch_add; a negative time adds
    // nothing.
    counters.microseconds.fetch_add(static_cast<std::uint64_t>(std::max(0.0, seconds) * 1e6),
                                    std::memory_order_relaxed);
}

std::string ServerMetrics::Render(const Readings& readings) const {
    std::string out;
    Describe(out, "dravik_http_requests_total", "counter", "Requests answered, by route and status.");
    for (std::size_t r = 0; r < routeNames_.size(); ++r) {
        for (std::size_t s = 0; s < STATUS_COUNT; ++s) {
            const auto count = routes_[r].byStatus[s].load(std::memory_order_relaxed);
            // Each route has 500 status slots; only those in use are written.
            if (count == 0) continue;
            out += "dravik_http_requests_total{route=\"" + routeNames_[r] + "\",status=\"" +
                   std::to_string(FIRST_STATUS + static_cast<int>(s)) + "\"} " + std::to_string(count) + "\n";
        }
    }

    Describe(out, "dravik_http_request_duration_seconds", "histogram",
             "Time from a request's first byte to its answer, by route.");
    for (std::size_t r = 0; r < routeNames_.size(); ++r) {
        const auto& counters = routes_[r];
        const std::string label = "route=\"" + routeNames_[r] + "\"";
        std::uint64_t cumulative = 0;
        for (std::size_t b = 0; b <= LATENCY_BOUNDS.size(); ++b) {
            // Each stored bucket holds only its own requests, while the format wants every bucket
            // to include the smaller ones.
            cumulative += counters.buckets[b].load(std::memory_order_relaxed);
            const std::string bound = b < LATENCY_BOUNDS.size() ? Number(LATENCY_BOUNDS[b]) : "+Inf";
            out += "dravik_http_request_duration_seconds_bucket{" + label + ",le=\"" + bound + "\"} " +
                   std::to_string(cumulative) + "\n";
        }
        out += "dravik_http_request_duration_seconds_sum{" + label + "} " +
               Number(static_cast<double>(counters.microseconds.load(std::memory_order_relaxed)) / 1e6) + "\n";
        // Reuses the running total, so the count equals the "+Inf" bucket even while other threads
        // are counting.
        out += "dravik_http_request_duration_seconds_count{" + label + "} " + std::to_string(cumulative) + "\n";
    }

    Describe(out, "dravik_http_open_connections", "gauge", "Client connections open now.");
    out += "dravik_http_open_connections " + std::to_string(openConnections_.load(std::memory_order_relaxed)) + "\n";
    Describe(out, "dravik_database_errors_total", "counter", "Requests the database failed.");
    out += "dravik_database_errors_total " + std::to_string(databaseErrors_.load(std::memory_order_relaxed)) + "\n";
    Describe(out, "dravik_log_dropped_lines_total", "counter", "Log lines dropped because the log fell behind.");
    out += "dravik_log_dropped_lines_total " + std::to_string(readings.droppedLogLines) + "\n";
    if (readings.walBytes) {
        Describe(out, "dravik_sqlite_wal_bytes", "gauge", "Size of the SQLite write-ahead log.");
        out += "dravik_sqlite_wal_bytes " + std::to_string(*readings.walBytes) + "\n";
    }
    return out;
}

}  // namespace DravikServer
