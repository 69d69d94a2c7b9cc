#include "gameplay/board/BoardHolder.h"

#include "gameplay/board/Board.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/tweens/SpriteTweens.h"
#include "platform/tweens/Tweens.h"

namespace Varnet::Gameplay {

namespace {
constexpr int HighlightOrder = 55;
constexpr float PlaceTime = 0.2f;
constexpr float HighlightFadeTime = 0.25f;
constexpr Engine::Color HighlightColor{0.5f, 0.5f, 0.5f, 0.5f};
} // namespace

void BoardHolder::Initialize() {
    if (!Board) Board = GetComponentInParent<Gameplay::Board>();
    if (!Board) Board = Engine::FindObjectOfType<Gameplay::Board>();

    // Before the highlight exists, so the first child is the cell's own art.
    if (transform()->childCount() > 0)
        MainSprite = transform()->GetChild(0)->gameObject()->GetComponent<Engine::SpriteRenderer>();

    if (!HighlightSprite) {
        Engine::GameObject* highlight = Engine::GameObject::Create("SpriteRendererGO");
        highlight->transform()->SetParent(transform(), false);
        highlight->transform()->SetLocalPosition(Engine::Vector3::Zero());
        highlight->transform()->SetLocalScale(Engine::Vector3::One());
        auto* renderer = highlight->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSortingOrder(HighlightOrder);
        HighlightSprite = renderer;
    }

    if (!Board) return;
    UpHolder = Board->GetAdjacentHolder(ID, NeighbourType::Up);
    RightHolder = Board->GetAdjacentHolder(ID, NeighbourType::Right);
    LeftHolder = Board->GetAdjacentHolder(ID, NeighbourType::Left);
    DownHolder = Board->GetAdjacentHolder(ID, NeighbourType::Down);
}

void BoardHolder::Hold(Gameplay::Piece* piece) {
    if (piece == nullptr) return;
    Engine::Transform* t = piece->transform();
    t->SetParent(transform(), true);
    Engine::Tweens::LocalMove(t, Engine::Vector3::Zero(), PlaceTime);
    Engine::Tweens::Scale(t, Engine::Vector3::One(), PlaceTime);
    piece->SetHolder(this);
    Piece = piece;
}

void BoardHolder::OnReserve(Engine::SpriteRenderer* spriteRenderer) {
    if (Piece || spriteRenderer == nullptr || !HighlightSprite) return;
    Reservered = true;
    // A fade left from the last OffReserve would dim the highlight it is about to show.
    _HighlightFade.Kill(false);
    Engine::Transform* highlight = HighlightSprite->transform();
    highlight->SetEulerZ(spriteRenderer->transform()->eulerZ());
    highlight->SetLocalScale(spriteRenderer->transform()->localScale());
    HighlightSprite->SetSprite(spriteRenderer->sprite());
    HighlightSprite->SetColor(HighlightColor);
}

void BoardHolder::OffReserve() {
    Reservered = false;
    if (!HighlightSprite) return;
    HighlightSprite->SetSprite(nullptr);
    // Every holder is cleared every frame of a drag; one fade per holder at most, and none
    // for a highlight that is already clear.
    _HighlightFade.Kill(false);
    if (HighlightSprite->color() == Engine::Color::Clear()) return;
    _HighlightFade =
        Engine::SpriteTweens::ColorTo(HighlightSprite.Get(), Engine::Color::Clear(), HighlightFadeTime);
}

void BoardHolder::OnEnable() {
    _PieceDroppedSubscription = Selector::OnPieceDropped.Subscribe([this] { OffReserve(); });
}

void BoardHolder::OnDisable() {
    _PieceDroppedSubscription.Reset();
}

void BoardHolder::Update() {
    // The piece was picked up (or moved elsewhere) since it was held here.
    if (Piece && Piece->transform()->parent() != transform()) Piece = nullptr;
}

} // namespace Varnet::Gameplay
