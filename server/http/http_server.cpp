/*
 * Wires the router, connection table, io threads and listener together and runs them until a stop.
 * Serve needs a successful Bind first, then blocks in the io threads. A signal, Stop and a fatal
 * accept error all end in BeginStop on the first io thread, which ends accepting, asks the
 * connections to close and then polls the table. Once the table is empty or the deadline has
 * passed, the contexts are stopped and Serve returns.
 */
#include "http/http_server.h"

#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <csignal>

#include "http/io_threads.h"
#include "http/listener.h"
#include "http/router.h"
#include "http/server_context.h"

namespace DravikServer {
namespace {

namespace net = boost::asio;

constexpr auto DRAIN_CHECK_INTERVAL = std::chrono::milliseconds(20);

}  // namespace

class GameHttpServer::Impl {
public:
    Impl(GameApi& api, ServerMetrics& metrics, const HttpSettings& settings)
        : settings_(settings),
          budget_(settings.limits.bodyBudgetBytes),
          router_(api, metrics, settings_.limits,
                  {settings.staticDir, settings.corsOrigin, settings.sqlitePath, settings.workers}),
          context_{settings_.limits, router_, metrics, table_, budget_},
          threads_(settings.ioThreads),
          listener_(threads_, context_, [this] { Fail(); }),
          signals_(threads_.first(), SIGINT, SIGTERM),
          drainTimer_(threads_.first()) {}

    std::optional<int> Bind() { return listener_.Bind(settings_.host, settings_.port); }

    int Serve() {
        // The cancel in BeginStop also completes this wait, but with an error, which is ignored.
        signals_.async_wait([this](boost::system::error_code ec, int) {
            if (!ec) BeginStop();
        });
        listener_.Start();
        threads_.Run();
        // Run has joined the other io threads by now, so no handler can still be using the router
        // while it stops.
        router_.Stop();
        return failed_ ? 1 : 0;
    }

    void Stop() {
        // Posting moves the work to the first io thread, where the signal set, the timer and the
        // deadline are used, so these need no lock. A call made before Serve waits in the queue
        // until the context runs.
        net::post(threads_.first(), [this] { BeginStop(); });
    }

private:
    void Fail() {
        failed_ = true;
        Stop();
    }

    // Runs once: no connection is accepted any more, the idle ones close now, the busy ones after
    // their answer, and whatever is left when the time-out has passed is closed too.
    void BeginStop() {
        // exchange yields the earlier value, so a second signal or Stop returns here and cannot
        // push the deadline back.
        if (context_.stopping.exchange(true)) return;
        signals_.cancel();
        listener_.Stop();
        for (const auto& connection : table_.All())
            connection->CloseWhenIdle();
        stopDeadline_ = std::chrono::steady_clock::now() + settings_.limits.stopTimeout;
        WaitForDrain();
    }

    void WaitForDrain() {
        // With the default limit of 4 s and a pause of 20 ms, this runs about 200 times at most.
        if (table_.size() == 0 || std::chrono::steady_clock::now() >= stopDeadline_) {
            threads_.Stop();
            return;
        }
        drainTimer_.expires_after(DRAIN_CHECK_INTERVAL);
        drainTimer_.async_wait([this](boost::system::error_code) { WaitForDrain(); });
    }

    HttpSettings settings_;
    BodyBudget budget_;
    ConnectionTable table_;
    Router router_;
    ServerContext context_;
    // After what the connections use: the handlers still pending when the server stops, and the
    // connections they hold, go with the contexts.
    IoThreads threads_;
    // Declared after threads_, because these three use its first context: they are built after it
    // and destroyed before it.
    Listener listener_;
    net::signal_set signals_;
    net::steady_timer drainTimer_;
    std::chrono::steady_clock::time_point stopDeadline_;
    std::atomic<bool> failed_ = false;
};

GameHttpServer::GameHttpServer(GameApi& api, ServerMetrics& metrics, const HttpSettings& settings)
    : impl_(std::make_unique<Impl>(api, metrics, settings)) {}

GameHttpServer::~GameHttpServer() = default;

std::optional<int> GameHttpServer::Bind() {
    return impl_->Bind();
}

int GameHttpServer::Serve() {
    return impl_->Serve();
}

void GameHttpServer::Stop() {
    impl_->Stop();
}

}  // namespace DravikServer
