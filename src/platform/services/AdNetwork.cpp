/*
 * Holds the one ad network in use, starting with a local one, shared by the getter and both
 * setters.
 */
#include "platform/services/AdNetwork.h"

#include "platform/services/LocalAdNetwork.h"

namespace Engine {

namespace {
struct Holder {
    std::shared_ptr<AdNetwork> network = std::make_shared<LocalAdNetwork>();
};
Holder& Held() {
    static Holder holder;
    return holder;
}
} // namespace

// Non-owning: a later Set or ResetToDefault may destroy the object.
AdNetwork* AdNetwork::Current() {
    return Held().network.get();
}

void AdNetwork::Set(std::shared_ptr<AdNetwork> network) {
    Held().network = std::move(network);
}

void AdNetwork::ResetToDefault() {
    Held().network = std::make_shared<LocalAdNetwork>();
}

} // namespace Engine
