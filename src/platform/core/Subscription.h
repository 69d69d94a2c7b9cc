#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace Engine {

// A scoped connection to an Event. Resetting or destroying it removes exactly that handler.
// A copy is empty: a copied component subscribes afresh in its own OnEnable.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription& other) {
        if (this != &other) Reset();
        return *this;
    }
    Subscription(Subscription&& other) noexcept : _disconnect(std::exchange(other._disconnect, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _disconnect = std::exchange(other._disconnect, nullptr);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (_disconnect) std::exchange(_disconnect, nullptr)();
    }
    bool Connected() const { return static_cast<bool>(_disconnect); }

private:
    std::function<void()> _disconnect;
};

} // namespace Engine
