/*
 * Checks that boards painted for each kind of colour vision keep their colours far enough apart
 * for that player, and that the corner search behind this runs once per case and is repeatable.
 * Levels come from the shipped pack through a real level manager. The wanted vision reaches the
 * painter through the saved preference, so it is written before painting, while the cache tests
 * ask for corners directly. The search counter and cache are shared static state, cleared before
 * each test.
 */
#include "gameplay/level/ColorVisionPatterns.h"

#include "colors/Ciede2000.h"
#include "colors/CvdSimulation.h"
#include "gameplay/BoardTestScene.h"
#include "gameplay/board/Board.h"
#include "gameplay/level/BoardGenerator.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/LevelValidator.h"
#include "gameplay/pieces/Piece.h"
#include "platform/TempFolder.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/PlayerPrefs.h"
#include "save/ColorVisionPreference.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Color;
using Varnet::Colors::ColorVision;
using Varnet::Gameplay::Board;
using Varnet::Gameplay::ColorVisionPatterns;
using Varnet::Gameplay::InterpolationMode;
using Varnet::Gameplay::Level;
using Varnet::Gameplay::LevelManager;
using Varnet::Gameplay::LevelValidator;

namespace {

// The board scene with a level manager holding the shipped pack, and a preference file of its own.
class ColorVisionPatternsTest : public Testing::BoardTestScene {
public:
    void SetUp() override {
        BoardTestScene::SetUp();
        Engine::Application::SetPersistentDataPath(_Folder.Path());
        Engine::PlayerPrefs::ResetForTesting();
        // Entries and the search count would otherwise carry over from an earlier test, and the
        // exact counts below would depend on test order.
        ColorVisionPatterns::Clear();
        Manager = Engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        // A fatal failure in SetUp makes the test body be skipped, so a missing pack is reported
        // here and not as an out-of-range throw from LevelNumber.
        ASSERT_GE(Manager->Levels().size(), 400u) << "the shipped pack did not load";
    }
    void TearDown() override {
        Engine::PlayerPrefs::ResetForTesting();
        Engine::Application::ResetForTesting();
        BoardTestScene::TearDown();
    }

    // Ids start at 1, so level 14 sits at index 13.
    const Level& LevelNumber(int id) const { return *Manager->Levels().at(static_cast<std::size_t>(id - 1)); }

    // The level painted by the level manager as a player of `vision` gets it, then seen by that player.
    double PaintedAndSeen(const Level& level, ColorVision vision) {
        // PaintPuzzlePieces takes no vision argument, so the preference has to be written before
        // it runs.
        Varnet::Save::ColorVisionPreference::Write(vision);
        Engine::GameObject* go =
            Varnet::Gameplay::BoardGenerator::Construct(level.BoardHeight, level.BoardWidth);
        Board* board = go->GetComponent<Board>();
        Manager->PaintPuzzlePieces(*board, level);
        std::vector<Color> seen;
        for (const auto& piece : board->Pieces)
            seen.push_back(Varnet::Colors::CvdSimulation::Simulate(piece->MainSprite->color(), vision));
        // The colours are already copied into seen, so the board can go at once; the readability
        // test alone builds twelve of them.
        Engine::Object::DestroyImmediate(go);
        return Varnet::Colors::Ciede2000::SmallestDifference(seen);
    }

    LevelManager* Manager = nullptr;

private:
    EngineTests::TempFolder _Folder{"colour-vision"};
};

// Three boards of the pack that one kind of player or another cannot read as authored: a small
// early board, a middle one and the largest.
TEST_F(ColorVisionPatternsTest, ThreeKnownLevelsAreReadableInEveryMode) {
    const ColorVision all[] = {ColorVision::Normal, ColorVision::Protan, ColorVision::Deutan,
                               ColorVision::Tritan};
    for (int id : {14, 119, 395}) {
        const Level& level = LevelNumber(id);
        const double threshold = LevelValidator::Threshold(level.Difficulty);
        int unreadable = 0;
        for (ColorVision vision : all) {
            SCOPED_TRACE(testing::Message()
                         << "level " << id << " seen " << Varnet::Colors::ColorVisionName(vision));
            // The same measure for the authored colours, with no remap: the board is painted as
            // plain colours and each is passed through the simulation for this player.
            const double authored = Varnet::Colors::Ciede2000::SmallestDifference([&] {
                std::vector<Color> cells = LevelValidator::PaintBoard(level, Manager->InterpolationMode);
                for (Color& c : cells)
                    c = Varnet::Colors::CvdSimulation::Simulate(c, vision);
                return cells;
            }());
            unreadable += authored < threshold ? 1 : 0;
            EXPECT_GE(PaintedAndSeen(level, vision), threshold);
        }
        // Without this check the test could pass on levels whose authored colours were readable
        // for everyone, and so prove nothing about the remap.
        EXPECT_GE(unreadable, 1) << "level " << id << " should need the remap for some player";
    }
}

TEST_F(ColorVisionPatternsTest, NormalVisionPaintsTheAuthoredCorners) {
    const Level& level = LevelNumber(14);
    Varnet::Save::ColorVisionPreference::Write(ColorVision::Normal);
    Engine::GameObject* go = Varnet::Gameplay::BoardGenerator::Construct(level.BoardHeight, level.BoardWidth);
    Board* board = go->GetComponent<Board>();
    Manager->PaintPuzzlePieces(*board, level);
    EXPECT_EQ(board->Pieces.front()->MainSprite->color(), level.ColorPattern->topLeftCorner);
    EXPECT_EQ(board->Pieces.back()->MainSprite->color(), level.ColorPattern->bottomRightCorner);
    // A count of zero shows that the authored corners were used directly, and not found again by a
    // search that ended on the same colours.
    EXPECT_EQ(ColorVisionPatterns::Searches(), 0) << "normal vision needs no search";
    Engine::Object::DestroyImmediate(go);
}

TEST_F(ColorVisionPatternsTest, EachLevelAndModeIsSearchedOnceAndThenServedFromTheCache) {
    const Level& level = LevelNumber(119);
    const auto& first = ColorVisionPatterns::For(level, ColorVision::Deutan, InterpolationMode::OKLab);
    EXPECT_EQ(ColorVisionPatterns::Searches(), 1);
    const auto& again = ColorVisionPatterns::For(level, ColorVision::Deutan, InterpolationMode::OKLab);
    // Equal addresses prove that the stored entry itself came back, not a second result with the
    // same content.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(ColorVisionPatterns::Searches(), 1);

    // Another mode, another level, or the same level listed under another segment is its own entry.
    ColorVisionPatterns::For(level, ColorVision::Protan, InterpolationMode::OKLab);
    ColorVisionPatterns::For(LevelNumber(14), ColorVision::Deutan, InterpolationMode::OKLab);
    Level harder = level;
    harder.Difficulty = "Easy";
    const auto& stricter = ColorVisionPatterns::For(harder, ColorVision::Deutan, InterpolationMode::OKLab);
    // The four are level 119 for Deutan and for Protan, level 14 for Deutan, and 119 again as
    // "Easy". The last differs from the first only in difficulty, so difficulty must be part of
    // what tells entries apart.
    EXPECT_EQ(ColorVisionPatterns::Searches(), 4);
    EXPECT_EQ(ColorVisionPatterns::CachedCount(), 4u);
    EXPECT_GE(stricter.SmallestSeen, LevelValidator::Threshold("Easy"));

    // Painting the level twice searches no more.
    PaintedAndSeen(level, ColorVision::Deutan);
    PaintedAndSeen(level, ColorVision::Deutan);
    EXPECT_EQ(ColorVisionPatterns::Searches(), 4);
}

TEST_F(ColorVisionPatternsTest, AFreshSearchFindsTheSameCornersAsTheCachedOne) {
    const Level& level = LevelNumber(395);
    // Taken by value, because Clear drops the cached entries and a reference into the cache would
    // dangle.
    const auto first = ColorVisionPatterns::For(level, ColorVision::Protan, InterpolationMode::OKLab);
    ColorVisionPatterns::Clear();
    const auto second = ColorVisionPatterns::For(level, ColorVision::Protan, InterpolationMode::OKLab);
    EXPECT_EQ(ColorVisionPatterns::Searches(), 1);
    // Unchanged corners would match on both runs whatever the search did, so the comparison only
    // means something when the remap moved them.
    ASSERT_TRUE(first.Changed);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(first.Corners[k], second.Corners[k]) << "corner " << k;
}

} // namespace
