#include "http/http_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "api/form_fields.h"
#include "api/server_log.h"
#include "http/request_log.h"
#include "http/static_files.h"

namespace DravikServer {
namespace {

using Clock = std::chrono::steady_clock;

// A browser keeps an idle connection open, and holds a worker thread, until this time-out.
constexpr time_t KEEP_ALIVE_SECONDS = 2;
constexpr std::size_t KEEP_ALIVE_REQUESTS = 100;

// Set when routing starts and read by the logger, which runs on the same worker thread.
thread_local std::optional<Clock::time_point> requestStart;

void SetAnswer(httplib::Response& res, const ApiAnswer& answer) {
    res.status = answer.status;
    res.set_content(answer.body, answer.contentType);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// Reads an upload form, urlencoded or multipart, refusing bodies over MAX_BODY_BYTES. On failure
// `res.status` says why.
std::optional<Params> ReadForm(const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& reader) {
    std::size_t total = 0;
    const auto fits = [&total](std::size_t more) { return (total += more) <= MAX_BODY_BYTES; };
    bool read = false;
    std::optional<Params> form;
    if (req.is_multipart_form_data()) {
        std::vector<std::pair<std::string, std::string>> fields;
        read = reader(
            [&](const httplib::MultipartFormData& part) {
                fields.emplace_back(part.name, std::string());
                return true;
            },
            [&](const char* data, std::size_t length) {
                if (fields.empty() || !fits(length)) return false;
                fields.back().second.append(data, length);
                return true;
            });
        if (read) form.emplace(fields.begin(), fields.end());
    } else if (req.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
        std::string body;
        read = reader([&](const char* data, std::size_t length) {
            if (!fits(length)) return false;
            body.append(data, length);
            return true;
        });
        if (read) form = DecodeUrlEncodedForm(body);
    } else {
        res.status = 415;
        return std::nullopt;
    }
    if (!read && total > MAX_BODY_BYTES) res.status = 413;
    if (!form && res.status == -1) res.status = 400;
    return form;
}

}  // namespace

class GameHttpServer::Impl {
public:
    Impl(GameApi& api, const HttpSettings& settings) : api_(api), settings_(settings) {
        if (!settings.staticDir.empty()) staticFiles_.emplace(settings.staticDir);
        const auto threads = static_cast<std::size_t>(settings.threads > 0 ? settings.threads : 1);
        server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        server_.set_payload_max_length(MAX_BODY_BYTES);
        server_.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
        server_.set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
        server_.set_tcp_nodelay(true);
        SetUpLogging();
        SetUpRoutes();
    }

    std::optional<int> Bind() {
        if (settings_.port == 0) {
            const int port = server_.bind_to_any_port(settings_.host);
            return port > 0 ? std::optional(port) : std::nullopt;
        }
        return server_.bind_to_port(settings_.host, settings_.port) ? std::optional(settings_.port)
                                                                    : std::nullopt;
    }

    void Serve() {
        server_.listen_after_bind();
        served_ = true;
    }

    // A stop that comes before the server has started listening would be lost: wait for it.
    void Stop() {
        while (!server_.is_running() && !served_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_.stop();
    }

private:
    void SetUpLogging() {
        server_.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
            requestStart = Clock::now();
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server_.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            // Requests refused before routing (a malformed request line) have no start.
            const double ms =
                requestStart ? std::chrono::duration<double, std::milli>(Clock::now() - *requestStart).count()
                             : 0.0;
            requestStart.reset();
            LogLine(Engine::LogLevel::Info, RequestLogLine(req.method, req.path, res.status, ms));
        });
        server_.set_exception_handler(
            [](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
                std::string what = "unknown exception";
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    what = e.what();
                } catch (...) {
                }
                LogLine(Engine::LogLevel::Error, "request failed: " + what);
                res.status = 500;
                res.set_content("error", "text/plain; charset=utf-8");
            });
    }

    void SetUpRoutes() {
        const auto get = [this](const char* path, std::function<ApiAnswer(const Params&)> endpoint) {
            server_.Get(
                path, [endpoint = std::move(endpoint)](const httplib::Request& req, httplib::Response& res) {
                    SetAnswer(res, endpoint(req.params));
                });
            RefuseOtherMethods(path, "GET");
        };
        get("/php/get_startup_info\\.php",
            [this](const Params& query) { return api_.GetStartupInfo(query); });
        get("/php/get_info\\.php", [this](const Params& query) { return api_.GetInfo(query); });
        get("/php/get_leaders\\.php", [this](const Params& query) { return api_.GetLeaders(query); });
        get("/php/update_hints\\.php",
            [this](const Params& query) { return api_.UpdateCounter(Counter::Hints, query); });
        get("/php/update_reverts\\.php",
            [this](const Params& query) { return api_.UpdateCounter(Counter::Reverts, query); });

        // The query of an upload carries only the host page's suffix: the form is read from the body.
        server_.Post("/php/save_info\\.php", [this](const httplib::Request& req, httplib::Response& res,
                                                    const httplib::ContentReader& reader) {
            if (const auto form = ReadForm(req, res, reader))
                SetAnswer(res, api_.SaveInfo(*form));
            else
                res.set_content("refused", "text/plain; charset=utf-8");
        });
        RefuseOtherMethods("/php/save_info\\.php", "POST");

        if (!settings_.corsOrigin.empty()) SetUpCors();
        if (staticFiles_) {
            server_.Get("/.*",
                        [this](const httplib::Request& req, httplib::Response& res) { ServeFile(req, res); });
        }
    }

    void RefuseOtherMethods(const char* path, const char* allowed) {
        const auto refuse = [allowed](const httplib::Request&, httplib::Response& res) {
            res.status = 405;
            res.set_header("Allow", allowed);
        };
        if (std::string_view(allowed) == "GET")
            server_.Post(path, refuse);
        else
            server_.Get(path, refuse);
    }

    void SetUpCors() {
        server_.set_post_routing_handler(
            [origin = settings_.corsOrigin](const httplib::Request&, httplib::Response& res) {
                res.set_header("Access-Control-Allow-Origin", origin);
                if (origin != "*") res.set_header("Vary", "Origin");
            });
        server_.Options("/php/.*", [](const httplib::Request&, httplib::Response& res) {
            res.status = 204;
            res.set_header("Access-Control-Allow-Methods", "GET, POST");
            res.set_header("Access-Control-Allow-Headers", "Content-Type");
            res.set_header("Access-Control-Max-Age", "86400");
        });
    }

    void ServeFile(const httplib::Request& req, httplib::Response& res) const {
        const auto file = staticFiles_->Resolve(req.path);
        const auto bytes = file ? ReadFile(*file) : std::nullopt;
        if (!bytes) {
            res.status = 404;
            return;
        }
        res.set_content(*bytes, std::string(ContentTypeFor(*file)));
    }

    GameApi& api_;
    HttpSettings settings_;
    std::optional<StaticFiles> staticFiles_;
    httplib::Server server_;
    std::atomic<bool> served_ = false;
};

GameHttpServer::GameHttpServer(GameApi& api, const HttpSettings& settings)
    : impl_(std::make_unique<Impl>(api, settings)) {}

GameHttpServer::~GameHttpServer() = default;

std::optional<int> GameHttpServer::Bind() {
    return impl_->Bind();
}

void GameHttpServer::Serve() {
    impl_->Serve();
}

void GameHttpServer::Stop() {
    impl_->Stop();
}

}  // namespace DravikServer
