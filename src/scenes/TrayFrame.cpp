#include "scenes/TrayFrame.h"

#include "gameplay/deck/Deck.h"
#include "gameplay/deck/TrayLayout.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "utils/ScreenSize.h"

#include <algorithm>

namespace Varnet::Scenes {

namespace {

constexpr float SlotSide = 1.6f; // a slot's width at scale 1

template <typename T> T* On(Engine::Transform* parent, const char* name) {
    Engine::Transform* child = parent->Find(name);
    return child != nullptr ? child->gameObject()->GetComponent<T>() : nullptr;
}

} // namespace

void TrayFrame::OnEnable() {
    _Relaid = Gameplay::Deck::Relaid.Subscribe([this] { Layout(); });
}

void TrayFrame::OnDisable() {
    _Relaid.Reset();
}

void TrayFrame::Layout() {
    Engine::Transform* frame = transform();
    Engine::Transform* deckTransform = frame->parent();
    const Gameplay::Deck* deck =
        deckTransform != nullptr ? deckTransform->gameObject()->GetComponent<Gameplay::Deck>() : nullptr;
    if (deck == nullptr || deck->Height <= 0.0f || deck->PieceSize <= 0.0f) {
        Engine::Debug::LogWarning(Engine::Debug::FormatTyped(
            TypeName(), "no sized deck above it; the tray keeps its built layout"));
        return;
    }
    const float deckScaleY = deckTransform->localScale().y;
    frame->SetLocalScale({1.0f, 1.0f / deckScaleY, 1.0f});

    // The strip is symmetric around the screen's centre and just holds the first slot. A
    // landscape view has room to spare beside it: there the strip ends at the last slot that
    // shows whole (no piece cut at its edge), and the background and the arrows hug the strip
    // instead of spanning the screen.
    const float slot = SlotSide * deck->PieceSize;
    const float pad = Padding * deck->PieceSize;
    const float halfScreen = deck->WorldScreenWidth * 0.5f;
    const float left = deck->StartingPoint - slot * 0.5f - pad;
    float right = -left;
    const bool landscape = deck->WorldScreenWidth > Utils::ScreenSize::GetScreenToWorldHeight();
    if (landscape) {
        const int whole = std::max(1, Gameplay::TrayLayout::WholeSlots(deck->StartingPoint, deck->PieceSize));
        right =
            Gameplay::TrayLayout::SlotX(deck->StartingPoint, deck->PieceSize, whole - 1) + slot * 0.5f + pad;
    }
    const float stripWidth = right - left;
    const float stripCentre = 0.5f * (left + right);
    const float stripHeight = slot + 2.0f * pad;
    // The arrows' room beside the strip: the margins to the screen's edges, or on a landscape
    // view one slot's width.
    const float margin = std::max(landscape ? std::min(halfScreen + left, slot) : halfScreen - right, 0.0f);

    if (auto* mask = On<Engine::SpriteMask>(frame, "Mask")) {
        const Engine::Vector2 size = mask->sprite() ? mask->sprite()->size() : Engine::Vector2(1.0f, 1.0f);
        mask->transform()->SetLocalScale({stripWidth / size.x, stripHeight / size.y, 1.0f});
        if (landscape) mask->transform()->SetLocalPosition({stripCentre, 0.0f, 0.0f});
    }
    if (auto* collider = deckTransform->gameObject()->GetComponent<Engine::BoxCollider2D>())
        collider->SetSize({2.0f * std::max(right, -left), stripHeight / deckScaleY});
    if (auto* background = On<Engine::SpriteRenderer>(frame, "Background")) {
        if (landscape) {
            background->SetSize({stripWidth + 2.0f * margin, stripHeight + pad});
            background->transform()->SetLocalPosition({stripCentre, 0.0f, 0.0f});
        } else {
            background->SetSize({2.0f * halfScreen - pad, stripHeight + pad});
        }
    }

    // The arrows take the room beside the strip; their touch areas fill it and reach above and
    // below the strip, since it is narrow.
    const float icon = std::min(margin * 0.9f, stripHeight * 0.5f);
    for (const char* name : {"Left Arrow", "Right Arrow"}) {
        auto* sprite = On<Engine::SpriteRenderer>(frame, name);
        if (sprite == nullptr) continue;
        const bool isLeft = name[0] == 'L';
        const float art = sprite->sprite() ? std::max(sprite->sprite()->size().x, 0.01f) : 1.0f;
        const float scale = std::max(icon, 0.01f) / art;
        Engine::Transform* t = sprite->transform();
        t->SetLocalPosition({isLeft ? left - margin * 0.5f : right + margin * 0.5f, 0.0f, 0.0f});
        t->SetLocalScale({scale, scale, 1.0f});
        if (auto* collider = sprite->gameObject()->GetComponent<Engine::BoxCollider2D>())
            collider->SetSize({margin / scale, stripHeight * 1.6f / scale});
    }
}

} // namespace Varnet::Scenes
