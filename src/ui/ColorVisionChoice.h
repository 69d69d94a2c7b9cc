#pragma once

#include "colors/ColorVision.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <array>
#include <memory>
#include <string>

namespace Varnet::UserInterface {

// The settings popup's "Colour vision" row: one button per mode, the stored one marked. A tap
// stores the mode (Save::ColorVisionPreference); the next board built is painted for it.
class ColorVisionChoice : public Engine::Component {
public:
    static constexpr int ModeCount = 4;

    // By mode: Normal, Protan, Deutan, Tritan. Each button's face shows whether it is the choice.
    std::array<Engine::Ref<Engine::Button>, ModeCount> Options;
    std::array<Engine::Ref<Engine::Image>, ModeCount> Faces;
    std::shared_ptr<const Engine::Sprite> ChosenSprite, OtherSprite;

    void Choose(Colors::ColorVision vision);
    // Marks the stored mode, whatever chose it (the command line writes it too).
    void Show();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "ColorVisionChoice"; }

private:
    std::array<Engine::Subscription, ModeCount> _Clicks;
};

} // namespace Varnet::UserInterface
