/*
 * Builds the log line of a request, passing method and path through a filter for length and bytes,
 * while the client address goes in as given.
 */
#include "http/request_log.h"

#include <cstdio>

namespace DravikServer {
namespace {

constexpr std::size_t MAX_LOGGED_PATH = 200;

std::string Printable(std::string_view text) {
    std::string out;
    // The range starts above the space, so a path cannot add a field to the line: "/a b" becomes
    // "/a?b".
    for (const char c : text.substr(0, MAX_LOGGED_PATH))
        out += (c >= 0x21 && c <= 0x7e) ? c : '?';
    if (text.size() > MAX_LOGGED_PATH) out += "...";
    return out;
}

}  // namespace

std::string RequestLogLine(std::string_view client, std::string_view method, std::string_view path, int status,
                           double milliseconds) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", milliseconds);
    return std::string(client) + " " + Printable(method) + " " + Printable(path) + " " + std::to_string(status) +
           " " + time + " ms";
}

}  // namespace DravikServer
