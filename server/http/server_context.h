#pragma once

#include <atomic>

#include "http/body_budget.h"
#include "http/connection_table.h"
#include "http/http_limits.h"
#include "http/router.h"
#include "ops/metrics.h"

namespace DravikServer {

// What every connection of one server shares.
struct ServerContext {
    const HttpLimits& limits;
    Router& router;
    ServerMetrics& metrics;
    ConnectionTable& table;
    BodyBudget& budget;
    // Set once the server stops: no connection starts another request.
    std::atomic<bool> stopping = false;
};

}  // namespace DravikServer
