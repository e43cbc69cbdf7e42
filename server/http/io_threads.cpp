/*
 * Builds one io_context per thread, hands them out in rotation and runs them until Stop, with the
 * caller's thread serving the first.
 */
#include "http/io_threads.h"

#include <algorithm>
#include <thread>

namespace DravikServer {

namespace net = boost::asio;

IoThreads::IoThreads(int count) {
    // A count of zero or less still makes one context, which first() and the modulo in Next rely
    // on.
    for (int i = 0; i < std::max(1, count); ++i) {
        // One thread runs each: the context may skip what only several threads need.
        contexts_.push_back(std::make_unique<net::io_context>(1));
        work_.push_back(net::make_work_guard(*contexts_.back()));
    }
}

net::io_context& IoThreads::Next() {
    // Relaxed order is enough, as only the counter itself is shared.
    return *contexts_[next_.fetch_add(1, std::memory_order_relaxed) % contexts_.size()];
}

void IoThreads::Run() {
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < contexts_.size(); ++i)
        threads.emplace_back([context = contexts_[i].get()] { context->run(); });
    contexts_.front()->run();
    for (auto& thread : threads)
        thread.join();
}

void IoThreads::Stop() {
    for (auto& context : contexts_)
        context->stop();
}

}  // namespace DravikServer
