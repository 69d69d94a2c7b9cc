/*
 * Connects each option button to storing its mode and redraws the faces from the stored value,
 * both when the row is enabled and after each choice.
 */
#include "ui/ColorVisionChoice.h"

#include "save/ColorVisionPreference.h"

namespace Varnet::UserInterface {

void ColorVisionChoice::Awake() {
    for (int i = 0; i < ModeCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (Engine::Button* button = Options[index].Get()) {
            // The array index is the mode's numeric value, so Options and Faces must follow the
            // enum's order.
            const auto vision = static_cast<Colors::ColorVision>(i);
            _Clicks[index] = button->onClick.Subscribe([this, vision] { Choose(vision); });
        }
    }
}

void ColorVisionChoice::OnEnable() {
    Show();
}

void ColorVisionChoice::OnDestroy() {
    // The click callbacks capture this and must not outlive it.
    for (Engine::Subscription& click : _Clicks)
        click.Reset();
}

void ColorVisionChoice::Choose(Colors::ColorVision vision) {
    Save::ColorVisionPreference::Write(vision);
    Show();
}

void ColorVisionChoice::Show() {
    const auto stored = static_cast<int>(Save::ColorVisionPreference::Read());
    for (int i = 0; i < ModeCount; ++i)
        if (Engine::Image* face = Faces[static_cast<std::size_t>(i)].Get())
            face->SetSprite(i == stored ? ChosenSprite : OtherSprite);
}

} // namespace Varnet::UserInterface
