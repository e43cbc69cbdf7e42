#pragma once

#include <string>
#include <string_view>

namespace DravikServer {

// The log line of one request (after its time): client address, method, path, status and
// milliseconds. The path carries no query, so no value a client sent reaches the log; bytes that
// could forge a line are shown as "?".
std::string RequestLogLine(std::string_view client, std::string_view method, std::string_view path, int status,
                           double milliseconds);

}  // namespace DravikServer
