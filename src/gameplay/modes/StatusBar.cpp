/*
 * Shows the board's count of fitted pieces as a fill and a counter. OnEnable subscribes, blanks
 * both displays and draws the present count if a board is found; after that each PiecesFit event
 * goes through UpdateBar until OnDisable drops the subscriptions.
 */
#include "gameplay/modes/StatusBar.h"

#include "gameplay/board/Board.h"
#include "platform/core/Scene.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/MotionPreference.h"

namespace Varnet::Gameplay {

namespace {
constexpr Engine::Vector3 PunchSize{1.5f, 1.5f, 1.5f};
constexpr float PunchTime = 0.25f;
constexpr int PunchVibrato = 10;
constexpr float PunchElasticity = 1.0f;
} // namespace

void StatusBar::OnEnable() {
    _PiecesFit = Board::PiecesFit.Subscribe([this](int fit, int total) { UpdateBar(fit, total); });
    _CanPlay = Board::CanPlay.Subscribe([this](bool canPlay) {
        // Only the reference is renewed here; the display waits for the next PiecesFit event.
        if (canPlay) Board = Engine::FindObjectOfType<Gameplay::Board>();
    });

    if (Bar) Bar->SetFillAmount(0.0f);
    if (Feedback) Feedback->SetText("");
    Board = Engine::FindObjectOfType<Gameplay::Board>();
    if (Board) UpdateBar(Board->GetPiecesFit(), static_cast<int>(Board->Pieces.size()));
}

void StatusBar::OnDisable() {
    _PiecesFit.Reset();
    _CanPlay.Reset();
}

void StatusBar::UpdateBar(int fit, int total) {
    // A board without pieces would otherwise give a NaN fill.
    if (Bar) Bar->SetFillAmount(total > 0 ? static_cast<float>(fit) / static_cast<float>(total) : 0.0f);
    if (!Feedback) return;

    std::string text = std::to_string(fit) + "/" + std::to_string(total);
    // A repeated count ends here without a punch. The blank text set in OnEnable differs from any
    // count, so the first one gets through.
    if (text == Feedback->text()) return;
    // A punch starting mid-punch would take the swollen scale as its rest size and end there.
    _Punch.Kill(true);
    if (!Save::MotionPreference::Reduced())
        _Punch = Engine::Tweens::PunchScale(Feedback->transform(), PunchSize, PunchTime, PunchVibrato,
                                            PunchElasticity);
    Feedback->SetText(std::move(text));
}

} // namespace Varnet::Gameplay
