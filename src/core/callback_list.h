#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace DravikCore {

// A typed event: handlers are added and removed by id and run in the order they were added.
// A handler may add or remove handlers while the event runs; that takes effect from the next
// raise.
template <class... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }

    void Remove(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }

    void Raise(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot)
            entry.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };

    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace DravikCore
