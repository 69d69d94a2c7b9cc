#pragma once

#include "gameplay/board/IHolder.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tweens/Tween.h"

#include <string>

namespace Varnet::Gameplay {

class Board;
class Piece;

// One cell of the board. It holds at most one piece and can show a grey highlight where a
// dragged piece would land. It notices on its own when its piece has been picked up.
class BoardHolder : public Engine::Component, public Interfaces::IHolder {
public:
    int ID = 0;
    Engine::Ref<BoardHolder> UpHolder, RightHolder, LeftHolder, DownHolder;
    Engine::Ref<Gameplay::Board> Board;
    Engine::Ref<Gameplay::Piece> Piece;
    Engine::Ref<Engine::SpriteRenderer> MainSprite;
    bool Reservered = false;
    Engine::Ref<Engine::SpriteRenderer> HighlightSprite;
    bool Visited = false; // scratch mark of Board::SnapPieces

    // Board, first child's sprite, the highlight child and the four neighbours. Called by level
    // construction for every holder.
    void Initialize();
    // Parents the piece here and tweens it into place over 0.2 s.
    void Hold(Gameplay::Piece* piece) override;
    // Highlights an empty cell with the look of the given sprite.
    void OnReserve(Engine::SpriteRenderer* spriteRenderer);
    void OffReserve();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string TypeName() const override { return "BoardHolder"; }

private:
    Engine::Tween _HighlightFade;
    Engine::Subscription _PieceDroppedSubscription;
};

} // namespace Varnet::Gameplay
