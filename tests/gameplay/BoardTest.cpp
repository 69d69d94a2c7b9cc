/*
 * Checks the board as a whole: finding neighbours by cell and by piece, locking chains of correct
 * pieces, noticing that a level is complete, and making the hidden hint copy. Tests build a grid,
 * put pieces into cells with Place or play a real drag with Pick, DragTo and Release, and then
 * read either the board's answers or the events gathered in a BoardEventLog. The log has to exist
 * before the action whose events it should catch. Work that is delayed or tweened needs Frames, at
 * 60 frames a second, before its result can be checked.
 */
#include "gameplay/board/Board.h"

#include "gameplay/BoardTestScene.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/hints/HintController.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

using Varnet::Gameplay::Board;
using Varnet::Gameplay::BoardHolder;
using Varnet::Gameplay::NeighbourType;
using Varnet::Gameplay::Piece;

namespace {

class BoardTest : public Testing::BoardTestScene {};

// Looks the text up by the enum's numeric value, so the strings must stay in the order of
// NeighbourType; a value past the eighth would read beyond the array. Used only in failure
// messages.
const char* Name(NeighbourType t) {
    static const char* names[] = {"Up",      "Right",     "Left",     "Down",
                                  "UpRight", "DownRight", "DownLeft", "UpLeft"};
    return names[static_cast<int>(t)];
}

} // namespace

TEST_F(BoardTest, AdjacentHolderFollowsTheGridOnAFourWideBoard) {
    struct Case {
        int Cell;
        NeighbourType Side;
        std::optional<int> Expected;
    };
    // Three rows of four: 0 1 2 3 / 4 5 6 7 / 8 9 10 11.
    const Case cases[] = {
        {3, NeighbourType::Right, std::nullopt},
        {4, NeighbourType::Left, std::nullopt},
        {5, NeighbourType::UpLeft, 0},
        {5, NeighbourType::Up, 1},
        {5, NeighbourType::UpRight, 2},
        {5, NeighbourType::Right, 6},
        {5, NeighbourType::DownRight, 10},
        {5, NeighbourType::Down, 9},
        {5, NeighbourType::DownLeft, 8},
        {5, NeighbourType::Left, 4},
        {0, NeighbourType::Up, std::nullopt},
        {0, NeighbourType::UpLeft, std::nullopt},
        {3, NeighbourType::UpRight, std::nullopt},
        {7, NeighbourType::UpRight, std::nullopt},
        {7, NeighbourType::DownRight, std::nullopt},
        {6, NeighbourType::DownRight, 11},
        {8, NeighbourType::DownLeft, std::nullopt},
        {11, NeighbourType::Down, std::nullopt},
        {4, NeighbourType::UpLeft, std::nullopt},
        // Diagonals off a side column whose index arithmetic lands on the neighbouring row's
        // far end; they must not wrap.
        {8, NeighbourType::UpLeft, std::nullopt},
        {4, NeighbourType::DownLeft, std::nullopt},
        {3, NeighbourType::DownRight, std::nullopt},
        {-1, NeighbourType::Right, std::nullopt},
        {12, NeighbourType::Up, std::nullopt},
        {11, NeighbourType::Right, std::nullopt},
    };
    // Rows come first, then columns. With four columns, UpLeft of 8 computes to 8 - 5 = 3,
    // DownLeft of 4 to 4 + 3 = 7 and DownRight of 3 to 3 + 5 = 8. All three are real cells, so a
    // range check alone would let them through; the column has to be checked as well.
    Board* board = Build(3, 4);
    ASSERT_NE(board, nullptr);
    for (const Case& c : cases) {
        BoardHolder* got = board->GetAdjacentHolder(c.Cell, c.Side);
        if (c.Expected)
            EXPECT_EQ(got, H(*c.Expected)) << c.Cell << " " << Name(c.Side);
        else
            EXPECT_EQ(got, nullptr) << c.Cell << " " << Name(c.Side);
    }
    // Initialize keeps the four sides on each holder.
    EXPECT_EQ(H(5)->UpHolder.Get(), H(1));
    EXPECT_EQ(H(5)->RightHolder.Get(), H(6));
    EXPECT_EQ(H(5)->LeftHolder.Get(), H(4));
    EXPECT_EQ(H(5)->DownHolder.Get(), H(9));
    // Cells 3 and 4 have consecutive indices but lie at opposite ends of two rows, so neither may
    // link to the other.
    EXPECT_FALSE(H(3)->RightHolder);
    EXPECT_FALSE(H(4)->LeftHolder);
}

TEST_F(BoardTest, AdjacentPieceCrossesTheRowBreakButNotTheEnds) {
    struct Case {
        int Cell;
        NeighbourType Side;
        std::optional<int> Expected;
    };
    // Here neighbours go by index alone: Right of 3 is 4, the first of the next row, where
    // GetAdjacentHolder finds nothing. Diagonals give null even from cell 5, which has a piece on
    // every side.
    const Case cases[] = {
        {3, NeighbourType::Right, 4},
        {4, NeighbourType::Left, 3},
        {5, NeighbourType::Up, 1},
        {5, NeighbourType::Down, 9},
        {0, NeighbourType::Left, std::nullopt},
        {0, NeighbourType::Up, std::nullopt},
        {11, NeighbourType::Right, std::nullopt},
        {11, NeighbourType::Down, std::nullopt},
        {5, NeighbourType::UpLeft, std::nullopt},
    };
    Board* board = Build(3, 4);
    for (const Case& c : cases) {
        Piece* got = board->GetAdjacentPiece(c.Cell, c.Side);
        if (c.Expected)
            EXPECT_EQ(got, P(*c.Expected)) << c.Cell << " " << Name(c.Side);
        else
            EXPECT_EQ(got, nullptr) << c.Cell << " " << Name(c.Side);
    }
}

TEST_F(BoardTest, NearestHolderTakesTheClosestFreeNeighbourAndBreaksTiesInEnumOrder) {
    struct Case {
        const char* Name;
        std::vector<int> AlsoOccupied;
        Engine::Vector3 Offset; // from the occupied cell 5
        std::optional<int> Expected;
    };
    // Halfway between the Up and Right cells the Up, Right and UpRight cells are equally far.
    const Case cases[] = {
        {"three-way tie: Up first", {}, {0.5f, 0.5f, 0.0f}, 1},
        {"Up taken: Right before UpRight", {1}, {0.5f, 0.5f, 0.0f}, 6},
        {"Up and Right taken: the diagonal", {1, 6}, {0.5f, 0.5f, 0.0f}, 2},
        {"closest wins over order", {}, {-0.8f, -0.8f, 0.0f}, 8},
        {"every neighbour taken", {0, 1, 2, 4, 6, 8, 9, 10}, {0.1f, 0.1f, 0.0f}, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new board for each case, so pieces held in one case do not occupy cells in the next.
        Board* board = Build(3, 4);
        // Pieces away from home: only occupancy matters here.
        H(5)->Hold(P(11));
        // Hands out pieces 0, 1, 2 and so on, one for each extra cell. The longest list has eight
        // cells and uses pieces 0 to 7, so piece 11, already in cell 5, is not taken away again.
        int spare = 0;
        for (int cell : c.AlsoOccupied)
            H(cell)->Hold(P(spare++));
        // 0.25 s, longer than the 0.2 s tween that Hold starts, so the pieces are at rest when the
        // search runs.
        Frames(15);
        // With cells one unit apart, the offset (0.5, 0.5) is about 0.71 from Up, Right and
        // UpRight alike, so enum order decides. At (-0.8, -0.8) the DownLeft cell is about 0.28
        // away and Left about 0.82, so cell 8 wins although Left comes earlier in the enum.
        BoardHolder* got = board->FindNearestHolder(H(5), CellPos(5) + c.Offset);
        if (c.Expected)
            EXPECT_EQ(got, H(*c.Expected)) << c.Name;
        else
            EXPECT_EQ(got, nullptr) << c.Name;
    }
}

TEST_F(BoardTest, NearestHolderOfAnEmptyCellIsNone) {
    Board* board = Build(3, 4);
    // The starting cell has to hold a piece: with none in it the answer is null even though its
    // neighbours are free. A null cell is accepted and gives null too.
    EXPECT_EQ(board->FindNearestHolder(H(5), CellPos(5)), nullptr);
    EXPECT_EQ(board->FindNearestHolder(nullptr, CellPos(5)), nullptr);
}

TEST_F(BoardTest, SnapLocksCorrectPiecesChainedToAFixedOne) {
    struct Case {
        const char* Name;
        int Anchor;
        std::vector<std::pair<int, int>> Placed; // piece, cell
        std::set<int> ExpectedFixed;             // besides the anchor
    };
    // Three rows of four: 0 1 2 3 / 4 5 6 7 / 8 9 10 11. Cells are visited in order, so only a
    // chain that runs back towards cell 0 shows whether locking follows the chain itself.
    const Case cases[] = {
        {"a correct piece beside the anchor locks", 0, {{1, 1}}, {1}},
        {"the one below locks too", 0, {{4, 4}}, {4}},
        {"no chain: a correct piece two cells away stays movable", 0, {{2, 2}}, {}},
        {"a diagonal touch is no chain", 0, {{5, 5}}, {}},
        {"the chain propagates along correct pieces", 0, {{1, 1}, {2, 2}, {3, 3}, {7, 7}}, {1, 2, 3, 7}},
        {"a wrong piece breaks the chain", 0, {{6, 1}, {2, 2}}, {}},
        {"the chain runs back from an anchor in the last cell",
         11,
         {{10, 10}, {9, 9}, {5, 5}, {1, 1}},
         {10, 9, 5, 1}},
        {"and up from the bottom row", 9, {{5, 5}, {1, 1}, {0, 0}}, {5, 1, 0}},
    };
    for (const Case& c : cases) {
        Testing::BoardEventLog events;
        // Build marks the anchor as fixed but does not put it in a cell, so the Place that follows
        // is needed for a chain to start from it.
        Build(3, 4, {c.Anchor});
        Place(c.Anchor, c.Anchor);
        // The pair {6, 1} puts piece 6 into cell 1, where it is wrong. Piece 2 in cell 2 is then
        // correct but cut off from the anchor in cell 0, so it stays loose.
        for (auto [piece, cell] : c.Placed)
            Place(piece, cell);
        // One raise must lock the whole chain with no frame in between. From anchor 11 that runs
        // 10, 9, 5, 1; a single pass in cell order would meet cell 1 before its neighbour 5 was
        // locked and leave it loose.
        Piece::Snap.Raise(); // the board listens while enabled
        std::set<int> fixed;
        for (int i = 0; i < 12; ++i)
            if (i != c.Anchor && P(i)->IsFixed) fixed.insert(i);
        EXPECT_EQ(fixed, c.ExpectedFixed) << c.Name;
        // One event for each newly locked piece. The anchor was fixed from the start and must not
        // be counted, nor may a piece reached twice.
        EXPECT_EQ(events.Fixed, static_cast<int>(c.ExpectedFixed.size())) << c.Name;
        // Locking also sets the drawing order, here to 60.
        for (int i : c.ExpectedFixed)
            EXPECT_EQ(P(i)->MainSprite->sortingOrder(), 60) << c.Name << " piece " << i;
    }
}

TEST_F(BoardTest, TheLastDropCompletesTheLevelAQuarterSecondLater) {
    // Runs once with no fixed piece and once with piece 0 fixed, since completion must come out
    // the same either way.
    for (const std::vector<int>& fixed : {std::vector<int>{}, std::vector<int>{0}}) {
        Testing::BoardEventLog events;
        Board* board = Build(2, 2, fixed);
        board->LevelID = 7;
        Place(0, 0);
        Place(1, 1);
        Place(2, 2);
        // The last piece goes in by a real drag, because the completion check is scheduled by a
        // drop. Place raises no drop event, which is why the log shows exactly one.
        Pick(P(3));
        DragTo(P(3), CellPos(3));
        Release(P(3));
        ASSERT_EQ(events.Dropped, 1);
        Frames(12); // 0.2 s: the placement tweens are done, the check is not yet due
        EXPECT_TRUE(events.PiecesFit.empty());
        EXPECT_TRUE(events.CanPlay.empty());
        // Brings the total to 18 frames, 0.3 s, past the 0.25 s delay.
        Frames(6);
        ASSERT_EQ(events.PiecesFit.size(), 1u) << fixed.size() << " fixed";
        // The pair is pieces at home, then pieces in all.
        EXPECT_EQ(events.PiecesFit.back(), std::make_pair(4, 4));
        EXPECT_EQ(events.LevelComplete, std::vector<int>{7});
        EXPECT_EQ(events.CanPlay, std::vector<bool>{false});
    }
}

TEST_F(BoardTest, TwoDropsWithinTheDelayCompleteTheLevelOnce) {
    Testing::BoardEventLog events;
    Build(2, 3);
    for (int i = 0; i < 4; ++i)
        Place(i, i);
    Place(4, 5); // piece 5 has no holder yet
    Pick(P(4));
    DragTo(P(4), CellPos(4));
    Release(P(4));
    // A frame later, well within the delay, the last piece goes home: both scheduled checks
    // then find every piece at home.
    Pick(P(5));
    DragTo(P(5), CellPos(5));
    Release(P(5));
    ASSERT_EQ(events.Dropped, 2);
    // 0.5 s, enough for both delayed checks to run.
    Frames(30);
    ASSERT_EQ(events.PiecesFit.size(), 2u);
    // The first check also reports six, though only five pieces were home when its drop happened:
    // the count is taken when the check runs, not when it is scheduled.
    EXPECT_EQ(events.PiecesFit[0], std::make_pair(6, 6));
    EXPECT_EQ(events.PiecesFit[1], std::make_pair(6, 6));
    // Both checks find a finished level, so the board has to remember that it has already
    // announced it.
    EXPECT_EQ(events.LevelComplete.size(), 1u);
    EXPECT_EQ(events.CanPlay, std::vector<bool>{false});
}

TEST_F(BoardTest, CompletionCountsPiecesAtHomeAndIgnoresTheFixedFlags) {
    Testing::BoardEventLog events;
    Board* board = Build(2, 3, {4});
    Place(0, 0);
    Place(1, 1);
    // Pieces 2 and 3 sit in each other's cells, while 4 and 5 are in none, so only 0 and 1 count
    // as home.
    Place(2, 3);
    Place(3, 2);
    // Called directly, so the report comes at once without the delay that follows a drop.
    board->CheckLevelComplete();
    ASSERT_EQ(events.PiecesFit.size(), 1u);
    EXPECT_EQ(events.PiecesFit[0], std::make_pair(2, 6)); // the fixed piece 4 is not in a cell
    EXPECT_TRUE(events.CanPlay.empty());
    EXPECT_EQ(board->GetPiecesFit(), 1); // but the fixed count is what dealing reports
}

TEST_F(BoardTest, UnfitPieceIsTheFirstWrongLooseUnlinkedPieceOnTheBoard) {
    Board* board = Build(2, 3, {0});
    Place(0, 0);
    Place(1, 1);
    EXPECT_EQ(board->GetUnfitPieceOnBoard(), nullptr);
    Place(5, 2); // wrong but linked: skipped
    // A link on one side is enough to make piece 5 count as part of a group.
    P(5)->SetGroupNeighbour(NeighbourType::Left, P(1));
    Place(4, 3); // wrong, loose
    Place(3, 5); // wrong, later in cell order
    // In cell order: 0 and 1 are correct, cell 2 holds the linked piece 5, and cell 3 holds piece
    // 4, which is the answer. Piece 3 in cell 5 is not reached.
    EXPECT_EQ(board->GetUnfitPieceOnBoard(), P(4));
}

TEST_F(BoardTest, ClearsAllReservesTakesEveryHighlightDown) {
    Board* board = Build(2, 3);
    for (int i : {0, 2, 4})
        H(i)->OnReserve(P(i)->MainSprite.Get());
    board->ClearsAllReserves();
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(H(i)->Reservered) << i;
}

TEST_F(BoardTest, GoingToTheMenuDestroysTheBoardAtOnce) {
    Build(2, 2);
    // These references turn false once their object is destroyed, whereas a plain pointer could
    // not be tested afterwards. No frame is stepped before the checks, so the destruction cannot
    // wait for the end of the frame.
    Engine::Ref<Board> board = TheBoard;
    Engine::Ref<Piece> piece = P(0);
    Varnet::UserInterface::UIManager::Menu.Raise();
    EXPECT_FALSE(board);
    EXPECT_FALSE(piece);
}

TEST_F(BoardTest, InitializeRaisesLevelStartOnlyForTheNewestLevelOfTheMode) {
    using Varnet::Gameplay::Mode;
    struct Case {
        Mode Played;
        int Level;
        bool Start;
    };
    // Unlocked: Relax 3, Time 5, Moves 2.
    const Case cases[] = {{Mode::Relax, 3, true},  {Mode::Relax, 2, false}, {Mode::Relax, 4, false},
                          {Mode::Relax, 5, false}, {Mode::Time, 5, true},   {Mode::Time, 3, false},
                          {Mode::Moves, 2, true},  {Mode::Moves, 3, false}};
    for (const Case& c : cases) {
        Testing::BoardEventLog events;
        Game->Data.LevelsUnlocked = 3;
        Game->Data.LevelsUnlockedChallenge = 5;
        // The three counts differ so that comparing with the wrong mode's count shows: Relax 5
        // would pass as newest against the count for Time.
        Game->Data.LevelsUnlockedMoves = 2;
        Varnet::Gameplay::LevelManager::Mode = c.Played;
        Board* board = Build(2, 2, {1});
        Varnet::Gameplay::Level level;
        level.ID = c.Level;
        board->Initialize(level);
        const std::string name =
            std::to_string(static_cast<int>(c.Played)) + " level " + std::to_string(c.Level);
        EXPECT_EQ(board->LevelID, c.Level);
        EXPECT_EQ(events.LevelStart, c.Start ? std::vector<int>{c.Level} : std::vector<int>{}) << name;
        // Exactly one of the two events is raised. Any level other than the newest is a replay,
        // even a higher one such as Relax 4 with 3 unlocked.
        EXPECT_EQ(events.LevelReplay, c.Start ? std::vector<int>{} : std::vector<int>{c.Level}) << name;
        ASSERT_EQ(events.PiecesFit.size(), 1u);
        // Initialize reports progress straight away, counting the one piece dealt as fixed.
        EXPECT_EQ(events.PiecesFit[0], std::make_pair(1, 4));
    }
}

TEST_F(BoardTest, TheHintCopyKeepsOnlyHiddenSpritesAtTheBoard) {
    Board* board = Build(2, 3);
    // Moved off the origin, so the copy's height of 0.5 shows that it takes the board's position.
    board->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    board->InitializeHint();
    Frames(15);

    Engine::GameObject* hint = Engine::GameObject::Find("Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_NE(hint->GetComponent<Varnet::Gameplay::HintController>(), nullptr);
    // The copy is a sibling of the board, not its child.
    EXPECT_EQ(hint->transform()->parent(), board->transform()->parent());
    EXPECT_FLOAT_EQ(hint->transform()->position().y, 0.5f);
    EXPECT_EQ(hint->transform()->childCount(), 6);
    // Passing true includes inactive objects, which matters because the hidden copy's pieces are
    // asleep.
    EXPECT_TRUE(hint->GetComponentsInChildren<Piece>(true).empty());
    EXPECT_TRUE(hint->GetComponentsInChildren<Engine::BoxCollider2D>(true).empty());
    // Pieces left in the copy would double this to twelve and be found by any search for pieces.
    EXPECT_EQ(Engine::FindObjectsOfType<Piece>().size(), 6u);
    auto sprites = hint->GetComponentsInChildren<Engine::SpriteRenderer>(true);
    ASSERT_FALSE(sprites.empty());
    for (auto* sprite : sprites)
        EXPECT_FLOAT_EQ(sprite->color().a, 0.0f);
    EXPECT_EQ(hint->transform()->localScale(), Engine::Vector3::Zero());
    // The board's own pieces are untouched.
    EXPECT_FLOAT_EQ(P(0)->MainSprite->color().a, 1.0f);
    EXPECT_NE(P(0)->BoxCollider2D(), nullptr);
}

// Every sprite of every piece is in the copy, in the same place, order and look; the pieces' empty
// corner points are left out.
TEST_F(BoardTest, TheHintCopyHoldsEveryPieceSpriteAsThePieceDrawsIt) {
    Board* board = Build(2, 3);
    for (auto& piece : board->Pieces)
        piece->Initialize();
    board->InitializeHint();
    Engine::GameObject* hint = Engine::GameObject::Find("Hint");
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->transform()->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        const Engine::Transform* piece = P(i)->transform();
        const Engine::Transform* copy = hint->transform()->GetChild(i);
        EXPECT_EQ(copy->gameObject()->name(), piece->gameObject()->name());
        EXPECT_EQ(copy->localPosition(), piece->localPosition()) << i;
        // Collects the piece's direct children that carry a sprite, in child order. Children
        // without one are skipped, so k counts sprites and not children of the piece.
        std::vector<const Engine::SpriteRenderer*> drawn;
        for (const Engine::Transform* part : piece->Children())
            if (auto* sprite = part->gameObject()->GetComponent<Engine::SpriteRenderer>())
                drawn.push_back(sprite);
        // Stops the test on a mismatch, since the loop below fetches the copy's children by index.
        ASSERT_EQ(copy->childCount(), static_cast<int>(drawn.size())) << i;
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            const Engine::Transform* part = copy->GetChild(static_cast<int>(k));
            const auto* sprite = part->gameObject()->GetComponent<Engine::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr) << i << " " << k;
            EXPECT_EQ(part->gameObject()->name(), drawn[k]->gameObject()->name());
            EXPECT_EQ(sprite->sprite(), drawn[k]->sprite());
            EXPECT_EQ(sprite->sortingOrder(), drawn[k]->sortingOrder());
            // Faded out while hidden, in the piece's own colour.
            EXPECT_EQ(sprite->color().WithAlpha(1.0f), drawn[k]->color().WithAlpha(1.0f));
            EXPECT_EQ(part->localEulerZ(), drawn[k]->transform()->localEulerZ());
            EXPECT_EQ(part->localScale(), drawn[k]->transform()->localScale());
        }
    }
}

// Hidden, the copy's pieces sleep: a frame spends nothing on them. Shown, every sprite of the copy
// is live again; hidden, it sleeps once it has shrunk away, and the next showing wakes it again.
TEST_F(BoardTest, TheHintCopySleepsUntilShownAndAgainOnceHidden) {
    Board* board = Build(2, 3);
    board->InitializeHint();
    Frames(15);
    Engine::GameObject* hint = Engine::GameObject::Find("Hint");
    ASSERT_NE(hint, nullptr);
    auto* overlay = hint->GetComponent<Varnet::Gameplay::HintController>();
    // Taken once, inactive ones included, and reused to the end, so showing the hint has to wake
    // these same objects and not make new ones.
    const auto sprites = hint->GetComponentsInChildren<Engine::SpriteRenderer>(true);
    ASSERT_FALSE(sprites.empty());
    auto live = [&] {
        std::size_t n = 0;
        for (auto* sprite : sprites)
            if (sprite->isActiveAndEnabled()) ++n;
        return n;
    };
    // The dots stay off in the copy as on the pieces.
    std::size_t shown = 0;
    // Looks at each object's own flag, whatever its parents' state, and so counts the sprites that
    // should appear once the copy wakes. Sprites switched off themselves are left out.
    for (auto* sprite : sprites)
        if (sprite->gameObject()->activeSelf()) ++shown;
    ASSERT_GT(shown, 0u);
    EXPECT_EQ(live(), 0u);

    overlay->ShowHint(false);
    // Checked before any frame passes: the copy wakes at once and only then grows and fades in.
    EXPECT_EQ(live(), shown);
    Frames(15);
    EXPECT_EQ(hint->transform()->localScale(), board->transform()->localScale());
    for (auto* sprite : sprites)
        EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);

    overlay->HideHint(false);
    // After 0.05 s the copy must still be live, as sleeping straight away would cut the shrinking
    // short.
    Frames(3);
    EXPECT_EQ(live(), shown) << "still shrinking";
    Frames(15);
    EXPECT_EQ(live(), 0u);
    for (auto* sprite : sprites)
        EXPECT_FLOAT_EQ(sprite->color().a, 0.0f);

    overlay->ShowHint(true);
    EXPECT_EQ(live(), shown);
    // A hide cut short by a new showing leaves the copy awake.
    overlay->HideHint(false);
    overlay->ShowHint(false);
    // Longer than a full hide takes, so a sleep left over from the interrupted one would have
    // struck by now.
    Frames(30);
    EXPECT_EQ(live(), shown);
}

TEST_F(BoardTest, TheHintCopyGoesWithTheLevel) {
    // The first round finishes the level, the second goes to the menu; either must remove the
    // copy.
    for (int leave = 0; leave < 2; ++leave) {
        Board* board = Build(2, 2);
        board->InitializeHint();
        // Without this the final check would pass even if no copy had been made.
        ASSERT_NE(Engine::GameObject::Find("Hint"), nullptr);
        if (leave == 0)
            Varnet::Gameplay::LevelManager::LevelComplete.Raise(1);
        else
            Varnet::UserInterface::UIManager::Menu.Raise();
        // Unlike the board on the way to the menu, the copy is given a frame to disappear.
        Frames(1);
        EXPECT_EQ(Engine::GameObject::Find("Hint"), nullptr) << leave;
    }
}

TEST_F(BoardTest, LogWritesOnlyWhileTesting) {
    Board* board = Build(2, 2);
    board->Log("quiet");
    EXPECT_FALSE(Logged("Board quiet"));
    Varnet::Utils::Persistent::GameData()->Testing = true;
    board->Log("loud");
    // The flag is shared state, so it is switched off before the check to keep it from reaching
    // other tests.
    Varnet::Utils::Persistent::GameData()->Testing = false;
    EXPECT_TRUE(Logged("Board loud"));
}
