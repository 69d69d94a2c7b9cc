#pragma once

#include "platform/core/Subscription.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A multicast callback, usually a static member of the class that raises it. Raising with no
// subscriber does nothing. While an event is being raised its handlers may unsubscribe
// themselves or others, or subscribe new ones: a handler removed before its turn is not called;
// one added during the raise is called from the next raise on.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->id = _state->nextId++;
        entry->handler = std::move(handler);
        _state->entries.push_back(entry);
        std::weak_ptr<State> weak = _state;
        std::uint64_t id = entry->id;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) State::Remove(*state, id);
        });
    }

    void Raise(Args... args) const {
        if (_state->entries.empty()) return;
        std::vector<std::shared_ptr<Entry>> snapshot = _state->entries;
        for (const auto& entry : snapshot)
            if (!entry->removed) entry->handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    std::size_t SubscriberCount() const { return _state->entries.size(); }
    bool HasSubscribers() const { return !_state->entries.empty(); }
    // Drops every handler (tests reset static events between cases with it).
    void Clear() {
        for (auto& e : _state->entries)
            e->removed = true;
        _state->entries.clear();
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        Handler handler;
        bool removed = false;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 1;
        static void Remove(State& s, std::uint64_t id) {
            auto it =
                std::find_if(s.entries.begin(), s.entries.end(), [id](const auto& e) { return e->id == id; });
            if (it == s.entries.end()) return;
            (*it)->removed = true;
            s.entries.erase(it);
        }
    };
    std::shared_ptr<State> _state;
};

} // namespace Engine
