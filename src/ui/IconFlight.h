#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace Varnet::UserInterface {

// A chest's reward icon on its way out: after 0.2 s it grows to full size over 0.2 s while it
// moves each frame towards its place at 2000 units a second, and snaps there once within 10. Ends
// early when the icon is gone; the caller then shows the icon as landed. Under reduced motion it
// fades in at its place instead, and the routine takes as long as the flight would.
class IconFlight {
public:
    static Engine::Routine Fly(Engine::Ref<Engine::GameObject> icon, Engine::Vector3 end);
};

} // namespace Varnet::UserInterface
