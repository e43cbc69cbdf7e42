/*
 * Gives each server test its own database and server process, and the means to talk to it. SetUp
 * opens the database first and starts the server on it; TearDown stops the server and checks that
 * it ended with status 0. Ordinary requests go through an httplib client, with Save adding the
 * hash that covers the upload. RawClient works on a bare socket instead: Receive gathers bytes in
 * a buffer, Read takes whole answers out of it, and what is left over stays there for the next
 * call.
 */
#include "server/server_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "model/hash/base64.h"
#include "model/hash/md5.h"

namespace DravikServerTest {

// The salt goes after the texts, so both the order of the texts and the place of the salt affect
// the result.
std::string HashOf(const std::string& coveredTexts, const std::string& salt) {
    return DravikModel::Base64Encode(DravikModel::Md5(coveredTexts + salt));
}

void ServerTest::SetUp() {
    std::string skipReason;
    database_ = GetParam().open(skipReason);
    // A null database with a reason skips the test; one without a reason fails it just below. Both
    // leave SetUp early with no server, which TearDown has to allow for.
    if (!database_ && !skipReason.empty()) {
        GTEST_SKIP() << skipReason;
    }
    ASSERT_TRUE(database_) << "cannot make a test database";
    server_ = StartAnotherServer();
    ASSERT_EQ(server_->startError(), "");
}

std::unique_ptr<ServerProcess> ServerTest::StartAnotherServer() const {
    auto args = database_->ServerArgs();
    // Port 0 lets the system choose a free port, so several servers can run side by side;
    // ServerProcess learns the number from the first output line.
    args.insert(args.end(), {"--port", "0", "--salt", TEST_SALT, "--threads", "8"});
    return std::make_unique<ServerProcess>(args);
}

void ServerTest::TearDown() {
    if (server_ && server_->startError().empty()) {
        // Stop repeats its earlier status, so a test may already have stopped the server itself.
        // One that used Kill on this server would fail here, as the status is then 137 and not 0.
        EXPECT_EQ(server_->Stop(), 0) << server_->Log();
    }
}

std::string ServerTest::Get(const std::string& target, int expectedStatus) {
    auto client = server_->Client();
    const auto result = client.Get(target.c_str());
    if (!result) {
        ADD_FAILURE() << "GET " << target << ": no answer";
        return "";
    }
    EXPECT_EQ(result->status, expectedStatus) << "GET " << target << ": " << result->body;
    return result->body;
}

httplib::Result ServerTest::Save(const std::string& uid, const Upload& upload) {
    httplib::Params form{{"uid", uid}};
    std::string covered;
    // The order of this table is the order in which the texts are joined for the hash. With data
    // "a" and stats "b" the hash covers "ab". A present but empty text is still sent, though it
    // adds nothing to the hash.
    const std::pair<const char*, const std::optional<std::string>*> fields[] = {{"data", &upload.data},
                                                                                {"cursave", &upload.cursave},
                                                                                {"history", &upload.history},
                                                                                {"stats", &upload.stats}};
    for (const auto& [name, text] : fields) {
        if (!*text) continue;
        form.emplace(name, **text);
        covered += **text;
    }
    form.emplace("hash", HashOf(covered));
    return PostForm(form);
}

httplib::Result ServerTest::PostForm(const httplib::Params& form) {
    auto client = server_->Client();
    return client.Post("/php/save_info.php?", form);
}

namespace {

int Connect(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

}  // namespace

std::string RawRequest(int port, const std::string& request) {
    RawClient client(port);
    client.Send(request);
    // The result does not matter, since whatever arrived is in the buffer either way. A server
    // that keeps the connection open costs the full 5 s.
    client.ClosedWithin(std::chrono::seconds(5));
    return client.unread();
}

RawClient::RawClient(int port) : fd_(Connect(port)) {}

RawClient::~RawClient() {
    if (fd_ >= 0) close(fd_);
}

bool RawClient::Send(std::string_view bytes) {
    while (fd_ >= 0 && !bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return, where SIGPIPE would end the whole test program.
        const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return fd_ >= 0;
}

// True means only that the connection has not ended: it is also the answer when time runs out with
// nothing received. Callers therefore have to check the clock themselves.
bool RawClient::Receive(std::chrono::steady_clock::time_point until) {
    if (fd_ < 0 || ended_) return false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return true;
        pollfd ready{fd_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[16384];
        const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        // Both an orderly close and a socket error count as the end. The flag stays set, so later
        // calls return false at once, while bytes already received remain readable.
        if (n <= 0) {
            ended_ = true;
            return false;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
}

RawClient::Answer RawClient::Read(std::chrono::milliseconds timeout, bool toHead) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    Answer answer;
    std::size_t headEnd = std::string::npos;
    while ((headEnd = pending_.find("\r\n\r\n")) == std::string::npos) {
        if (!Receive(until) || std::chrono::steady_clock::now() >= until) {
            // The last piece of the head may have arrived just as time ran out, so look once more
            // before giving up.
            if ((headEnd = pending_.find("\r\n\r\n")) != std::string::npos) break;
            return answer;
        }
    }
    answer.head = pending_.substr(0, headEnd + 4);
    std::size_t length = 0;
    const auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const auto head = lower(answer.head);
    // 17 is the length of "\r\ncontent-length:", and stoul skips the space after it. Without the
    // field the length stays 0 and any body bytes stay in the buffer.
    if (const auto at = head.find("\r\ncontent-length:"); at != std::string::npos)
        length = std::stoul(head.substr(at + 17));
    // Answers to HEAD and 304 answers may state a length but carry no body, so waiting for one
    // would run into the timeout.
    const bool bodiless = toHead || head.find(" 304 ") != std::string::npos;
    while (!bodiless && pending_.size() < headEnd + 4 + length && Receive(until) &&
           std::chrono::steady_clock::now() < until) {
    }
    // An incomplete body leaves status at 0 although the head is filled in. Nothing is removed
    // from the buffer, so a later Read can still take the whole answer.
    if (!bodiless && pending_.size() < headEnd + 4 + length) return answer;
    // In "HTTP/1.1 200 OK" the first space is at 8, so atoi starts at 9 and stops after 200.
    answer.status = std::atoi(answer.head.c_str() + answer.head.find(' ') + 1);
    answer.body = bodiless ? "" : pending_.substr(headEnd + 4, length);
    // Removes this answer alone; the start of a following one on the same connection is kept for
    // the next Read.
    pending_.erase(0, headEnd + 4 + (bodiless ? 0 : length));
    return answer;
}

bool RawClient::ClosedWithin(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (!Receive(until)) return true;
    }
    return false;
}

}  // namespace DravikServerTest
