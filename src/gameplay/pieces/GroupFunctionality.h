#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "save/Game.h"

#include <memory>
#include <string>

namespace Varnet::Gameplay {

// The settings switch for grouping, stored in PlayerData::GroupingEnabled. The toggle's own on
// state means "grouping off": the handle then sits mirrored and the background shows the off
// sprite.
class GroupFunctionality : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> ToggleHandlePosition;
    Engine::Ref<Engine::Image> ToggleBackgroundImage;
    std::shared_ptr<const Engine::Sprite> OnBackgroundSprite;
    std::shared_ptr<const Engine::Sprite> OffBackgroundSprite;
    Engine::Ref<Save::Game> Game; // looked up on the first frame if unset
    Engine::Ref<Engine::Toggle> Toggle;
    Engine::Vector2 HandleNewPosition; // the handle's anchored position as designed

    // off: handle mirrored, off sprite, grouping disabled; otherwise the designed look and
    // grouping enabled. Saves either way.
    void OnSwitch(bool off);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "GroupFunctionality"; }

private:
    // Shows a state on the handle and background without touching the saved setting.
    void Show(bool off);

    Engine::Subscription _ValueChanged;
};

} // namespace Varnet::Gameplay
