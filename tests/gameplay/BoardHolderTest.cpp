/*
 * Exercises a single board cell: how it builds its highlight, takes a piece in, shows and clears a
 * reservation, and lets go of a piece that was lifted. Each test lays out a small grid with Build,
 * fetches cells with H and pieces with P by index, then calls the cell directly or raises an
 * event. Frames steps the scene on, so the checks before and after it separate what must happen at
 * once from what a tween or the next frame does.
 */
#include "gameplay/board/BoardHolder.h"

#include "gameplay/BoardTestScene.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using Varnet::Gameplay::BoardHolder;
using Varnet::Gameplay::Piece;

namespace {

class BoardHolderTest : public Testing::BoardTestScene {};

constexpr Engine::Color Grey{0.5f, 0.5f, 0.5f, 0.5f};

} // namespace

TEST_F(BoardHolderTest, InitializeAddsOneEmptyHighlightAboveTheCell) {
    Build(2, 2);
    BoardHolder* holder = H(3);
    EXPECT_EQ(holder->Board.Get(), TheBoard);
    ASSERT_TRUE(holder->MainSprite);
    EXPECT_EQ(holder->MainSprite->gameObject()->name(), "Sprite");
    ASSERT_TRUE(holder->HighlightSprite);
    Engine::Transform* highlight = holder->HighlightSprite->transform();
    EXPECT_EQ(highlight->gameObject()->name(), "SpriteRendererGO");
    EXPECT_EQ(highlight->parent(), holder->transform());
    EXPECT_EQ(highlight->localPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(highlight->localScale(), Engine::Vector3::One());
    EXPECT_EQ(holder->HighlightSprite->sortingOrder(), 55);
    EXPECT_EQ(holder->HighlightSprite->sprite(), nullptr);

    const int children = holder->transform()->childCount();
    // A second call must find the highlight already there: another child would raise the count,
    // and MainSprite must still be the cell's own sprite, not the highlight child.
    holder->Initialize();
    EXPECT_EQ(holder->transform()->childCount(), children);
    EXPECT_EQ(holder->MainSprite->gameObject()->name(), "Sprite");
}

TEST_F(BoardHolderTest, HoldParentsThePieceAndTweensItHomeInAFifthOfASecond) {
    Build(2, 2);
    Piece* piece = P(0);
    // Unparented, shifted and shrunk first, so Hold has a parent, an offset and a scale to put
    // right.
    piece->transform()->SetParent(nullptr, true);
    piece->transform()->SetPosition(CellPos(3) + Engine::Vector3(2.0f, 1.0f, 0.0f));
    piece->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    H(3)->Hold(piece);
    EXPECT_EQ(piece->transform()->parent(), H(3)->transform());
    EXPECT_EQ(piece->Holder(), H(3));
    EXPECT_EQ(H(3)->Piece.Get(), piece);
    // At 60 frames a second this is 0.1 s, so the piece must still be on its way; seven more
    // frames make about 0.217 s, just past the tween's 0.2 s.
    Frames(6);
    EXPECT_GT(piece->transform()->localPosition().x, 0.01f);
    EXPECT_LT(piece->transform()->localScale().x, 0.99f);
    Frames(7);
    EXPECT_EQ(piece->transform()->localPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(piece->transform()->localScale(), Engine::Vector3::One());
}

TEST_F(BoardHolderTest, ReserveHighlightsOnlyAnEmptyCellWithTheDraggedLook) {
    Build(2, 2);
    Engine::SpriteRenderer* look = P(1)->MainSprite.Get();
    // A scale other than one tells a copied scale from the highlight's default.
    look->transform()->SetLocalScale({0.9f, 0.9f, 1.0f});
    BoardHolder* empty = H(2);
    empty->OnReserve(look);
    EXPECT_TRUE(empty->Reservered);
    EXPECT_EQ(empty->HighlightSprite->sprite(), look->sprite());
    EXPECT_EQ(empty->HighlightSprite->color(), Grey);
    EXPECT_FLOAT_EQ(empty->HighlightSprite->transform()->eulerZ(), look->transform()->eulerZ());
    EXPECT_EQ(empty->HighlightSprite->transform()->localScale(), look->transform()->localScale());

    Place(0, 3);
    H(3)->OnReserve(look);
    EXPECT_FALSE(H(3)->Reservered);
    EXPECT_EQ(H(3)->HighlightSprite->sprite(), nullptr);
}

TEST_F(BoardHolderTest, OffReserveDropsTheImageAndFadesTheHighlightOut) {
    Build(2, 2);
    BoardHolder* holder = H(2);
    holder->OnReserve(P(1)->MainSprite.Get());
    holder->OffReserve();
    EXPECT_FALSE(holder->Reservered);
    EXPECT_EQ(holder->HighlightSprite->sprite(), nullptr);
    // The image goes at once but the colour fades: some alpha is left after 0.1 s and none after
    // 16 frames, about 0.27 s.
    Frames(6);
    EXPECT_GT(holder->HighlightSprite->color().a, 0.0f);
    Frames(10);
    EXPECT_EQ(holder->HighlightSprite->color(), Engine::Color::Clear());
    // A highlight shown again at once is not dimmed by the fade of the last clearing.
    holder->OnReserve(P(1)->MainSprite.Get());
    holder->OffReserve();
    holder->OnReserve(P(1)->MainSprite.Get());
    Frames(3);
    EXPECT_EQ(holder->HighlightSprite->color(), Grey);
}

TEST_F(BoardHolderTest, EveryCellClearsItsHighlightWhenAPieceIsDropped) {
    Build(2, 2);
    H(0)->OnReserve(P(1)->MainSprite.Get());
    H(2)->OnReserve(P(1)->MainSprite.Get());
    Varnet::Gameplay::Selector::OnPieceDropped.Raise();
    EXPECT_FALSE(H(0)->Reservered);
    EXPECT_FALSE(H(2)->Reservered);
}

TEST_F(BoardHolderTest, ACellForgetsAPieceThatHasBeenPickedUpOnItsNextFrame) {
    Build(2, 2);
    Place(1, 1);
    Pick(P(1));
    EXPECT_EQ(H(1)->Piece.Get(), P(1)); // not before its own frame
    // Until this frame runs, the cell's Piece still names the lifted piece, so code reading it
    // right after a pick sees the old occupant.
    Frames(1);
    EXPECT_FALSE(H(1)->Piece);
    // A piece that stays is kept.
    Place(2, 2);
    Frames(3);
    EXPECT_EQ(H(2)->Piece.Get(), P(2));
}
