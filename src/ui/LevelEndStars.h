#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

#include <array>
#include <string>

namespace Varnet::UserInterface {

// The star row of the level-end popup: a filled star over each empty socket, shown for the
// stars this play won, popping in one after another when the popup opens, each with its own
// star sound. A paid three-stars video fills the row (PlayStarAnimation). Real time throughout,
// as the popup itself.
class LevelEndStars : public Engine::Component {
public:
    static constexpr float Delay = 0.35f;  // after the popup opens
    static constexpr float Step = 0.2f;    // between one star and the next
    static constexpr float PopTime = 0.4f; // each star's spring and fade

    std::array<Engine::Ref<Engine::Image>, 3> Stars; // the filled stars, left to right

    // The stars the row shows for this play: 3 after a paid video, else the mode's stars
    // gained; none in Relax.
    static int StarsOfThisPlay();
    // Pops in the first `count` stars (clamped to 0-3) after `delay`, each over `popTime`; the
    // others stay empty.
    void ShowStars(int count, float delay, float popTime = PopTime);
    // The advert button's reward: the whole row, each star over `duration`.
    void PlayStarAnimation(float duration);
    int StarsShown() const { return _Shown; }

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "LevelEndStars"; }

private:
    void Reset();
    int _Shown = 0;
};

} // namespace Varnet::UserInterface
