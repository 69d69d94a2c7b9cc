// The Relax road of a player, through the real Game scene and assets with the pointer driven as a
// desktop mouse: a first launch deals level 1 into a playable tray; a level half played, quit and
// relaunched on the same data folder comes back exactly as it was left.

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/board/NeighbourType.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "scenes/PieceTemplates.h"
#include "scenes/SceneCatalog.h"
#include "services/SessionTracker.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Varnet;
using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;
using Gameplay::Board;
using Gameplay::BoardHolder;
using Gameplay::DeckHolder;
using Gameplay::Piece;

class RelaxFlowTest : public Testing::PlayerFixture {
public:
    // Another seed: a resume must not lean on the deal.
    void Relaunch() {
        LastCanPlay.reset();
        GameSceneFixture::Relaunch(1234);
        Frames(SecondsOfFrames);
        // A later launch may open on a menu; the player then opens the newest level from there.
        if (TheBoard() == nullptr) {
            auto* manager = TheManager();
            ASSERT_NE(manager, nullptr);
            manager->StartCoroutine(
                manager->ConstructLevel(Utils::Persistent::Game()->Data.LevelsUnlocked - 1));
            Frames(SecondsOfFrames);
        }
    }

    // Picks a tray piece as a player does (press, then up and out of the tray) and drops it on a
    // board cell.
    void DragFromTray(Piece* piece, BoardHolder* cell) {
        ASSERT_NE(piece->HolderAs<DeckHolder>(), nullptr) << "piece " << piece->ID << " is not in the tray";
        ASSERT_TRUE(Carry(piece, cell->transform()->position()))
            << "piece " << piece->ID << " never came into sight or was not picked";
    }
};

// Everything a player could tell apart on the board, one line per piece, plus the draw order the
// next pick starts from. Tray pieces are named by the tray only: the tray deals them afresh, in a
// random order, when a stored board is resumed.
std::vector<std::string> Describe(const Board& board) {
    std::vector<std::string> lines;
    lines.push_back("level " + std::to_string(board.LevelID) + ", " + std::to_string(board.Width) + "x" +
                    std::to_string(board.Height));
    if (const auto* manager = Engine::FindObjectOfType<Gameplay::LevelManager>())
        lines.push_back("current level index " + std::to_string(manager->CurrentLevel));
    if (const auto* selector = Engine::FindObjectOfType<Gameplay::Selector>())
        lines.push_back("last sorting order " + std::to_string(selector->LastSortingOrder));
    for (const auto& ref : board.Pieces) {
        const Piece* piece = ref.Get();
        std::string line = "piece " + std::to_string(piece->ID) + ":";
        if (const auto* cell = piece->HolderAs<BoardHolder>()) {
            line += " cell " + std::to_string(cell->ID);
            const Vector3 at = piece->transform()->position(), home = cell->transform()->position();
            if (std::fabs(at.x - home.x) > 1e-3f || std::fabs(at.y - home.y) > 1e-3f)
                line += " (off its cell)";
            if (cell->Piece.Get() != piece) line += " (the cell does not know it)";
            line += " order " + std::to_string(piece->MainSprite ? piece->MainSprite->sortingOrder() : -1);
            if (std::fabs(piece->transform()->localScale().x - 1.0f) > 1e-3f) line += " (not at rest size)";
            if (piece->MainSprite &&
                piece->MainSprite->maskInteraction() != Engine::SpriteMaskInteraction::None)
                line += " (hidden outside the tray)";
        } else if (piece->HolderAs<DeckHolder>() != nullptr) {
            line += " tray";
        } else {
            line += " no holder";
        }
        if (piece->IsFixed) line += " fixed";
        if (piece->IsPlaced) line += " placed";
        line += " links";
        for (Gameplay::NeighbourType side : {Gameplay::NeighbourType::Up, Gameplay::NeighbourType::Right,
                                             Gameplay::NeighbourType::Down, Gameplay::NeighbourType::Left}) {
            const Piece* other = piece->GroupedNeighbour(side);
            line += " " + std::to_string(other != nullptr ? other->ID : -1);
        }
        lines.push_back(line);
    }
    return lines;
}

// The tray's pieces sit in its first slots, one each, with no gap.
void ExpectTrayPackedFromTheLeft(const Board& board) {
    const auto* deck = Engine::FindObjectOfType<Gameplay::Deck>();
    ASSERT_NE(deck, nullptr);
    int inTray = 0;
    for (const auto& piece : board.Pieces)
        if (piece->HolderAs<DeckHolder>() != nullptr) ++inTray;
    for (int i = 0; i < static_cast<int>(deck->Holders.size()); ++i) {
        const DeckHolder* slot = deck->Holders[static_cast<std::size_t>(i)].Get();
        ASSERT_NE(slot, nullptr);
        const Piece* held = slot->Piece.Get();
        if (i < inTray) {
            ASSERT_NE(held, nullptr) << "slot " << i << " of " << inTray << " is empty";
            EXPECT_EQ(held->HolderAs<DeckHolder>(), slot) << "slot " << i;
        } else {
            EXPECT_EQ(held, nullptr) << "slot " << i << " past the " << inTray << " tray pieces";
        }
    }
}

} // namespace

TEST_F(RelaxFlowTest, AFreshLaunchBuildsRelaxLevelOneAndDealsItIntoAPlayableTray) {
    ASSERT_TRUE(Rt->LoadScene(Scenes::GameSceneName));
    Frames(4 * SecondsOfFrames);

    Board* board = TheBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Gameplay::LevelManager::Mode, Gameplay::Mode::Relax);
    EXPECT_EQ(board->LevelID, 1);
    ASSERT_EQ(board->Width * board->Height, static_cast<int>(board->Pieces.size()));
    int loose = 0;
    for (const auto& piece : board->Pieces) {
        SCOPED_TRACE("piece " + std::to_string(piece->ID));
        if (piece->IsFixed) {
            const auto* cell = piece->HolderAs<BoardHolder>();
            ASSERT_NE(cell, nullptr) << "an anchor rests in a board cell";
            EXPECT_EQ(cell->ID, piece->ID) << "an anchor rests in its own cell";
        } else {
            ++loose;
            EXPECT_NE(piece->HolderAs<DeckHolder>(), nullptr) << "a loose piece is dealt into a tray slot";
        }
    }
    EXPECT_GT(loose, 0);
    ExpectTrayPackedFromTheLeft(*board);
    EXPECT_EQ(LastCanPlay, std::optional<bool>(true)) << "the board was opened for play";
    ASSERT_NE(TheSelector(), nullptr);
    EXPECT_TRUE(TheSelector()->CanPlay);
    EXPECT_TRUE(Utils::Persistent::Game()->Data.LevelStates().empty()) << "a fresh deal, not a resumed board";
}

// Which level, whether grouping is on, and which pieces the player takes home from the tray
// before one more goes onto a wrong free cell (on level 1 as many as listed, the ones the
// tutorial shows).
struct HalfPlayed {
    const char* Name;
    int Level;
    bool Grouping;
    std::vector<int> HomePieces;
};

class RelaxResumeTest : public RelaxFlowTest, public ::testing::WithParamInterface<HalfPlayed> {};

TEST_P(RelaxResumeTest, AHalfPlayedLevelQuitAndRelaunchedComesBackExactlyAsItWasLeft) {
    const HalfPlayed& c = GetParam();
    ASSERT_TRUE(Rt->LoadScene(Scenes::GameSceneName));
    // Before the first frame, when the scene picks the level to open.
    Save::Game* game = Utils::Persistent::Game();
    ASSERT_NE(game, nullptr);
    game->Data.LevelsUnlocked = c.Level;
    game->Data.GroupingEnabled = c.Grouping;
    Frames(4 * SecondsOfFrames);

    Board* board = TheBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->LevelID, c.Level);
    ASSERT_EQ(LastCanPlay, std::optional<bool>(true));

    // Level 1's tutorial lets only the piece it demonstrates be picked: there the player takes
    // home the pieces it shows, as many as the case lists, and the stray is the next one shown.
    auto shown = []() -> Piece* {
        const auto& locked = TheSelector()->TutorialPiece;
        return locked ? locked->GetComponent<Piece>() : nullptr;
    };
    std::vector<int> home;
    for (int id : c.HomePieces) {
        Piece* piece = shown() != nullptr ? shown() : board->Pieces[static_cast<std::size_t>(id)].Get();
        home.push_back(piece->ID);
        ASSERT_NO_FATAL_FAILURE(
            DragFromTray(piece, board->Holders[static_cast<std::size_t>(piece->ID)].Get()));
    }
    for (int id : home) {
        const auto* cell = board->Pieces[static_cast<std::size_t>(id)]->HolderAs<BoardHolder>();
        ASSERT_TRUE(cell != nullptr && cell->ID == id) << "piece " << id << " did not land in its own cell";
    }
    // The first piece left in the tray goes onto the first free cell that is not its own.
    Piece* stray = shown();
    for (const auto& slot : Engine::FindObjectOfType<Gameplay::Deck>()->Holders)
        if (stray == nullptr && slot && slot->Piece) stray = slot->Piece.Get();
    ASSERT_NE(stray, nullptr);
    BoardHolder* wrong = nullptr;
    for (const auto& cell : board->Holders)
        if (!cell->Piece && cell->ID != stray->ID) {
            wrong = cell.Get();
            break;
        }
    ASSERT_NE(wrong, nullptr);
    ASSERT_NO_FATAL_FAILURE(DragFromTray(stray, wrong));
    ASSERT_EQ(stray->HolderAs<BoardHolder>(), wrong) << "a single piece may rest on any free cell";
    Frames(SecondsOfFrames);

    const std::vector<std::string> before = Describe(*board);
    // The scenario is what it claims to be: moves made, picks counted, links where grouping is on.
    EXPECT_GT(TheSelector()->LastSortingOrder, 60);
    bool linked = false;
    for (const auto& piece : board->Pieces)
        linked = linked || piece->HasNeighbours();
    EXPECT_EQ(linked, c.Grouping);

    ASSERT_NO_FATAL_FAILURE(Relaunch());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Save::PrefConsts::SESSION), 2)
        << "the relaunch counts as a second launch";
    Board* resumed = TheBoard();
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(Describe(*resumed), before);
    ExpectTrayPackedFromTheLeft(*resumed);
    EXPECT_EQ(LastCanPlay, std::optional<bool>(true)) << "the resumed board is open for play";
    EXPECT_TRUE(TheSelector()->CanPlay);
    EXPECT_EQ(Utils::Persistent::Game()->Data.GroupingEnabled, c.Grouping);
}

// Level 1 as a new player has it: grouping off, every inner cell next to an anchor, so each piece
// taken home is fixed. Level 6 with grouping on: the middle row touches no anchor, so pieces 9
// and 10 stay loose at home and link.
INSTANTIATE_TEST_SUITE_P(Levels, RelaxResumeTest,
                         ::testing::Values(HalfPlayed{"LevelOne", 1, false, {5, 6}},
                                           HalfPlayed{"GroupedPair", 6, true, {9, 10}}),
                         [](const ::testing::TestParamInfo<HalfPlayed>& p) { return p.param.Name; });
