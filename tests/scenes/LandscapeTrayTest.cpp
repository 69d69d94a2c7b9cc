/*
 * Runs the game scene in a 1920 by 1080 window for 240 frames and then measures the tray, mostly
 * in world units. SetUp leaves the deck it found in a shared pointer, and both tests read slot
 * positions and the "Frame" children from it. One test compares slots with the edges of the
 * strip's mask; the other compares slot size with the board's cells and the frame with the screen.
 */
#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A desktop browser's window: wider than tall.
class LandscapeTrayTest : public Testing::GameSceneFixture {
public:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The window size has to be set before LoadGame, so the scene is laid out for the wide
        // window from its first frame.
        PrepareProcess(7, 1920, 1080);
        LoadGame();
        Frames(4 * 60);
        _Deck = Engine::FindObjectOfType<Varnet::Gameplay::Deck>();
        ASSERT_NE(_Deck, nullptr);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use _Deck
        // and its slots without checking again.
        ASSERT_FALSE(_Deck->Holders.empty());
    }

protected:
    Varnet::Gameplay::Deck* _Deck = nullptr;
};

TEST_F(LandscapeTrayTest, TheStripShowsOnlyWholeSlots) {
    Engine::Transform* maskTransform = _Deck->transform()->Find("Frame/Mask");
    ASSERT_NE(maskTransform, nullptr);
    const auto* mask = maskTransform->gameObject()->GetComponent<Engine::SpriteMask>();
    ASSERT_NE(mask, nullptr);
    // Local scale times the sprite's own width; with no sprite, the scale alone counts as the
    // width.
    const float width = maskTransform->localScale().x * (mask->sprite() ? mask->sprite()->size().x : 1.0f);
    const float left = maskTransform->position().x - 0.5f * width;
    const float right = maskTransform->position().x + 0.5f * width;
    // A slot is 1.6 piece sizes wide, so at PieceSize 1 a slot centred on x = 3 covers 2.2 to 3.8.
    const float halfSlot = 0.8f * _Deck->PieceSize;
    int shown = 0;
    for (const auto& slot : _Deck->Holders) {
        const float x = slot->transform()->position().x;
        // With a strip from -4 to 4 and PieceSize 1, a slot at 4.8 only touches the edge and is
        // skipped, while one at 4.5 overlaps, reaches 5.3 and fails the check below.
        const bool overlaps = x + halfSlot > left && x - halfSlot < right;
        if (!overlaps) continue;
        ++shown;
        EXPECT_GE(x - halfSlot, left - 1e-3f) << "slot at " << x << " cut by the strip's left edge";
        EXPECT_LE(x + halfSlot, right + 1e-3f) << "slot at " << x << " cut by the strip's right edge";
    }
    // Without a minimum, a strip that showed no slot at all would pass the loop.
    EXPECT_GE(shown, 5);
}

TEST_F(LandscapeTrayTest, TrayPiecesAreNearlyBoardSizedAndTheFrameHugsTheStrip) {
    const auto* board = Engine::FindObjectOfType<Varnet::Gameplay::Board>();
    ASSERT_NE(board, nullptr);
    ASSERT_GE(board->Holders.size(), 2u);
    // Adding the x and y distances gives one cell's spacing whether the first two holders are
    // neighbours in a row or in a column, since the other term is then zero.
    const float pitch = std::fabs(board->Holders[1]->transform()->position().x -
                                  board->Holders[0]->transform()->position().x) +
                        std::fabs(board->Holders[1]->transform()->position().y -
                                  board->Holders[0]->transform()->position().y);
    // For cells 2 units apart the slot must be at least 1.2 wide, which means a PieceSize of 0.75
    // or more.
    EXPECT_GE(1.6f * _Deck->PieceSize, 0.6f * pitch) << "a tray slot against a board cell";

    const Engine::Camera* camera = Engine::Camera::main();
    Engine::Transform* background = _Deck->transform()->Find("Frame/Background");
    ASSERT_NE(background, nullptr);
    const auto* sprite = background->gameObject()->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_LT(sprite->size().x, 0.7f * _Deck->WorldScreenWidth) << "the tray's frame spans the screen";
    const float bgLeft = background->position().x - 0.5f * sprite->size().x;
    const float bgRight = background->position().x + 0.5f * sprite->size().x;
    for (const char* arrow : {"Left Arrow", "Right Arrow"}) {
        Engine::Transform* t = _Deck->transform()->Find(std::string("Frame/") + arrow);
        ASSERT_NE(t, nullptr) << arrow;
        EXPECT_GT(t->position().x, bgLeft) << arrow << " outside its frame";
        EXPECT_LT(t->position().x, bgRight) << arrow << " outside its frame";
        // Being inside the frame doesn't prove an arrow is on screen, so its position is also
        // projected to pixels and held against the 1920 width set in SetUp.
        const float x = camera->WorldToScreenPoint(t->position()).x;
        EXPECT_GT(x, 0.0f) << arrow;
        EXPECT_LT(x, 1920.0f) << arrow;
    }
}

} // namespace
