#include "gameplay/deck/Deck.h"

#include "gameplay/board/Board.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/deck/TrayLayout.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ScreenEvents.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "gameplay/pieces/SelectorLink.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Pointer.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tweens/Tweens.h"
#include "utils/ScreenSize.h"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace Varnet::Gameplay {

namespace {

constexpr const char* SlotTemplate = "Prefabs/Game/Deck Holder";
constexpr float FadeTime = 0.5f;
constexpr float KeepInViewTime = 0.2f;

Engine::Vector3 ScreenToWorld(Engine::Vector2 screen) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return {screen.x, screen.y, 0.0f};
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

} // namespace

void Deck::Awake() {
    if (!Content) Content = transform()->Find("Content");
    SpriteGroup = GetComponent<Utils::SpriteGroup>();
    if (!SpriteGroup) SpriteGroup = gameObject()->AddComponent<Utils::SpriteGroup>();
    ComputeMetrics();
}

bool Deck::ComputeMetrics() {
    const Engine::Camera* camera = Engine::Camera::main();
    const float worldHeight = Utils::ScreenSize::GetScreenToWorldHeight();
    if (camera == nullptr || worldHeight <= 0.0f) {
        Engine::Debug::LogWarning(Engine::Debug::FormatTyped(
            TypeName(), "no camera to size the tray yet; it is sized at level start"));
        return false;
    }
    WorldScreenWidth = TrayLayout::WorldScreenWidth(camera->orthographicSize(), Engine::Screen::width(),
                                                    Engine::Screen::height());
    StartingPoint = TrayLayout::StartingPoint(WorldScreenWidth);
    Height = TrayLayout::Height(worldHeight);
    PieceSize = TrayLayout::PieceSize(worldHeight, WorldScreenWidth);
    transform()->SetLocalScale({1.0f, Height, 1.0f});
    if (Content) Content->SetLocalScale({1.0f, 1.0f / Height, 1.0f});
    // Without a marker the row ends where it starts, mirrored.
    MostRightHolderPosition = MostRightHolderReference ? MarkerWorldPosition(*MostRightHolderReference)
                                                       : Engine::Vector3(-StartingPoint, 0.0f, 0.0f);
    _MetricsReady = true;
    return true;
}

Engine::Vector3 Deck::MarkerWorldPosition(const Engine::RectTransform& marker) const {
    // Canvas units become screen pixels through the scale factor, and only then world units; a
    // world position scaled by the factor would move the marker on every screen but the
    // reference one.
    const Engine::Vector2 canvasPoint = marker.LocalToCanvas({0.0f, 0.0f});
    const Engine::Canvas* canvas = MainCanvas ? MainCanvas.Get() : marker.canvas();
    const Engine::Vector2 screen = canvas != nullptr ? canvas->CanvasToScreen(canvasPoint) : canvasPoint;
    Engine::Vector3 world = ScreenToWorld(screen);
    world.z = 0.0f;
    return world;
}

void Deck::OnEnable() {
    _LevelStart = LevelManager::LevelStart.Subscribe([this](int level) { LevelStart(level); });
    _LevelFail = LevelManager::LevelFail.Subscribe([this] { HideDeck(); });
    _LevelRetried = LevelManager::LevelRetried.Subscribe([this](int) { FadeIn(); });
    _LevelComplete = LevelManager::LevelComplete.Subscribe([this](int) { HideDeck(); });
    _LevelReset = LevelManager::LevelReset.Subscribe([this](int) {
        DestroyHolders();
        HideDeck();
    });
    _HideDeck = ScreenEvents::HideDeck.Subscribe([this](int) { HideDeck(); });
    _Menu = ScreenEvents::Menu.Subscribe([this] { DestroyHolders(); });
    _ScreenResized = ScreenEvents::ScreenResized.Subscribe([this] { Relayout(); });
}

void Deck::OnDisable() {
    _LevelStart.Reset();
    _LevelFail.Reset();
    _LevelRetried.Reset();
    _LevelComplete.Reset();
    _LevelReset.Reset();
    _HideDeck.Reset();
    _Menu.Reset();
    _ScreenResized.Reset();
}

void Deck::LevelStart(int) {
    if (!_MetricsReady) ComputeMetrics();
    // The board being started has named itself; only a tray started without one looks.
    if (!Board) Board = Engine::FindObjectOfType<Gameplay::Board>();
    if (!Selecter) Selecter = Engine::FindObjectOfType<Selector>();
    if (!Content) Content = transform()->Find("Content");
    PlaceOnScreen();
    if (Board && Content) {
        for (std::size_t i = 0; i < Board->Pieces.size(); ++i) {
            Engine::GameObject* slot = Engine::Prefabs::Instantiate(SlotTemplate, Content.Get(), false);
            if (slot == nullptr) break;
            slot->transform()->SetLocalScale({PieceSize, PieceSize, 1.0f});
            slot->transform()->SetLocalPosition(
                {TrayLayout::SlotX(StartingPoint, PieceSize, static_cast<int>(i)), 0.0f, 0.0f});
            DeckHolder* holder = slot->GetComponent<DeckHolder>();
            if (holder == nullptr) holder = slot->AddComponent<DeckHolder>();
            holder->Deck = this;
            Holders.emplace_back(holder);
        }
        HolderDistances.assign(Holders.size(), 0.0f);
    }
    ShowDeck(false);
}

void Deck::PlaceOnScreen() {
    if (!DeckReference) return;
    const float y = MarkerWorldPosition(*DeckReference).y;
    transform()->SetPosition({0.0f, y, 1.0f});
}

void Deck::Relayout() {
    const float oldPieceSize = PieceSize;
    if (!ComputeMetrics()) return;
    PlaceOnScreen();
    for (std::size_t i = 0; i < Holders.size(); ++i) {
        DeckHolder* holder = Holders[i].Get();
        if (holder == nullptr) continue;
        holder->transform()->SetLocalScale({PieceSize, PieceSize, 1.0f});
        holder->transform()->SetLocalPosition(
            {TrayLayout::SlotX(StartingPoint, PieceSize, static_cast<int>(i)), 0.0f, 0.0f});
    }
    // The strip keeps showing the same slots: its offset is counted in slots, not world units.
    if (oldPieceSize > 0.0f) SetContentOffset(ContentOffset() * PieceSize / oldPieceSize);
    // A drag or fling under way was measured on the old layout.
    Scroll.CancelDrag();
    Scroll.ScrollVelocity = Engine::Vector3::Zero();
    Relaid.Raise();
}

float Deck::ContentOffset() const {
    return Content ? Content->localPosition().x : 0.0f;
}

void Deck::SetContentOffset(float offset) {
    if (!Content) return;
    Engine::Vector3 p = Content->localPosition();
    Content->SetLocalPosition({offset, p.y, p.z});
}

void Deck::DragContent(float pointerX) {
    if (Content) Content->SetLocalPosition({Scroll.DragOffset(pointerX), 0.0f, 0.0f});
}

DeckHolder* Deck::FindClosestHolder(Engine::Vector3 position) {
    HolderDistances.resize(Holders.size());
    for (std::size_t i = 0; i < Holders.size(); ++i) {
        const DeckHolder* holder = Holders[i].Get();
        // A slot gone without DestroyHolders can never be the nearest.
        HolderDistances[i] = holder != nullptr ? std::fabs(position.x - holder->transform()->position().x)
                                               : std::numeric_limits<float>::infinity();
    }
    const int best = TrayLayout::FirstSmallest(HolderDistances);
    return best >= 0 ? Holders[static_cast<std::size_t>(best)].Get() : nullptr;
}

void Deck::Hold(Piece* piece) {
    if (piece == nullptr) return;
    if (DeckHolder* holder = FindClosestHolder(piece->transform()->position())) holder->Hold(piece);
}

int Deck::FindLastDeckHolderWithPiece() const {
    return TrayLayout::FirstEmptyOrLast(static_cast<int>(Holders.size()), [this](int i) {
        const DeckHolder* holder = Holders[static_cast<std::size_t>(i)].Get();
        return holder != nullptr && holder->Piece;
    });
}

void Deck::KeepInView(int index) {
    if (index < 0 || index >= static_cast<int>(Holders.size()) || !Holders[static_cast<std::size_t>(index)] ||
        !Content)
        return;
    const float slotX = Holders[static_cast<std::size_t>(index)]->transform()->position().x;
    // The row's left end at rest, and the slot left of the marker, where the last piece rests
    // when the row is scrolled to its end.
    const float left = transform()->position().x + StartingPoint;
    const float right = MostRightHolderPosition.x - PieceSize;
    const float offset = TrayScroll::OffsetToShow(ContentOffset(), slotX, left, right);
    if (offset == ContentOffset()) return;
    Scroll.ScrollVelocity = Engine::Vector3::Zero();
    _KeepInView.Kill(false);
    _KeepInView = Engine::Tweens::LocalMoveX(Content.Get(), offset, KeepInViewTime);
}

void Deck::GiveControl(Engine::Vector2 screenPosition) {
    Scroll.GiveControl(ScreenToWorld(screenPosition).x, ContentOffset());
}

void Deck::Move(Engine::Vector3 direction) {
    const int last = FindLastDeckHolderWithPiece();
    if (last < 0 || !Holders[static_cast<std::size_t>(last)]) return;
    const float limit = Holders[static_cast<std::size_t>(last)]->transform()->localPosition().x - 3.0f;
    const TrayScroll::ButtonStep step =
        TrayScroll::Move(ContentOffset(), direction.x, Engine::Time::deltaTime(), limit);
    SetContentOffset(step.Offset);
    if (step.Cancel) CancelButtonInput.Raise();
}

void Deck::DestroyHolders() {
    for (const Engine::Ref<DeckHolder>& holder : Holders)
        if (holder) Engine::Object::DestroyImmediate(holder->gameObject());
    Holders.clear();
    HolderDistances.clear();
}

void Deck::ShowDeck(bool instant) {
    if (!SpriteGroup) return;
    // Sprites seen before keep the look they were collected with: the tray is usually shown
    // while faded out, and collecting that would make the fade in end at 0.
    std::unordered_map<const Engine::SpriteRenderer*, Engine::Color> known;
    for (std::size_t i = 0; i < SpriteGroup->Pack().size() && i < SpriteGroup->DefaultColor.size(); ++i)
        if (const Engine::SpriteRenderer* sprite = SpriteGroup->Pack()[i].Get())
            known.emplace(sprite, SpriteGroup->DefaultColor[i]);
    SpriteGroup->Initialize();
    for (std::size_t i = 0; i < SpriteGroup->Pack().size(); ++i) {
        auto it = known.find(SpriteGroup->Pack()[i].Get());
        if (it != known.end()) SpriteGroup->DefaultColor[i] = it->second;
    }
    SpriteGroup->DOFade(1.0f, FadeTime, instant);
}

void Deck::HideDeck() {
    if (SpriteGroup) SpriteGroup->DOFade(0.0f, FadeTime, false);
}

void Deck::FadeIn() {
    if (SpriteGroup) SpriteGroup->DOFade(1.0f, FadeTime, false);
}

bool Deck::SelectorHoldsPiece() const {
    return SelectorLink::HoldsPiece(Selecter.Get());
}

bool Deck::OwnsPoint(Engine::Vector2 world) const {
    const Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(world, {0.0f, 0.0f}, 100.0f);
    if (!hit) return false;
    const Engine::GameObject* go = hit.transform->gameObject();
    const bool onDeck = go->CompareTag("Deck") && go == gameObject();
    // The tray may sit under any parent, so a slot is known by its place below this deck.
    const bool onSlot = go->CompareTag("DeckHolder") && hit.transform->IsChildOf(transform());
    if (!onDeck && !onSlot) return false;
    // A probe ranks the tray by the top draw order of everything below it, so it can win over a
    // tray piece drawn lower than another; a press on a piece is still the selector's.
    for (const Engine::Ref<DeckHolder>& holder : Holders) {
        if (!holder || !holder->Piece) continue;
        Piece* piece = holder->Piece.Get();
        if (Engine::BoxCollider2D* collider = piece->BoxCollider2D();
            collider != nullptr && collider->OverlapPoint(world))
            return false;
    }
    return true;
}

void Deck::Update() {
    if (Lock) return;
    PointerInput();
    SnapBack();
}

void Deck::PointerInput() {
    using Engine::Pointer;
    const Engine::Vector3 world = ScreenToWorld(Pointer::position());
    switch (Pointer::phase()) {
    case Engine::PointerPhase::Pressed:
        if (OwnsPoint(world)) Scroll.BeginDrag(world.x, ContentOffset());
        break;
    case Engine::PointerPhase::Held:
        // A finger drags on the frames it moves, a held button on every frame.
        if ((Pointer::moved() || !Pointer::IsTouch()) && Scroll.DeckInput && !SelectorHoldsPiece())
            DragContent(world.x);
        break;
    case Engine::PointerPhase::Released:
        // Only a lifted finger flings the strip on; a mouse lets go where it is.
        if (Pointer::IsTouch())
            Scroll.EndDrag(Pointer::delta().x, Engine::Time::deltaTime());
        else
            Scroll.CancelDrag();
        break;
    case Engine::PointerPhase::Canceled:
        // A touch taken by the system ends the drag like a lift, without a fling; left standing,
        // the next finger anywhere on screen would drag the strip and it would never spring back.
        Scroll.CancelDrag();
        break;
    case Engine::PointerPhase::None:
        break;
    }
}

void Deck::SnapBack() {
    if (Scroll.DeckInput) return;
    const float dt = Engine::Time::deltaTime();
    if (Scroll.Flinging() && !SelectorHoldsPiece()) SetContentOffset(Scroll.Fling(ContentOffset(), dt));
    if (Holders.empty() || !Content) return;
    const int last = FindLastDeckHolderWithPiece();
    const DeckHolder* firstEmpty = Holders[static_cast<std::size_t>(last)].Get();
    if (firstEmpty == nullptr) return;
    const float offset = ContentOffset();
    const float restX = firstEmpty->transform()->position().x - offset;
    const float settled = TrayScroll::SnapBack(offset, dt, restX, MostRightHolderPosition.x);
    const float step = Engine::Mathf::Clamp01(3.0f * dt);
    const Engine::Vector3 p = Content->localPosition();
    Content->SetLocalPosition({settled, p.y + (0.0f - p.y) * step, p.z + (0.0f - p.z) * step});
}

} // namespace Varnet::Gameplay
