#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// An event: handlers are added and removed by id and run in the order they were added. A handler may
// add or remove handlers while the event runs; one removed during the run is not called afterwards.
template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }

    void Remove(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }

    bool Empty() const { return handlers_.empty(); }

    void Invoke(Args... args) const {
        std::vector<int> ids;
        ids.reserve(handlers_.size());
        for (const Entry& e : handlers_)
            ids.push_back(e.id);
        for (int id : ids) {
            const auto it =
                std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
            if (it == handlers_.end()) continue;
            const Handler handler = it->handler;  // the entry may go away while it runs
            handler(args...);
        }
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace Engine
