/*
 * Moves an icon to its landing place over several frames, or fades it in there when reduced motion
 * is on. Both paths share the opening wait, the speed and the arrival distance, so they take about
 * the same time.
 */
#include "ui/IconFlight.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tweens/Tweens.h"
#include "save/MotionPreference.h"
#include "utils/GraphicFade.h"

#include <algorithm>

namespace Varnet::UserInterface {

namespace {
constexpr float IconSpeed = 2000.0f; // canvas units a second
constexpr float Arrived = 10.0f;
constexpr float ScaleTime = 0.2f;
} // namespace

Engine::Routine IconFlight::Fly(Engine::Ref<Engine::GameObject> icon, Engine::Vector3 end) {
    co_await Engine::WaitForSeconds(0.2f);
    if (!icon) co_return;
    if (Save::MotionPreference::Reduced()) {
        // Fades in where it lands, over as long as the flight would take: what follows it keeps
        // its time.
        const float distance = Engine::Vector3::Distance(icon->transform()->position(), end);
        // The last 10 units are snapped, not flown: 1010 units count as 1000 / 2000 = 0.5 s.
        const float flight = std::max(distance - Arrived, 0.0f) / IconSpeed;
        icon->transform()->SetPosition(end);
        icon->transform()->SetLocalScale(Engine::Vector3::One());
        Utils::GraphicFade::In(icon.Get(), std::max(flight, ScaleTime));
        co_await Engine::WaitForSeconds(flight);
        co_return;
    }
    Engine::Tweens::Scale(icon->transform(), 1.0f, ScaleTime);
    // The icon can be destroyed during any wait, so the reference is tested again each frame
    // before its transform is touched.
    while (icon && Engine::Vector3::Distance(icon->transform()->position(), end) > Arrived) {
        icon->transform()->SetPosition(Engine::Vector3::MoveTowards(icon->transform()->position(), end,
                                                                    IconSpeed * Engine::Time::deltaTime()));
        co_await Engine::NextFrame{};
    }
    if (icon) icon->transform()->SetPosition(end);
}

} // namespace Varnet::UserInterface
