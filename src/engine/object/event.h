#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A multicast callback list. Listeners added or removed while it is raised take effect on the
// next raise.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& l : snapshot)
            l.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace Engine
