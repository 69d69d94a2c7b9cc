/*
 * Checks what DeckTemplates builds: the slot prefab, and the tray with its strip, mask, arrows and
 * button reader. The first tests read tags, layers and components; the later ones compare
 * world-space boxes and positions, so they hold for the final layout and not just for local
 * values. Most use the tray from the fixture's SetUp, while the screen size test builds a tray of
 * its own for each size.
 */
#include "DeckFixture.h"

#include "gameplay/deck/DeckButton.h"
#include "gameplay/deck/DeckUI.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteMask.h"
#include "platform/ui/Canvas.h"
#include "utils/SpriteGroup.h"

#include <gtest/gtest.h>

using namespace DeckTests;
using Varnet::Gameplay::DeckButton;
using Varnet::Gameplay::DeckButtonPosition;
using Varnet::Gameplay::DeckHolder;
using Varnet::Gameplay::DeckUI;
using Varnet::Scenes::DeckTemplates;

namespace {

class DeckTemplatesTest : public DeckFixture {};

// World box of a collider without rotation.
Engine::Rect WorldBox(const Engine::BoxCollider2D& collider) {
    // Size and offset are local to the collider, so both are scaled by lossyScale, which includes
    // the parents. The result starts at the lower left corner: centre 2, scale 2, size 1 and
    // offset 0.5 give a width of 2 and a left edge of 2 + 1 - 1 = 2. The scale has to be positive,
    // or the width turns negative.
    const Engine::Transform* t = collider.transform();
    const Engine::Vector3 scale = t->lossyScale();
    const Engine::Vector3 centre = t->position();
    const float w = collider.size().x * scale.x, h = collider.size().y * scale.y;
    return {centre.x + collider.offset().x * scale.x - w * 0.5f,
            centre.y + collider.offset().y * scale.y - h * 0.5f, w, h};
}

} // namespace

TEST_F(DeckTemplatesTest, TheSlotTemplateIsATaggedHolderWithTheSlotArt) {
    Engine::GameObject* slot = Engine::Prefabs::Instantiate(DeckTemplates::SlotPath);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->CompareTag("DeckHolder"));
    EXPECT_EQ(slot->layer(), Varnet::Scenes::PieceTemplates::HolderLayer);
    EXPECT_NE(slot->GetComponent<DeckHolder>(), nullptr);
    const auto* collider = slot->GetComponent<Engine::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    const auto* sprite = slot->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->sprite(), nullptr);
    EXPECT_EQ(sprite->sprite()->name(), "Sprites/Deck Slot");
    // Slots are drawn only where the tray's mask is, so the ones scrolled out of the strip
    // disappear.
    EXPECT_EQ(sprite->maskInteraction(), Engine::SpriteMaskInteraction::VisibleInsideMask);
    // The area that reacts to physics queries is then the same as the slot that is drawn.
    EXPECT_EQ(collider->size(), sprite->sprite()->size());
}

TEST_F(DeckTemplatesTest, TheTrayHasItsTaggedPartsOnTheirLayers) {
    EXPECT_TRUE(TheDeck->gameObject()->CompareTag("Deck"));
    EXPECT_EQ(TheDeck->gameObject()->layer(), Varnet::Scenes::PieceTemplates::HolderLayer);
    EXPECT_NE(TheDeck->gameObject()->GetComponent<Engine::BoxCollider2D>(), nullptr);
    EXPECT_NE(TheDeck->gameObject()->GetComponent<Varnet::Utils::SpriteGroup>(), nullptr);
    EXPECT_EQ(TheDeck->Content.Get(), TrayPart("Content"));
    EXPECT_NE(TrayPart("Frame/Mask")->gameObject()->GetComponent<Engine::SpriteMask>(), nullptr);

    struct ArrowCase {
        const char* Name;
        DeckButtonPosition Position;
        // Sign of the half the arrow belongs to: multiplied by its x, it makes the check below a
        // plain "greater than zero" for both arrows.
        float Side;
    };
    for (const ArrowCase& c : {ArrowCase{"Left Arrow", DeckButtonPosition::Left, -1.0f},
                               ArrowCase{"Right Arrow", DeckButtonPosition::Right, 1.0f}}) {
        Engine::GameObject* arrow = TrayPart(std::string("Frame/") + c.Name)->gameObject();
        EXPECT_TRUE(arrow->CompareTag("DeckButton")) << c.Name;
        EXPECT_EQ(arrow->layer(), DeckTemplates::ButtonLayer) << c.Name;
        auto* button = arrow->GetComponent<DeckButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->ButtonPosition, c.Position);
        EXPECT_GT(arrow->transform()->position().x * c.Side, 0.0f) << c.Name;
    }
    DeckUI* ui = Engine::FindObjectOfType<DeckUI>();
    ASSERT_NE(ui, nullptr);
    // The reader's mask holds the arrows' layer alone, so slots and tray, which are on
    // HolderLayer, cannot take a press meant for an arrow.
    EXPECT_EQ(ui->LayerMask, Engine::LayerMask::Of({DeckTemplates::ButtonLayer}));

    // A second tray shares the scene's one button reader.
    Varnet::Scenes::DeckTemplates::BuildTray(nullptr);
    EXPECT_EQ(Engine::FindObjectsOfType<DeckUI>().size(), 1u);
}

TEST_F(DeckTemplatesTest, TheStripHoldsTheFirstSlotAndTheArrowsSitBesideItOnScreen) {
    // The slots are built at level start, and Slot(0) below needs them.
    StartLevel(6);
    const Engine::Rect strip =
        TrayPart("Frame/Mask")->gameObject()->GetComponent<Engine::SpriteMask>()->bounds();
    // The tray's collider must cover the same width and height as the visible strip, so that a
    // drag can start anywhere along it.
    const Engine::Rect deck = WorldBox(*TheDeck->gameObject()->GetComponent<Engine::BoxCollider2D>());
    EXPECT_NEAR(deck.x, strip.x, 1e-4f);
    EXPECT_NEAR(deck.width, strip.width, 1e-4f);
    EXPECT_NEAR(deck.height, strip.height, 1e-4f);
    const Engine::Rect first = Slot(0)->gameObject()->GetComponent<Engine::SpriteRenderer>()->bounds();
    // The first slot lies inside the strip on its left, upper and lower sides, so the mask cuts
    // nothing off it at rest.
    EXPECT_LT(strip.x, first.x);
    EXPECT_GT(strip.y + strip.height, first.y + first.height);
    EXPECT_LT(strip.y, first.y);

    // The camera is centred on x = 0, so the visible range is [-half, half]: 2.8125 to each side
    // for a width of 5.625.
    const float half = TheDeck->WorldScreenWidth * 0.5f;
    for (const char* name : {"Frame/Left Arrow", "Frame/Right Arrow"}) {
        const Engine::Rect arrow =
            WorldBox(*TrayPart(name)->gameObject()->GetComponent<Engine::BoxCollider2D>());
        EXPECT_GE(arrow.x, -half - 1e-4f) << name;
        EXPECT_LE(arrow.x + arrow.width, half + 1e-4f) << name;
        // Beside the strip, never over it: a press on a tray piece must not hold an arrow.
        EXPECT_TRUE(arrow.x + arrow.width <= strip.x + 1e-4f || arrow.x >= strip.x + strip.width - 1e-4f)
            << name;
        const Engine::Rect icon =
            TrayPart(name)->gameObject()->GetComponent<Engine::SpriteRenderer>()->bounds();
        EXPECT_NEAR(icon.width, icon.height, 1e-4f) << name << " is not squashed";
    }
}

TEST_F(DeckTemplatesTest, TheMarkersPlaceTheTrayAndTheRowsEndAlikeOnEveryScreenSize) {
    struct Case {
        int Width, Height;
        float ScaleFactor;
    };
    // Each factor is the width divided by 1080, as in 1440 / 1080 = 4 / 3. All three sizes are
    // 9:16, so the world width stays 5.625 and one set of expected positions fits them all.
    const Case cases[] = {{1080, 1920, 1.0f}, {540, 960, 0.5f}, {1440, 2560, 4.0f / 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        // The size is set before the canvas and tray are made, because the marker position is read
        // right after the build. TearDown restores 1080 x 1920.
        Engine::Screen::SetSize(c.Width, c.Height);
        auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
        canvas->SetScaleFactor(c.ScaleFactor);
        Varnet::Scenes::TrayOptions options;
        options.ReferenceY = 260.0f;
        options.RightMarkerInset = 118.0f;
        Varnet::Gameplay::Deck* deck = DeckTemplates::BuildTray(nullptr, canvas, options);
        // 118 reference units from the right edge and 260 above the bottom, in world units.
        const float unitsPerReference = 10.0f / 1920.0f;
        // 118 * 10 / 1920 is about 0.6146, so the marker lies at 2.8125 - 0.6146 = 2.1979 on each
        // screen.
        EXPECT_NEAR(deck->MostRightHolderPosition.x, 5.625f * 0.5f - 118.0f * unitsPerReference, 1e-3f);
        EXPECT_EQ(deck->MostRightHolderPosition.z, 0.0f);
        // Called directly on this deck, so the fixture's own tray is not started along with it.
        // The height is checked only afterwards: -5 + 260 * 10 / 1920 is about -3.6458.
        deck->LevelStart(1);
        EXPECT_NEAR(deck->transform()->position().y, -5.0f + 260.0f * unitsPerReference, 1e-3f);
        EXPECT_EQ(deck->transform()->position().x, 0.0f);
        EXPECT_EQ(deck->transform()->position().z, 1.0f);
        // Both go before the next size, which makes its own canvas and tray.
        Engine::Object::DestroyImmediate(deck->gameObject());
        Engine::Object::DestroyImmediate(canvas->gameObject());
    }
}
