#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

#include <functional>
#include <memory>
#include <string>

namespace Varnet::UserInterface {

// A settings switch for one stored on/off choice (tap to place, reduced motion): the toggle's on
// state is the choice's on. It shows the stored choice each time it is enabled (the popup opens)
// and writes every change;
// off, the handle sits mirrored and the track shows the off sprite.
class PreferenceSwitch : public Engine::Component {
public:
    std::function<bool()> Read;
    std::function<void(bool)> Write;
    Engine::Ref<Engine::Toggle> Toggle; // the toggle on this object if unset
    Engine::Ref<Engine::RectTransform> ToggleHandlePosition;
    Engine::Ref<Engine::Image> ToggleBackgroundImage;
    std::shared_ptr<const Engine::Sprite> OnBackgroundSprite;
    std::shared_ptr<const Engine::Sprite> OffBackgroundSprite;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "PreferenceSwitch"; }

private:
    void Show(bool on);

    Engine::Vector2 _OnPosition; // the handle as built, on the "on" side
    Engine::Subscription _ValueChanged;
};

} // namespace Varnet::UserInterface
