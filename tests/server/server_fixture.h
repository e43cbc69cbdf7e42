#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "server/server_process.h"
#include "server/test_database.h"

namespace DravikServerTest {

// The salt the suite's servers are started with.
inline constexpr const char* TEST_SALT = "test-salt-12";

// The hash a client sends with an upload whose sent texts, joined, are `coveredTexts`.
std::string HashOf(const std::string& coveredTexts, const std::string& salt = TEST_SALT);

// The four texts of an upload, each sent only when present.
struct Upload {
    std::optional<std::string> data = std::nullopt;
    std::optional<std::string> cursave = std::nullopt;
    std::optional<std::string> history = std::nullopt;
    std::optional<std::string> stats = std::nullopt;
};

// A real dravik-server on a fresh database of the backend under test.
class ServerTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    ServerProcess& server() { return *server_; }

    // Another server process on the same database.
    std::unique_ptr<ServerProcess> StartAnotherServer() const;

    // GET of a path with its query; the answer's body, after checking its status.
    std::string Get(const std::string& target, int expectedStatus = 200);

    // Posts the form as the client does: uid, the texts that are present, and their right hash.
    httplib::Result Save(const std::string& uid, const Upload& upload);
    httplib::Result PostForm(const httplib::Params& form);

    // The server's record for the player, as its startup answer.
    std::string StartupInfo(const std::string& uid) {
        return Get("/php/get_startup_info.php?uid=" + uid + "&");
    }

private:
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<ServerProcess> server_;
};

// Instantiates the suite for one backend (once per test program).
#define DRAVIK_SERVER_SUITE(backend)                                                     \
    INSTANTIATE_TEST_SUITE_P(backend, ServerTest, ::testing::Values(backend##Backend()), \
                             [](const auto& test) { return test.param.name; })

// A raw request over a fresh connection, for requests a client library would tidy up; the whole
// answer as text (what arrives until the server closes, or for 5 s).
std::string RawRequest(int port, const std::string& request);

// One connection to the server on the loopback, driven byte by byte.
class RawClient {
public:
    explicit RawClient(int port);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return fd_ >= 0; }

    // False when the server has closed the connection (or never took it).
    bool Send(std::string_view bytes);

    // The next answer's status, fields and body (by its Content-Length, unless it answers a HEAD);
    // status 0 when none comes within `timeout`.
    struct Answer {
        int status = 0;
        std::string head;
        std::string body;
    };
    Answer Read(std::chrono::milliseconds timeout = std::chrono::seconds(5), bool toHead = false);

    // Whether the server closes the connection within `timeout`; bytes that come first are kept.
    bool ClosedWithin(std::chrono::milliseconds timeout);

    // What has arrived and was not taken by Read.
    const std::string& unread() const { return pending_; }

private:
    // Appends what arrives until `until` or the connection ends; false when it has ended.
    bool Receive(std::chrono::steady_clock::time_point until);

    int fd_ = -1;
    std::string pending_;
    bool ended_ = false;
};

}  // namespace DravikServerTest
