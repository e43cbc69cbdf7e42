// The reference nginx configuration in front of a real dravik-server, both on the loopback: the
// smuggling attempts of the server's own tests, made through TLS and the proxy.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "server/server_fixture.h"

// POSIX leaves it to the program to declare this; it hands the test's environment on to the
// programs started below.
extern char** environ;

namespace DravikServerTest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A full path, since posix_spawn does not search PATH.
constexpr const char* NGINX = "/usr/sbin/nginx";

// The zeroed address asks for port 0, for which the kernel picks a free one, and getsockname tells
// which. The socket is closed again so that nginx can bind the port itself.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// A file that cannot be opened gives an empty text, so this can be used in failure messages before
// a log exists.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the one occurrence of `from`; a configuration that no longer has it fails the test.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
    // A failed ASSERT_NE leaves this function only; the caller goes on, with the test marked as
    // failed.
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "deploy/nginx/dravik.conf no longer has: " << from;
    text.replace(at, from.size(), to);
}

// Starts argv[0], which must be a full path. Without `background` it waits and returns the exit
// code, or -1 if the program did not start or was ended by a signal. With it the function returns
// 0 at once and stores the process id, and the caller has to end and reap the process.
int RunProgram(std::vector<std::string> argv, pid_t* background = nullptr) {
    std::vector<char*> pointers;
    for (auto& arg : argv)
        pointers.push_back(arg.data());
    // The program finds the end of its arguments by this null pointer.
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input and output go to /dev/null, while stderr stays that of the test, so complaints remain
    // visible.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The error number is the return value, with 0 for success.
    const int failed = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    if (background != nullptr) {
        *background = pid;
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A TLS connection that sends bytes as they are and reads what comes back.
class TlsClient {
public:
    // On a refused connection it returns early with ssl_ null and connected_ false, which lets
    // SetUp try again until nginx listens. Verification of the peer is not turned on, so the
    // test's self-signed certificate is accepted.
    explicit TlsClient(int port) : context_(SSL_CTX_new(TLS_client_method())) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The limit of five seconds on a read also ends Exchange when the other side keeps the
        // connection open and silent.
        timeval timeout{5, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
        ssl_ = SSL_new(context_);
        SSL_set_fd(ssl_, fd_);
        SSL_set_tlsext_host_name(ssl_, "localhost");
        connected_ = SSL_connect(ssl_) == 1;
    }
    // ssl_ is null if the connection failed. SSL_free does not close a socket set with SSL_set_fd,
    // so that is done here.
    ~TlsClient() {
        if (ssl_ != nullptr) SSL_free(ssl_);
        SSL_CTX_free(context_);
        close(fd_);
    }

    bool connected() const { return connected_; }

    // Sends the bytes, then reads until the connection closes or stays silent for a moment.
    std::string Exchange(const std::string& bytes) {
        if (!connected_ || SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size())) <= 0) return "";
        std::string answer;
        char buffer[4096];
        int n = 0;
        // An answer may come in several records. Zero or less ends the loop, be it a close, an
        // error or the time limit, and what has arrived until then is returned.
        while ((n = SSL_read(ssl_, buffer, sizeof buffer)) > 0)
            answer.append(buffer, static_cast<std::size_t>(n));
        return answer;
    }

private:
    SSL_CTX* context_;
    SSL* ssl_ = nullptr;
    int fd_ = -1;
    bool connected_ = false;
};

// Puts nginx with the reference configuration before a server of its own for each test. The server
// starts first because its port is written into the configuration.
class ProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(NGINX)) << "nginx is missing: scripts/setup.sh installs it";
        server_ = std::make_unique<ServerProcess>(std::vector<std::string>{
            "--port", "0", "--db", (folder_.path() / "test.db").string(), "--idle-timeout", "5"});
        ASSERT_EQ(server_->startError(), "");

        const auto key = folder_.path() / "key.pem";
        const auto certificate = folder_.path() / "cert.pem";
        // The key is left without a passphrase by -nodes, so nginx can load it without asking.
        ASSERT_EQ(RunProgram({"/usr/bin/openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                       "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1", "-subj", "/CN=localhost", "-keyout",
                       key.string(), "-out", certificate.string()}),
                  0);
        // The reference configuration, on loopback ports of the test's own.
        httpsPort_ = FreePort();
        std::string site = ReadText(DRAVIK_NGINX_CONF);
        ReplaceOnce(site, "server 127.0.0.1:8080;", "server 127.0.0.1:" + std::to_string(server_->port()) + ";");
        ReplaceOnce(site, "listen 443 ssl http2;", "listen 127.0.0.1:" + std::to_string(httpsPort_) + " ssl http2;");
        // The IPv6 listeners are taken out, which leaves the two on the loopback address.
        ReplaceOnce(site, "listen [::]:443 ssl http2;", "");
        ReplaceOnce(site, "listen 80;", "listen 127.0.0.1:" + std::to_string(FreePort()) + ";");
        ReplaceOnce(site, "listen [::]:80;", "");
        ReplaceOnce(site, "/etc/ssl/certs/games.example.pem", certificate.string());
        ReplaceOnce(site, "/etc/ssl/private/games.example.key", key.string());
        std::ofstream(folder_.path() / "dravik.conf") << site;
        const auto in = [&](const char* name) { return (folder_.path() / name).string(); };
        // A private instance: everything it writes stays in the test's folder.
        std::ofstream(folder_.path() / "nginx.conf")
            << (geteuid() == 0 ? "user root;\n" : "") << "daemon off;\nworker_processes 1;\npid " << in("nginx.pid")
            << ";\nerror_log " << in("error.log") << ";\nevents { worker_connections 256; }\nhttp {\n  access_log "
            << in("access.log") << ";\n  client_body_temp_path " << in("body") << ";\n  proxy_temp_path "
            << in("proxy") << ";\n  fastcgi_temp_path " << in("fastcgi") << ";\n  uwsgi_temp_path " << in("uwsgi")
            << ";\n  scgi_temp_path " << in("scgi") << ";\n  include " << in("dravik.conf") << ";\n}\n";
        const std::vector<std::string> nginx = {NGINX, "-p", folder_.path().string(), "-c", in("nginx.conf"), "-e",
                                                in("error.log")};
        // The configuration is first checked with -t, so a mistake in it fails here with nginx's
        // own message and not later as a port that never answers.
        auto check = nginx;
        check.push_back("-t");
        ASSERT_EQ(RunProgram(check), 0) << ReadText(in("error.log"));
        // "daemon off" keeps nginx in the foreground, so the id stored here is that of the master
        // process, which TearDown signals.
        ASSERT_EQ(RunProgram(nginx, &nginx_), 0);
        // Up to 200 tries 25 ms apart, about 5 seconds. A full handshake is made, so the
        // certificate must be in use too.
        for (int i = 0; i < 200 && !TlsClient(httpsPort_).connected(); ++i)
            std::this_thread::sleep_for(25ms);
        ASSERT_TRUE(TlsClient(httpsPort_).connected()) << ReadText(in("error.log"));
    }

    void TearDown() override {
        // TearDown also runs after a failed SetUp, when nginx_ may still be -1; kill with -1 would
        // signal each process the user may signal.
        if (nginx_ > 0) {
            kill(nginx_, SIGTERM);
            // Waiting reaps the process and makes sure it no longer writes when the folder is
            // removed.
            waitpid(nginx_, nullptr, 0);
        }
    }

    TempFolder folder_;
    std::unique_ptr<ServerProcess> server_;
    int httpsPort_ = 0;
    pid_t nginx_ = -1;
};

// The status begins after the 9 characters of "HTTP/1.1 ". An empty or foreign answer gives 0, so
// a connection dropped without a word does not pass for a refusal.
int StatusOf(const std::string& answer) {
    return answer.starts_with("HTTP/1.1 ") ? std::atoi(answer.c_str() + 9) : 0;
}

TEST_F(ProxyTest, SmugglingThroughTheProxyGetsNoRequestPastIt) {
    // The request a smuggler hides behind another: it would give player 66 a hint.
    const std::string smuggled = "GET /php/update_hints.php?uid=66&u_val=1& HTTP/1.1\r\nHost: localhost\r\n\r\n";
    // The head is left open, without its blank line, so that each case can add its own fields
    // about the body.
    const std::string save = "POST /php/save_info.php HTTP/1.1\r\nHost: localhost\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n";
    const auto length = std::to_string(smuggled.size());
    const struct {
        const char* what;
        std::string request;
    } cases[] = {
        {"GET with a body", "GET /php/get_leaders.php?cnt=1& HTTP/1.1\r\nHost: localhost\r\nContent-Length: " + length +
                                "\r\n\r\n" + smuggled},
        {"GET with a chunked body", "GET /php/get_leaders.php?cnt=1& HTTP/1.1\r\nHost: localhost\r\n"
                                    "Transfer-Encoding: chunked\r\n\r\n" +
                                        [&] {
                                            // Chunk sizes are hexadecimal: the hidden request has
                                            // 71 bytes, written as 47.
                                            char size[16];
                                            std::snprintf(size, sizeof size, "%zx", smuggled.size());
                                            return std::string(size) + "\r\n" + smuggled + "\r\n0\r\n\r\n";
                                        }()},
        {"length and chunked", save + "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + smuggled},
        {"two lengths", save + "Content-Length: 0\r\nContent-Length: " + length + "\r\n\r\n" + smuggled},
        {"a transfer coding other than chunked", save + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n" + smuggled},
        {"a hidden transfer coding", save + "Transfer-Encoding : chunked\r\nContent-Length: 4\r\n\r\n0\r\n\r\n" + smuggled},
    };
    for (const auto& c : cases) {
        // Each case gets a new connection, so leftovers of one cannot be read as part of the next.
        TlsClient client(httpsPort_);
        ASSERT_TRUE(client.connected()) << c.what;
        const auto answer = client.Exchange(c.request);
        // The status is that of the first answer; whether a second request got through is told by
        // the counter after the loop.
        EXPECT_GE(StatusOf(answer), 400) << c.what << "\n" << answer.substr(0, 200);
    }
    // Read without u_val, the counter is still 3 if none of the hidden requests was carried out;
    // one of them would have made it 4.
    TlsClient check(httpsPort_);
    const auto counter =
        check.Exchange("GET /php/update_hints.php?uid=66& HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(StatusOf(counter), 200);
    EXPECT_TRUE(counter.ends_with("\r\n\r\n3")) << counter;
    // A request in order goes through, on a kept-alive connection to the server.
    TlsClient write(httpsPort_);
    const auto changed =
        write.Exchange("GET /php/update_hints.php?uid=67&u_val=1& HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(changed.ends_with("\r\n\r\n4")) << changed;
}

}  // namespace
}  // namespace DravikServerTest
