#include "ui/PopupScaleIn.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tweens/Tweens.h"
#include "save/MotionPreference.h"

namespace Varnet::UserInterface {

void PopupScaleIn::OnEnable() {
    _Scale.Kill();
    // Under reduced motion the screen manager's fade is all there is.
    if (Save::MotionPreference::Reduced()) {
        transform()->SetLocalScale(Engine::Vector3::One());
        return;
    }
    transform()->SetLocalScale({StartScale, StartScale, 1.0f});
    _Scale =
        Engine::Tweens::Scale(transform(), 1.0f, Duration).SetEase(Engine::Ease::OutBack).SetUpdate(true);
}

// Left at full size, so a dump or a hit test of a hidden popup sees its real rectangle.
void PopupScaleIn::OnDisable() {
    _Scale.Kill();
    transform()->SetLocalScale(Engine::Vector3::One());
}

} // namespace Varnet::UserInterface
