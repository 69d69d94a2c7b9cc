#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

#include <array>
#include <functional>
#include <string>

namespace Varnet::Effects {

// The star row of the level-complete popup: a filled star over each empty outline. The stars a
// play won pop in one after another, each with the sound of its number; a paid three-stars video
// replays the row with all three. With reduced motion the stars only fade in, at the same times.
//
// Sound and the video button sit above this layer: the scene hands in how to reach them.
class StarSystemView : public Engine::Component {
public:
    static constexpr float Punch = 0.3f;

    std::array<Engine::Ref<Engine::Image>, 3> Stars;      // filled, left to right
    std::array<Engine::Ref<Engine::Image>, 3> EmptyStars; // their outlines
    std::function<void(int star)> PlayStarSound;          // star 1, 2 or 3
    std::function<bool()> RVButtonClicked;                // a three-stars video has just paid

    // 3 after a paid video; otherwise the Time or Moves mode's stars gained; 0 in Relax.
    int StarCount() const;
    // Outlines shown and stars hidden, at once, with nothing still running.
    void ResetView();
    // Star k of StarCount() pops in (duration / 3) x (k - 1) after the call, over `duration`.
    void PlayStarAnimation(float duration);
    // Stars the last animation brought in.
    int StarsShown() const { return _Shown; }

    void OnDisable() override { ResetView(); }
    std::string TypeName() const override { return "StarSystemView"; }

private:
    int _Shown = 0;
};

} // namespace Varnet::Effects
