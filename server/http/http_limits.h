#pragma once

#include <chrono>
#include <cstddef>

namespace DravikServer {

// What one client may ask of the server. Anything past a limit is refused before it is stored;
// anything slower than a deadline is cut off.
struct HttpLimits {
    std::size_t requestLineBytes = 8 * 1024;  // 414 past it
    std::size_t headerLineBytes = 8 * 1024;   // 431 past any of these three
    std::size_t headerCount = 64;
    std::size_t headBytes = 16 * 1024;
    std::size_t bodyBytes = 1 << 20;        // the largest body any route takes; 413 past it
    std::size_t bodyBudgetBytes = 32 << 20;  // the bodies of all requests being read at once; 503 past it

    std::chrono::milliseconds headTimeout{std::chrono::seconds(10)};  // from the head's first byte
    std::chrono::milliseconds bodyTimeout{std::chrono::seconds(30)};
    std::chrono::milliseconds idleTimeout{std::chrono::seconds(30)};  // between requests
    // A client that takes no byte of the answer for this long is gone.
    std::chrono::milliseconds writeStallTimeout{std::chrono::seconds(30)};
    // After a refusal the rest of what the client sends is read and thrown away for a moment, so
    // that closing does not reset the connection before the client has read the answer.
    std::chrono::milliseconds lingerTimeout{std::chrono::seconds(2)};
    std::size_t lingerBytes = 1 << 20;

    std::size_t maxConnections = 4096;
    // How long a stop lets the requests in flight finish.
    std::chrono::milliseconds stopTimeout{std::chrono::seconds(4)};
};

}  // namespace DravikServer
