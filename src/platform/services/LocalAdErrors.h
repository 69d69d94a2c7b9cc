#pragma once

#include "platform/services/AdError.h"
#include "platform/services/LocalAdBehaviour.h"

namespace Engine {

// The errors the local network answers with, worded as ad networks word them.
class LocalAdErrors {
public:
    static AdError NoFill() { return {3, "No fill: the local ad network has no advert to serve."}; }
    static AdError Internal() { return {0, "Internal error: the local ad network was told to fail."}; }
    static AdError CannotShow() { return {1, "The advert could not show its full-screen content."}; }
    static AdError AlreadyUsed() { return {2, "The advert was already shown or destroyed."}; }
    static AdError For(LocalAdBehaviour::Load load) {
        return load == LocalAdBehaviour::Load::NoFill ? NoFill() : Internal();
    }
};

} // namespace Engine
