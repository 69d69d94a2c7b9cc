#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace Varnet::Effects {

// Brings the fail popup's content in each time it opens: the heading after Delay, the reason
// ("Out of time", "Out of moves") half a second later, and the buttons with the skip's label at
// ButtonsAt, when the restart button starts taking presses. Each springs from a little under its
// size while it fades in and gives a small upward punch; with reduced motion it only fades, at
// the same times.
class LevelFailAnimation : public Engine::Component {
public:
    static constexpr float ReasonAfter = 0.5f; // after the heading
    static constexpr float ButtonsAt = 1.8f;   // after the popup opens
    static constexpr float SpringFrom = 0.9f;
    static constexpr float PunchHeight = 5.0f;
    static constexpr const char* OutOfTime = "Out of time";
    static constexpr const char* OutOfMoves = "Out of moves";

    Engine::Ref<Engine::Button> LevelFailRestartButton;    // start the level again from scratch
    Engine::Ref<Engine::Button> LevelFailRetryButton;      // play on for a video
    std::vector<Engine::Ref<Engine::Graphic>> Buttons;     // the buttons' faces
    std::vector<Engine::Ref<Engine::Graphic>> TimesUpText; // the heading (icon)
    Engine::Ref<Engine::Text> Description;                 // gets the reason
    std::vector<Engine::Ref<Engine::Graphic>> Details;     // come in with the reason
    std::vector<Engine::Ref<Engine::Text>> SkipLevelText;
    float Delay = 0.5f;
    float Duration = 0.6f;

    // The reason for the mode being played; "" in Relax (the description is left alone).
    static std::string Reason();

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "LevelFailAnimation"; }

private:
    Engine::Routine Play();
    void BringIn(Engine::Graphic* graphic) const;
    void KillAll();
    // Every graphic the popup brings in, in no particular order.
    void ForEachPart(const std::function<void(Engine::Graphic*)>& visit) const;
};

} // namespace Varnet::Effects
