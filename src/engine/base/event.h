#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {

// What a subscription removes its handler from.
class HandlerSlots {
public:
    virtual ~HandlerSlots() = default;
    virtual void Remove(int id) = 0;
};

}  // namespace detail

// A handler's place in an event for as long as the subscription lives: destroying or resetting it
// removes the handler. Move-only; it outlives its event harmlessly.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::HandlerSlots> slots, int id) : slots_(std::move(slots)), id_(id) {}
    Subscription(Subscription&& other) noexcept
        : slots_(std::exchange(other.slots_, {})), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            slots_ = std::exchange(other.slots_, {});
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto slots = std::exchange(slots_, {}).lock()) slots->Remove(id_);
    }
    bool Active() const { return !slots_.expired(); }

private:
    std::weak_ptr<detail::HandlerSlots> slots_;
    int id_ = 0;
};

// An event: its handlers run in the order they were added, each keeping its own state from raise
// to raise. A handler added while the event runs first runs at the next raise; a handler removed
// meanwhile is not called any more.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The handler runs on every raise until the subscription goes.
    Subscription Subscribe(Handler handler) { return {slots_, slots_->Add(std::move(handler))}; }
    // The handler runs on every raise for as long as the event lives: for a handler that belongs with
    // the event's own object, such as a window template's wiring of its buttons.
    void AddListener(Handler handler) { slots_->Add(std::move(handler)); }

    bool Empty() const { return slots_->entries.empty(); }

    void Invoke(Args... args) const {
        // The slots stay while a handler destroys the event's owner.
        const std::shared_ptr<Slots> slots = slots_;
        std::vector<int> ids;
        ids.reserve(slots->entries.size());
        for (const Entry& e : slots->entries)
            ids.push_back(e.id);
        for (int id : ids) {
            const auto it = std::find_if(slots->entries.begin(), slots->entries.end(),
                                         [id](const Entry& e) { return e.id == id; });
            if (it == slots->entries.end()) continue;
            const std::shared_ptr<Handler> handler = it->handler;  // the entry may go away while it runs
            (*handler)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> handler;
    };
    struct Slots final : detail::HandlerSlots {
        std::vector<Entry> entries;
        int nextId = 1;

        int Add(Handler handler) {
            entries.push_back({nextId, std::make_shared<Handler>(std::move(handler))});
            return nextId++;
        }
        void Remove(int id) override {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
    };

    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace Engine
