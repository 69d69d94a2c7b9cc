#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <string>

namespace Varnet::Effects {

// Springs the level-end popup's buttons in. It sits on the popup's "Buttons" object, whose
// children are one slot per button: when the popup opens every slot collapses, and
// PlayButtonsAnimation grows them back one after the other with an out-back spring and a small
// upward punch (under reduced motion: a fade at full size, on the same clock). It runs in real
// time, so a paused level does not hold the buttons back.
//
// Whoever runs the popup's opening sequence (the star chest) calls PlayButtonsAnimation at its
// end; a popup opened with no such sequence springs its buttons in by itself, so they are never
// left collapsed.
class LevelEndButtonsAnimation : public Engine::Component {
public:
    static constexpr float Stagger = 0.08f;    // between one slot's spring and the next
    static constexpr float PunchHeight = 5.0f; // canvas units of the upward punch
    static constexpr float OwnDuration = 0.6f; // the spring when it plays by itself
    static constexpr float OwnDelay = 0.4f;    // after the popup opens, then
    // Asked when the popup opens: true when another sequence will call PlayButtonsAnimation.
    // Unset, or false, the buttons spring in by themselves.
    std::function<bool()> SequenceFollows;
    // Called once buttons that sprang in by themselves have all arrived.
    std::function<void()> ArrivedByThemselves;

    // Every slot grows from nothing to full size over `duration` seconds, each Stagger after the
    // one before; a duration of 0 or less puts them at full size at once.
    void PlayButtonsAnimation(float duration);
    // Every slot is at full size with no spring still running.
    bool ButtonsIn() const;

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "LevelEndButtonsAnimation"; }

private:
    void Collapse();
    void KillSprings();
};

} // namespace Varnet::Effects
