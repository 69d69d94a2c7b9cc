#include "gameplay/board/BoardScreenSize.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/deck/TrayLayout.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/CameraFit.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Varnet::Gameplay::Deck;

// What a tray and a board look like on a screen: measured so that a level turned mid-play can be
// held against one started at that size.
struct Layout {
    float OrthographicSize = 0.0f;
    float PieceSize = 0.0f;
    float WorldScreenWidth = 0.0f;
    float DeckY = 0.0f;
    float BoardScale = 0.0f;
    float MaskWidth = 0.0f;
};

Layout Measure() {
    Layout out;
    out.OrthographicSize = Engine::Camera::main()->orthographicSize();
    const auto* deck = Engine::FindObjectOfType<Deck>();
    out.PieceSize = deck->PieceSize;
    out.WorldScreenWidth = deck->WorldScreenWidth;
    out.DeckY = deck->transform()->position().y;
    out.BoardScale =
        Engine::FindObjectOfType<Varnet::Gameplay::BoardScreenSize>()->transform()->localScale().x;
    if (Engine::Transform* mask = deck->transform()->Find("Frame/Mask")) out.MaskWidth = mask->localScale().x;
    return out;
}

void ExpectSame(const Layout& a, const Layout& b) {
    EXPECT_NEAR(a.OrthographicSize, b.OrthographicSize, 1e-4f);
    EXPECT_NEAR(a.PieceSize, b.PieceSize, 1e-4f);
    EXPECT_NEAR(a.WorldScreenWidth, b.WorldScreenWidth, 1e-4f);
    EXPECT_NEAR(a.DeckY, b.DeckY, 1e-3f);
    EXPECT_NEAR(a.BoardScale, b.BoardScale, 1e-4f);
    EXPECT_NEAR(a.MaskWidth, b.MaskWidth, 1e-4f);
}

class ScreenTurnTest : public Testing::GameSceneFixture {
public:
    // The layout of a level started at this size, as a reference.
    Layout StartedAt(int width, int height) {
        PrepareProcess(7, width, height);
        LoadGame();
        Frames(4 * 60);
        return Measure();
    }
};

// A phone turned in the middle of a level lays the board and the tray out as a level started in
// the new orientation would, with every dealt piece still in its slot; turning back restores the
// first layout.
TEST_F(ScreenTurnTest, ALevelTurnedMidPlayIsLaidOutAsIfStartedThatWay) {
    const Layout landscape = StartedAt(1920, 1080);
    const Layout portrait = StartedAt(1080, 1920);
    ASSERT_GT(std::fabs(landscape.PieceSize - portrait.PieceSize), 1e-3f) << "the two layouts must differ";

    const auto* deck = Engine::FindObjectOfType<Deck>();
    const std::size_t slots = deck->Holders.size();
    ASSERT_GT(slots, 2u);
    Engine::Screen::SetSize(1920, 1080);
    Frames(2);
    ExpectSame(Measure(), landscape);
    ASSERT_EQ(deck->Holders.size(), slots);
    for (std::size_t i = 0; i < slots; ++i) {
        const auto* holder = deck->Holders[i].Get();
        ASSERT_NE(holder, nullptr);
        EXPECT_NEAR(
            holder->transform()->localPosition().x,
            Varnet::Gameplay::TrayLayout::SlotX(deck->StartingPoint, deck->PieceSize, static_cast<int>(i)),
            1e-4f);
        if (holder->Piece) {
            EXPECT_TRUE(holder->Piece->transform()->IsChildOf(holder->transform()));
        }
    }

    Engine::Screen::SetSize(1080, 1920);
    Frames(2);
    ExpectSame(Measure(), portrait);
}

} // namespace
