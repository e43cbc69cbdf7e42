#include "support/network/test_http_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace DravikTest {

TestHttpServer::TestHttpServer() : server_(std::make_unique<httplib::Server>()) {
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex_);
        const auto queryStart = request.target.find('?');
        received_.push_back(
            {request.method, request.path,
             queryStart == std::string::npos ? "" : request.target.substr(queryStart + 1), request.body,
             std::map<std::string, std::string>(request.params.begin(), request.params.end())});
        const auto found = replies_.find(request.path);
        if (found == replies_.end()) {
            response.status = 404;
            return;
        }
        response.status = found->second.status;
        response.set_content(found->second.body, found->second.contentType.c_str());
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    // The socket listens from here on, so a request made before the thread accepts waits in its queue.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the thread runs its loop would be lost and the loop would never end.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpServer::~TestHttpServer() {
    server_->stop();
    thread_.join();
}

void TestHttpServer::SetReply(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

std::string TestHttpServer::Url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

std::vector<TestHttpServer::Received> TestHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return received_;
}

int TestHttpServer::Count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(received_.begin(), received_.end(), [&](const Received& r) { return r.path == path; }));
}

std::string TestHttpServer::RefusedUrl(const std::string& pathAndQuery) {
    // A port the system handed out and that is closed again at once: nobody listens there.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + pathAndQuery;
}

}  // namespace DravikTest
