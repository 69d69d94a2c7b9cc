/*
 * Builds the deck tray out of game objects and supplies the template for its slots. BuildTray
 * registers BuildSlot under SlotPath, then creates the arrow reader if needed, the deck with its
 * content strip and frame and, given a canvas, two marker rects that it hands to the deck. The
 * objects are created inside one BuildScope, so links set after AddComponent are in place before
 * the components wake. Sprites go through LoadSprite, so missing art does not stop the build.
 */
#include "scenes/DeckTemplates.h"

#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckButton.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/deck/DeckUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/RectTransform.h"
#include "scenes/PieceTemplates.h"
#include "scenes/TrayFrame.h"
#include "utils/SpriteGroup.h"

namespace Varnet::Scenes {

namespace {

// The art when it is there; otherwise a flat stand-in of the art's size, named after the path,
// so the tray keeps its shape and says what it wants.
std::shared_ptr<const Engine::Sprite> LoadSprite(const std::string& path, float worldSize) {
    if (auto sprite = Engine::Resources::Load<Engine::Sprite>(path)) return sprite;
    const float side = worldSize * Engine::Sprite::DefaultPixelsPerUnit;
    return Engine::Sprite::Create(nullptr, Engine::Rect(0.0f, 0.0f, side, side), {0.5f, 0.5f},
                                  Engine::Sprite::DefaultPixelsPerUnit, {}, path);
}

// A null parent leaves the new object at the scene's root, which is how a tray without a parent
// gets built.
Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Slots are 1.6 units across at scale 1, as the slot art is.
constexpr float SlotSide = 1.6f;

Engine::GameObject* BuildSlot() {
    Engine::GameObject* slot = Engine::GameObject::Create("Deck Holder");
    slot->SetTag("DeckHolder");
    slot->SetLayer(PieceTemplates::HolderLayer);
    // Sized from SlotSide rather than from the sprite, so the touch area stays the same whichever
    // art was loaded.
    slot->AddComponent<Engine::BoxCollider2D>()->SetSize({SlotSide, SlotSide});
    auto* sprite = slot->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSprite(LoadSprite(DeckTemplates::SlotSprite, SlotSide));
    // The plate has order 40, slots 45 and arrows 70, so slots draw over the plate and under the
    // arrows.
    sprite->SetSortingOrder(DeckTemplates::SlotOrder);
    sprite->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleInsideMask);
    slot->AddComponent<Gameplay::DeckHolder>();
    return slot;
}

Gameplay::DeckButton* BuildArrow(Engine::GameObject* frame, const std::string& name, const char* spritePath,
                                 Gameplay::DeckButtonPosition position) {
    Engine::GameObject* arrow = Child(frame, name);
    arrow->SetTag("DeckButton");
    arrow->SetLayer(DeckTemplates::ButtonLayer);
    auto* sprite = arrow->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSprite(LoadSprite(spritePath, 1.28f));
    sprite->SetSortingOrder(DeckTemplates::ButtonOrder);
    // A soft ink at the resting alpha the button returns to after each press.
    sprite->SetColor(Engine::Color(0.30f, 0.32f, 0.38f, 0.5f));
    arrow->AddComponent<Engine::BoxCollider2D>();
    auto* button = arrow->AddComponent<Gameplay::DeckButton>();
    button->ButtonPosition = position;
    return button;
}

// The rect has zero size because only its place matters: position is an offset in canvas units
// from the anchor.
Engine::RectTransform* Marker(Engine::Canvas* canvas, const std::string& name, Engine::Vector2 anchor,
                              Engine::Vector2 position) {
    Engine::GameObject* go = Child(canvas->gameObject(), name);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetPointAnchor(anchor, {0.0f, 0.0f}, position);
    return rect;
}

} // namespace

void DeckTemplates::Register() {
    Engine::Prefabs::Register(SlotPath, BuildSlot);
}

// With no active scene it returns null before registering or creating anything.
Gameplay::Deck* DeckTemplates::BuildTray(Engine::Transform* parent, Engine::Canvas* canvas,
                                         TrayOptions options) {
    Engine::Scene* scene = Engine::Scene::Active();
    if (scene == nullptr) return nullptr;
    Register();
    // Everything wakes together, so the deck sees its markers and children in Awake.
    Engine::Scene::BuildScope scope(*scene);
    Engine::GameObject* root = parent != nullptr ? parent->gameObject() : nullptr;

    // Before the deck in scene order: a press on an arrow locks the tray before it reads the press.
    if (Engine::FindObjectOfType<Gameplay::DeckUI>(true) == nullptr) {
        auto* ui = Child(root, "Deck UI")->AddComponent<Gameplay::DeckUI>();
        // Must name the layer BuildArrow puts the arrows on, or their presses would be filtered
        // out.
        ui->LayerMask = Engine::LayerMask::Of({ButtonLayer});
    }

    Engine::GameObject* deckObject = Child(root, "Deck");
    deckObject->SetTag("Deck");
    deckObject->SetLayer(PieceTemplates::HolderLayer);
    deckObject->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    deckObject->AddComponent<Engine::BoxCollider2D>();
    auto* deck = deckObject->AddComponent<Gameplay::Deck>();
    deckObject->AddComponent<Utils::SpriteGroup>();
    deck->Content = Child(deckObject, "Content")->transform();

    Engine::GameObject* frame = Child(deckObject, "Frame");
    auto* background = Child(frame, "Background")->AddComponent<Engine::SpriteRenderer>();
    background->SetSprite(LoadSprite(BackgroundSprite, 1.0f));
    background->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    background->SetSortingOrder(BackgroundOrder);
    Child(frame, "Mask")->AddComponent<Engine::SpriteMask>()->SetSprite(LoadSprite(MaskSprite, 1.0f));
    BuildArrow(frame, "Left Arrow", LeftArrowSprite, Gameplay::DeckButtonPosition::Left);
    BuildArrow(frame, "Right Arrow", RightArrowSprite, Gameplay::DeckButtonPosition::Right);
    // Added once the background, mask and both arrows are children of the frame, since these are
    // what it lays out.
    frame->AddComponent<TrayFrame>();

    // Without a canvas these three fields keep whatever Deck starts them with.
    if (canvas != nullptr) {
        deck->MainCanvas = canvas;
        deck->DeckReference = Marker(canvas, "Deck Reference", {0.5f, 0.0f}, {0.0f, options.ReferenceY});
        // Both markers share one height. With the default options on a 1080 wide canvas, this one
        // sits at x = 1080 - 118 = 962 and the deck's at x = 540, each 260 above the bottom edge.
        deck->MostRightHolderReference = Marker(canvas, "Most Right Holder Reference", {1.0f, 0.0f},
                                                {-options.RightMarkerInset, options.ReferenceY});
    }
    return deck;
}

} // namespace Varnet::Scenes
