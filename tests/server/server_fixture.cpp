#include "server/server_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "model/hash/base64.h"
#include "model/hash/md5.h"

namespace DravikServerTest {

std::string HashOf(const std::string& coveredTexts, const std::string& salt) {
    return DravikModel::Base64Encode(DravikModel::Md5(coveredTexts + salt));
}

void ServerTest::SetUp() {
    std::string skipReason;
    database_ = GetParam().open(skipReason);
    if (!database_ && !skipReason.empty()) {
        GTEST_SKIP() << skipReason;
    }
    ASSERT_TRUE(database_) << "cannot make a test database";
    auto args = database_->ServerArgs();
    args.insert(args.end(), {"--port", "0", "--salt", TEST_SALT, "--threads", "8"});
    server_ = std::make_unique<ServerProcess>(args);
    ASSERT_EQ(server_->startError(), "");
}

void ServerTest::TearDown() {
    if (server_ && server_->startError().empty()) {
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

std::string RawRequest(int port, const std::string& request) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0)
            answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return answer;
}

}  // namespace DravikServerTest
