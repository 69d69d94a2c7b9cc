/*
 * Turns a copy of the board's pieces into an overlay that grows over the board and shrinks away
 * again. The first OnEnable lines the copy up with the board, strips it to sprites and hides it.
 * ShowHint wakes the children, lifts their draw order and scales them up; HideHint reverses this
 * and puts them to sleep when the scaling ends. A hint view's release toggles between the two,
 * while the menu, a restart or a completed level destroys the object.
 */
#include "gameplay/hints/HintController.h"

#include "gameplay/board/Board.h"
#include "gameplay/hints/HintButtonView.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ScreenEvents.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tweens/Tweens.h"
#include "utils/SpriteGroup.h"

namespace Varnet::Gameplay {

namespace {
constexpr float ShowTime = 0.2f;
constexpr float HideTime = 0.2f;
} // namespace

void HintController::OnEnable() {
    _MenuSubscription = ScreenEvents::Menu.Subscribe([this] { DestroyMe(); });
    _LevelRestartedSubscription = ScreenEvents::LevelRestarted.Subscribe([this] { DestroyMe(); });
    _LevelCompleteSubscription = LevelManager::LevelComplete.Subscribe([this](int) { DestroyMe(); });
    _PointerUpSubscription = HintButtonView::OnPointerUpEvent.Subscribe([this] { PointerUp(); });
    if (!Board) Board = Engine::FindObjectOfType<Gameplay::Board>();
    if (!Selector) Selector = Engine::FindObjectOfType<Gameplay::Selector>();
    // Subscriptions are renewed at each enabling because OnDisable drops them, but the copy is
    // moved and taken apart only once.
    if (_SetUp) return;
    _SetUp = true;

    gameObject()->SetName("Hint");
    // Asleep first, so nothing below wakes while the copy is moved and taken apart.
    Sleep();
    if (Board) {
        Engine::Transform* board = Board->transform();
        transform()->SetParent(board->parent(), true);
        const Engine::Vector3 p = board->position();
        // Height and depth follow the board, while x is set to 0 whatever the board's own x is.
        transform()->SetPosition({0.0f, p.y, p.z});
        transform()->SetLocalScale(board->localScale());
        transform()->SetLocalEulerZ(board->localEulerZ());
    }
    // Only the sprites of the copy remain: its pieces must neither play nor be hit.
    if (!SpritesOnly) {
        // The children were put to sleep above, so the search has to include inactive objects.
        // Pieces and colliders must be gone before the first Wake.
        for (Piece* piece : GetComponentsInChildren<Piece>(true))
            Engine::Object::DestroyImmediate(piece);
        for (Engine::BoxCollider2D* collider : GetComponentsInChildren<Engine::BoxCollider2D>(true))
            Engine::Object::DestroyImmediate(collider);
    }
    // The fades in ShowHint and HideHint run through this group, so it must exist before the hide
    // below.
    if (SpriteGroup() == nullptr) gameObject()->AddComponent<Utils::SpriteGroup>();
    HideHint(true);
    OnInitialized.Raise();
}

// The handlers capture this object, so none may stay subscribed while it is disabled.
void HintController::OnDisable() {
    _MenuSubscription.Reset();
    _LevelRestartedSubscription.Reset();
    _LevelCompleteSubscription.Reset();
    _PointerUpSubscription.Reset();
}

// Only children that are active themselves are put on the list. A second call therefore adds no
// duplicates, and a child that was already off is not switched on by Wake.
void HintController::Sleep() {
    for (Engine::Transform* child : transform()->Children()) {
        Engine::GameObject* piece = child->gameObject();
        if (!piece->activeSelf()) continue;
        _Sleeping.emplace_back(piece);
        piece->SetActive(false);
    }
}

void HintController::Wake() {
    std::vector<Engine::Ref<Engine::GameObject>> sleeping;
    // The list is emptied before any child wakes, so a Sleep that ran during the loop would fill a
    // fresh list and leave this one intact.
    sleeping.swap(_Sleeping);
    for (const Engine::Ref<Engine::GameObject>& piece : sleeping)
        if (piece) piece->SetActive(true);
}

Utils::SpriteGroup* HintController::SpriteGroup() const {
    return GetComponent<Utils::SpriteGroup>();
}

// Sorts the sprites by object name into bodies, outlines and keys, once. Sprites added to the copy
// later are not picked up.
void HintController::Collect() {
    if (_Collected) return;
    _Collected = true;
    for (Engine::SpriteRenderer* sprite : GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
        const std::string& name = sprite->gameObject()->name();
        if (name == "Main")
            _Pieces.emplace_back(sprite);
        else if (name == "Outline")
            _Outlines.emplace_back(sprite);
        else if (name.rfind("Key ", 0) == 0)
            _Keys.emplace_back(sprite);
    }
    // Only the colour turns black here; the alpha is kept, so collecting while hidden does not
    // make an outline visible.
    for (const Engine::Ref<Engine::SpriteRenderer>& outline : _Outlines)
        outline->SetColor(Engine::Color::Black().WithAlpha(outline->color().a));
}

const std::vector<Engine::Ref<Engine::SpriteRenderer>>& HintController::Pieces() {
    Collect();
    return _Pieces;
}

const std::vector<Engine::Ref<Engine::SpriteRenderer>>& HintController::Outlines() {
    Collect();
    return _Outlines;
}

// A fade still running from the last hide would carry on after the show and take the copy away.
void HintController::KillFades() {
    // Until a fade has been started there is none to stop (the set-up hide is instant).
    if (!_FadeStarted) return;
    if (Utils::SpriteGroup* group = SpriteGroup())
        for (const Engine::Ref<Engine::SpriteRenderer>& sprite : group->Pack())
            if (sprite) Engine::Tweens::Kill(sprite.Get());
}

void HintController::ShowHint(bool instant) {
    if (!Board) Board = Engine::FindObjectOfType<Gameplay::Board>();
    if (!Selector) Selector = Engine::FindObjectOfType<Gameplay::Selector>();
    Wake();
    Collect();
    // Taken at every showing: the last picked piece has the highest order on the board.
    const int top = Selector ? Selector->LastSortingOrder : 0;
    for (const Engine::Ref<Engine::SpriteRenderer>& piece : _Pieces)
        if (piece) piece->SetSortingOrder(top + 1);
    // A tab reaches into its neighbour's notch, which the neighbour's body leaves open.
    for (const Engine::Ref<Engine::SpriteRenderer>& key : _Keys)
        if (key) key->SetSortingOrder(top + 1);
    for (const Engine::Ref<Engine::SpriteRenderer>& outline : _Outlines)
        if (outline) {
            outline->SetColor(Engine::Color::Black());
            outline->SetSortingOrder(top + 2);
        }
    // Running fades have to stop before full opacity is set, or they would go on lowering it.
    KillFades();
    if (Utils::SpriteGroup* group = SpriteGroup()) group->DOFade(1.0f, 0.0f, true);
    _HintState = HintState::Shown;
    OnStateChanged.Raise(_HintState);
    const Engine::Vector3 scale = Board ? Board->transform()->localScale() : Engine::Vector3::One();
    _Scale.Kill();
    if (instant)
        transform()->SetLocalScale(scale);
    else
        _Scale = Engine::Tweens::Scale(transform(), scale, ShowTime);
}

void HintController::HideHint(bool instant) {
    _Scale.Kill();
    // Shrunk to nothing and faded out, the copy can sleep again until the next showing.
    _Scale = Engine::Tweens::Scale(transform(), Engine::Vector3::Zero(), HideTime)
                 .OnComplete([self = Engine::Ref<HintController>(this)] {
                     // The overlay may be destroyed, or shown again, while the shrink runs.
                     // Sleeping after a new show would blank the hint.
                     if (self && self->_HintState == HintState::Hidden) self->Sleep();
                 });
    KillFades();
    if (Utils::SpriteGroup* group = SpriteGroup()) group->DOFade(0.0f, HideTime, instant);
    // Once set this stays set, so later calls to KillFades do look for fades to stop.
    _FadeStarted = _FadeStarted || !instant;
    _HintState = HintState::Hidden;
    OnStateChanged.Raise(_HintState);
}

// The state flips when a transition starts, not when it ends, so a release in the middle of one
// reverses it.
void HintController::PointerUp() {
    if (_HintState == HintState::Hidden)
        ShowHint(false);
    else
        HideHint(false);
}

void HintController::DestroyMe() {
    Engine::Object::Destroy(gameObject());
}

} // namespace Varnet::Gameplay
