#pragma once

#include "platform/core/Event.h"
#include "platform/core/Subscription.h"

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A widget's own event (a button's onClick, a slider's onValueChanged). AddListener keeps the
// handler for the widget's lifetime; Subscribe hands back a token for handlers owned by someone
// shorter-lived. A copied widget (Instantiate of a live tree) starts with no listeners, so a copy
// never calls the original's owner.
template <typename... Args> class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    void AddListener(Handler handler) { _owned.push_back(_event.Subscribe(std::move(handler))); }
    [[nodiscard]] Subscription Subscribe(Handler handler) { return _event.Subscribe(std::move(handler)); }
    void RemoveAllListeners() {
        _owned.clear();
        _event.Clear();
    }
    void Invoke(Args... args) const { _event.Raise(args...); }
    std::size_t ListenerCount() const { return _event.SubscriberCount(); }

private:
    Event<Args...> _event;
    std::vector<Subscription> _owned;
};

} // namespace Engine
