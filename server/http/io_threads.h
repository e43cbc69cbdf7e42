#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <atomic>
#include <memory>
#include <vector>

namespace DravikServer {

// The threads that serve the connections, each running an io_context of its own. A connection is
// given to one of them for its whole life, so its handlers never run at once and none waits for a
// lock another thread holds, as nginx's workers do; the first context also runs the listener.
class IoThreads {
public:
    explicit IoThreads(int count);

    boost::asio::io_context& first() { return *contexts_.front(); }
    // The context for a new connection, each in turn.
    boost::asio::io_context& Next();

    // Runs every context, this thread the first one, until Stop.
    void Run();
    // May be called from any thread; the handlers still pending are destroyed with the contexts.
    void Stop();

private:
    using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;

    std::vector<std::unique_ptr<boost::asio::io_context>> contexts_;
    std::vector<WorkGuard> work_;  // keeps a context without a connection running
    std::atomic<std::size_t> next_ = 0;
};

}  // namespace DravikServer
