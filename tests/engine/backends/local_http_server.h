#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace DravikTest {

// A small HTTP/1.1 server on 127.0.0.1 and an ephemeral port, answering each path with a canned
// status and body, for the client tests. It serves from its own thread and stops when destroyed.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };
    struct Received {
        std::string method, path, body;
    };

    explicit LocalHttpServer(std::map<std::string, Reply> replies);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path) const;
    std::vector<Received> Requests();

private:
    void Serve();
    void Answer(int client);

    std::map<std::string, Reply> replies_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<Received> received_;
    std::thread thread_;
};

}  // namespace DravikTest
