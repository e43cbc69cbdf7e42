#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace DravikTest {

// A real HTTP server on 127.0.0.1 and an ephemeral port, serving canned replies by path from a
// thread of the test process; it stops when destroyed. Paths without a reply get 404.
class TestHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };
    struct Received {
        std::string method;
        std::string path;
        std::string query;  // as sent, without the "?"
        std::string body;
        // The query's fields and, for a form, the body's, decoded.
        std::map<std::string, std::string> params;
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void SetReply(const std::string& path, Reply reply);
    // "http://127.0.0.1:<port>" + pathAndQuery.
    std::string Url(const std::string& pathAndQuery) const;
    std::vector<Received> Requests() const;
    // How many requests asked for this path.
    int Count(const std::string& path) const;

    // An address on 127.0.0.1 where nothing listens: connecting is refused.
    static std::string RefusedUrl(const std::string& pathAndQuery);

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<Received> received_;
    std::thread thread_;
};

}  // namespace DravikTest
