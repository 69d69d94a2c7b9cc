/*
 * Runs a board through its two ways of starting, a fresh deal and the resuming of a saved state,
 * and through saving it again. A test builds the board and usually a tray, starts the deal or the
 * resume coroutine, then steps frames while an event log collects what the board raises. Progress
 * is read from those events, from the holder each piece ends in and from the static counters of
 * loose pieces. The order is part of what is checked: loose pieces reach the tray before the hint
 * button is announced, and play opens last.
 */
#include "gameplay/board/Board.h"

#include "gameplay/BoardTestScene.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/hints/HintController.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "save/LevelState.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

using Varnet::Gameplay::Board;
using Varnet::Gameplay::BoardHolder;
using Varnet::Gameplay::DeckHolder;
using Varnet::Gameplay::NeighbourType;
using Varnet::Gameplay::Piece;
using Varnet::Save::BoardConfiguration;
using Varnet::Save::GroupConfiguration;
using Varnet::Save::LevelState;

namespace {

class BoardDealTest : public Testing::BoardTestScene {
public:
    // Frames until the condition holds (at most `limit`); the count, or -1.
    int FramesUntil(const std::function<bool()>& condition, int limit = 600) {
        // The condition is tested before each frame, so 0 means it held already.
        for (int i = 0; i < limit; ++i) {
            if (condition()) return i;
            Frames(1);
        }
        // One more look after the last frame, so a change made by that frame still counts.
        return condition() ? limit : -1;
    }

    void Start(Board* board, int id = 1) {
        Varnet::Gameplay::Level level;
        level.ID = id;
        board->Initialize(level);
    }
};

// Pieces 0 (fixed), 1 and 2 linked to each other, and 5 in the wrong cell 4; 3 and 4 in the tray.
LevelState SavedBoard() {
    LevelState state;
    state.LastSortingOrder = 150;
    // A record holds the cell, the piece, its sorting order, whether it is fixed, whether it is
    // placed, and its linked pieces up, right, down and left, with -1 for none. Cell and piece are
    // both small numbers and easily swapped: (4, 5, ...) is piece 5 lying in cell 4.
    state.SetBoardConfigurations({
        BoardConfiguration(0, 0, 60, true, false, GroupConfiguration(-1, -1, -1, -1)),
        BoardConfiguration(1, 1, 90, false, false, GroupConfiguration(-1, 2, -1, -1)),
        BoardConfiguration(2, 2, 90, false, true, GroupConfiguration(-1, -1, -1, 1)),
        BoardConfiguration(4, 5, 70, false, false, GroupConfiguration(-1, -1, -1, -1)),
    });
    return state;
}

} // namespace

TEST_F(BoardDealTest, DealingFliesTheLoosePiecesToTheGatheringPointAndThenIntoTheTray) {
    Testing::BoardEventLog events;
    Board* board = Build(3, 4, {0, 5});
    BuildTray();
    Start(board);
    // The level's solved picture for the hint is copied as the deal begins.
    Engine::GameObject* hint = Engine::GameObject::Find("Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_NE(hint->GetComponent<Varnet::Gameplay::HintController>(), nullptr);
    EXPECT_EQ(hint->transform()->childCount(), 12);

    const int toCount = FramesUntil([&] { return !events.UnfixedPiecesSet.empty(); });
    EXPECT_GE(toCount, 59); // about one second
    EXPECT_LE(toCount, 62);
    // The event carries 1 on a board without loose pieces too, so it doesn't tell how many there
    // are. That number is in the two counters below: 12 cells less the 2 fixed pieces.
    EXPECT_EQ(events.UnfixedPiecesSet, std::vector<int>{1});
    EXPECT_EQ(Varnet::Gameplay::MovesMode::UnfixedPieces, 10);
    EXPECT_EQ(Varnet::Gameplay::ChallengeModeTimerBar::UnfixedPieces, 10);
    // The first flight starts at once, the next one a tenth of a second later, two orders up.
    EXPECT_EQ(P(1)->MainSprite->sortingOrder(), 65);
    // 60 is the order at rest. A flight lifts its piece above that, the first to 65 and the second
    // to 67, so a later piece passes over an earlier one.
    EXPECT_EQ(P(2)->MainSprite->sortingOrder(), 60);
    // A tenth of a second is six frames; the seventh gives the second flight room to begin.
    Frames(7);
    EXPECT_EQ(P(2)->MainSprite->sortingOrder(), 67);

    // Every flight has ended at the gathering point before the pieces are dealt.
    Frames(100);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11}) {
        EXPECT_EQ(P(i)->transform()->position(), Gathering) << i;
        EXPECT_EQ(P(i)->MainSprite->sortingOrder(), 60) << i;
    }
    EXPECT_TRUE(events.CanPlay.empty());

    // The count must be above 0: the button may not have been announced while the pieces were
    // still at the gathering point.
    const int toHint = FramesUntil([&] { return events.ShowHintButton > 0; });
    EXPECT_GT(toHint, 0);
    EXPECT_EQ(events.ShowHintButton, 1);
    // A set, so that its size of ten proves that no two pieces share a slot.
    std::set<DeckHolder*> slots;
    for (int i = 0; i < 12; ++i) {
        if (i == 0 || i == 5) {
            EXPECT_EQ(P(i)->HolderAs<BoardHolder>(), H(i)) << i;
            continue;
        }
        auto* slot = P(i)->HolderAs<DeckHolder>();
        ASSERT_NE(slot, nullptr) << i;
        slots.insert(slot);
        EXPECT_EQ(P(i)->MainSprite->maskInteraction(), Engine::SpriteMaskInteraction::VisibleInsideMask) << i;
    }
    EXPECT_EQ(slots.size(), 10u);
    ASSERT_FALSE(events.PiecesFit.empty());
    // The two fixed pieces out of twelve cells.
    EXPECT_EQ(events.PiecesFit.back(), std::make_pair(2, 12));

    // Play opens 0.2 s after the deal.
    EXPECT_TRUE(events.CanPlay.empty());
    const int toPlay = FramesUntil([&] { return !events.CanPlay.empty(); });
    // 0.2 s is twelve frames, with up to two more allowed for the steps between coroutines.
    EXPECT_GE(toPlay, 12);
    EXPECT_LE(toPlay, 14);
    EXPECT_EQ(events.CanPlay, std::vector<bool>{true});
}

TEST_F(BoardDealTest, ALargeBoardIsDealtInAboutThreeSecondsToo) {
    // 140 loose pieces are more than the frames of one second: several flights start per frame.
    Testing::BoardEventLog events;
    Board* board = Build(14, 10);
    BuildTray();
    Start(board);
    const int frames = FramesUntil([&] { return events.ShowHintButton > 0; });
    // About 180 frames in all. At a tenth of a second apart, as on a small board, 140 flights
    // would need some 14 s just to start.
    EXPECT_GE(frames, 178);
    EXPECT_LE(frames, 186);
    for (int i = 0; i < 140; ++i)
        EXPECT_NE(P(i)->HolderAs<DeckHolder>(), nullptr) << i;
}

TEST_F(BoardDealTest, ABoardWithEveryPieceFixedDealsNothingAndStillOpensPlay) {
    Testing::BoardEventLog events;
    Board* board = Build(2, 2, {0, 1, 2, 3});
    BuildTray();
    Start(board);
    // Any count will do; only -1, play still closed after 600 frames, fails.
    EXPECT_GE(FramesUntil([&] { return !events.CanPlay.empty(); }), 0);
    EXPECT_EQ(events.UnfixedPiecesSet, std::vector<int>{1});
    EXPECT_EQ(Varnet::Gameplay::MovesMode::UnfixedPieces, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(P(i)->HolderAs<BoardHolder>(), H(i)) << i;
    EXPECT_EQ(events.PiecesFit.back(), std::make_pair(4, 4));
    EXPECT_EQ(events.CanPlay, std::vector<bool>{true});
}

TEST_F(BoardDealTest, WithoutATrayNothingIsDealtAndTheFaultIsLogged) {
    Testing::BoardEventLog events;
    Board* board = Build(2, 2, {0});
    Start(board);
    // A missing tray may not stop the sequence: play still opens, the fixed piece sits in its cell
    // and the loose ones are left without a holder.
    EXPECT_GE(FramesUntil([&] { return !events.CanPlay.empty(); }), 0);
    EXPECT_TRUE(Logged("no deck in the scene"));
    EXPECT_EQ(P(0)->HolderAs<BoardHolder>(), H(0));
    EXPECT_EQ(P(1)->Holder(), nullptr);
}

TEST_F(BoardDealTest, ResumingRestoresTheSavedBoardExactly) {
    Testing::BoardEventLog events;
    Board* board = Build(2, 3);
    // The tray is handed over directly, because the coroutine is started here without going
    // through Initialize.
    board->Decks = {BuildTray()};
    const LevelState saved = SavedBoard();
    board->StartCoroutine(board->ResumeBoardAndDeck(saved));
    EXPECT_EQ(events.ShowHintButton, 0); // it waits a frame first
    Frames(1);

    // One for each of the four saved records; a state without records raises none.
    EXPECT_EQ(events.ShowHintButton, 4);
    EXPECT_TRUE(events.UnfixedPiecesSet.empty());
    // Resuming sets no number of loose pieces, where a deal would have written 0 or more.
    EXPECT_EQ(Varnet::Gameplay::MovesMode::UnfixedPieces, -1);
    EXPECT_EQ(P(1)->GroupedNeighbour(NeighbourType::Right), P(2));
    EXPECT_EQ(P(2)->GroupedNeighbour(NeighbourType::Left), P(1));
    for (int i : {0, 1, 2, 5})
        EXPECT_EQ(P(i)->NeighboursCount(), i == 1 || i == 2 ? 1 : 0) << i;
    EXPECT_TRUE(P(0)->IsFixed);
    EXPECT_TRUE(P(2)->IsPlaced);
    EXPECT_EQ(P(5)->HolderAs<BoardHolder>(), H(4));
    EXPECT_EQ(P(5)->transform()->position(), CellPos(4));
    // The shadow lies one order below its piece, which was saved at 90.
    EXPECT_EQ(P(1)->Shadow->sortingOrder(), 89);
    for (int i : {3, 4}) {
        EXPECT_NE(P(i)->HolderAs<DeckHolder>(), nullptr) << i;
        EXPECT_EQ(P(i)->transform()->localScale(), Engine::Vector3::One()) << i;
    }
    EXPECT_EQ(Selector->LastSortingOrder, 150);
    ASSERT_FALSE(events.PiecesFit.empty());
    // Pieces 1 and 2 lie in their own cells too, yet only the fixed piece 0 is counted, out of six
    // cells.
    EXPECT_EQ(events.PiecesFit.back(), std::make_pair(1, 6));
    EXPECT_TRUE(events.CanPlay.empty());
    Frames(1);
    EXPECT_EQ(events.CanPlay, std::vector<bool>{true});

    // Saving it again gives back what was loaded.
    Frames(15);
    EXPECT_EQ(board->GetLevelState(), saved);
}

TEST_F(BoardDealTest, ResumingAStateWithoutRecordsPutsEveryPieceInTheTray) {
    Testing::BoardEventLog events;
    Board* board = Build(2, 2);
    board->Decks = {BuildTray()};
    board->StartCoroutine(board->ResumeBoardAndDeck(LevelState()));
    Frames(2);
    EXPECT_EQ(events.ShowHintButton, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(P(i)->HolderAs<DeckHolder>(), nullptr) << i;
    EXPECT_EQ(events.CanPlay, std::vector<bool>{true});
    // Pieces in the tray leave no record, so an empty state saves as an empty state.
    EXPECT_TRUE(board->GetLevelState().BoardConfigurations().empty());
}

TEST_F(BoardDealTest, ResumingSkipsRecordsThatPointOffTheBoard) {
    Board* board = Build(2, 2);
    board->Decks = {BuildTray()};
    LevelState state;
    // On a 2 x 2 board cells and pieces run from 0 to 3. The first record names piece 40 and the
    // second cell -3, so both are dropped whole. The third is sound but for its link to piece 17,
    // and loses only that link.
    state.SetBoardConfigurations({
        BoardConfiguration(0, 40, 60, false, false, GroupConfiguration()),
        BoardConfiguration(-3, 1, 60, false, false, GroupConfiguration()),
        BoardConfiguration(2, 2, 60, false, false, GroupConfiguration(0, 17, -1, -1)),
    });
    board->StartCoroutine(board->ResumeBoardAndDeck(state));
    Frames(2);
    EXPECT_TRUE(Logged("off this board"));
    EXPECT_EQ(P(2)->HolderAs<BoardHolder>(), H(2));
    // The link up is kept although piece 0 went to the tray, as its number is a valid one.
    EXPECT_EQ(P(2)->GroupedNeighbour(NeighbourType::Up), P(0));
    EXPECT_EQ(P(2)->GroupedNeighbour(NeighbourType::Right), nullptr);
    for (int i : {0, 1, 3})
        EXPECT_NE(P(i)->HolderAs<DeckHolder>(), nullptr) << i;
}

TEST_F(BoardDealTest, SavingRecordsOnlyBoardPiecesInCellOrderWithTheirLinks) {
    Board* board = Build(2, 3, {0});
    BuildTray();
    // Place takes the piece first and the cell second, the reverse of a saved record: Place(4, 5)
    // is read back below as (5, 4, ...).
    Place(0, 0);
    Place(4, 5);
    Place(1, 1);
    // Set on one side only, so the record of piece 1 names piece 4 and that of piece 4 names
    // nothing. Saving writes each piece's own links and adds no return link.
    P(1)->SetGroupNeighbour(NeighbourType::Down, P(4));
    Varnet::Gameplay::Deck* deck = Engine::FindObjectOfType<Varnet::Gameplay::Deck>();
    // A piece held by the tray, which must not show up among the three records.
    deck->Holders[0]->Hold(P(2));
    Selector->LastSortingOrder = 230;
    Frames(15);
    const LevelState state = board->GetLevelState();
    EXPECT_EQ(state.LastSortingOrder, 230);
    ASSERT_EQ(state.BoardConfigurations().size(), 3u);
    EXPECT_EQ(state.BoardConfigurations()[0],
              BoardConfiguration(0, 0, 60, true, false, GroupConfiguration()));
    EXPECT_EQ(state.BoardConfigurations()[1],
              BoardConfiguration(1, 1, 60, false, false, GroupConfiguration(-1, -1, 4, -1)));
    EXPECT_EQ(state.BoardConfigurations()[2],
              BoardConfiguration(5, 4, 60, false, false, GroupConfiguration()));
}
