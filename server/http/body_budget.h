#pragma once

#include <atomic>
#include <cstddef>

namespace DravikServer {

// The bytes of request bodies held at once across every connection: a share is taken before a body
// is stored and given back with the request, so that many large uploads at once cannot exhaust the
// memory.
class BodyBudget {
public:
    explicit BodyBudget(std::size_t bytes) : free_(bytes) {}

    // One request's part of the budget.
    class Share {
    public:
        explicit Share(BodyBudget& budget) : budget_(budget) {}
        ~Share() { budget_.free_.fetch_add(held_); }
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

        // Grows the share to `bytes`; false, and no change, when the budget has no room for it.
        bool Cover(std::size_t bytes) {
            if (bytes <= held_) return true;
            const std::size_t more = bytes - held_;
            std::size_t free = budget_.free_.load();
            do {
                if (free < more) return false;
            } while (!budget_.free_.compare_exchange_weak(free, free - more));
            held_ = bytes;
            return true;
        }

    private:
        BodyBudget& budget_;
        std::size_t held_ = 0;
    };

private:
    std::atomic<std::size_t> free_;
};

}  // namespace DravikServer
