/*
 * Answers one connection at a time on a background thread: read the request, look its path up in a
 * fixed map, record it, reply and close. Binding comes before the thread starts, so a URL is
 * usable once the constructor returns. The mutex guards the recorded requests, which the test
 * reads from its own thread.
 */
#include "engine/backends/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace DravikTest {

LocalHttpServer::LocalHttpServer(std::map<std::string, Reply> replies) : replies_(std::move(replies)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads it back.
    address.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 8);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    // Joining before the close keeps Serve from polling a closed descriptor.
    thread_.join();
    close(listener_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LocalHttpServer::Received> LocalHttpServer::Requests() {
    std::lock_guard lock(mutex_);
    return received_;
}

void LocalHttpServer::Serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms timeout bounds how long an idle server takes to notice stopping_.
        if (poll(&waiting, 1, 20) <= 0) continue;
        const int client = accept(listener_, nullptr, nullptr);
        if (client >= 0) Answer(client);
    }
}

void LocalHttpServer::Answer(int client) {
    std::string request;
    char buffer[4096];
    std::size_t expected = std::string::npos;
    // npos is the largest size, so reading goes on until the headers give the real total.
    while (request.size() < expected) {
        pollfd waiting{client, POLLIN, 0};
        if (poll(&waiting, 1, 2000) <= 0) break;
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
        const auto headerEnd = request.find("\r\n\r\n");
        if (headerEnd != std::string::npos && expected == std::string::npos) {
            std::size_t length = 0;
            if (auto at = request.find("Content-Length: "); at != std::string::npos && at < headerEnd)
                length = std::stoul(request.substr(at + 16));
            // With headerEnd at 60 and a 5-byte body, the request is complete at 69 bytes.
            expected = headerEnd + 4 + length;
        }
    }
    Received received;
    received.method = request.substr(0, request.find(' '));
    const auto pathStart = request.find(' ') + 1;
    received.path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    if (auto headerEnd = request.find("\r\n\r\n"); headerEnd != std::string::npos)
        received.body = request.substr(headerEnd + 4);
    Reply reply{404, "not found"};
    if (auto found = replies_.find(received.path); found != replies_.end()) reply = found->second;
    {
        // Recorded before the reply goes out, so a client holding its response already finds its
        // request in Requests().
        std::lock_guard lock(mutex_);
        received_.push_back(received);
    }
    const std::string response = "HTTP/1.1 " + std::to_string(reply.status) +
                                 " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + reply.body;
    // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE.
    send(client, response.data(), response.size(), MSG_NOSIGNAL);
    close(client);
}

}  // namespace DravikTest
