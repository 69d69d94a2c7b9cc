/*
 * Plays the limited-moves mode by raising the events that the board, the pieces and the level
 * manager would raise, with no board in the scene. A deal sets the budget, each counted move
 * spends one, and the bar, heading and star markers follow; a spent budget raises game over after
 * a short wait unless the level is completed first. Tests change settings before loading the scene
 * and subscribe to game over before play starts. The remaining moves can be read right after an
 * event, but the game-over wait needs frames to pass.
 */
#include "gameplay/modes/MovesMode.h"

#include "gameplay/ModeBarsScene.h"
#include "gameplay/pieces/Piece.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Varnet::Gameplay::LevelManager;
using Varnet::Gameplay::MovesGame;
using Varnet::Gameplay::Piece;
using Varnet::Gameplay::PreviewHint;

namespace {

class MovesModeTest : public Testing::ModeBarsScene {
public:
    // Raises the counting event without moving any piece. The budget changes during each raise, so
    // no frame is needed before reading what remains.
    static void Count(int moves) {
        for (int i = 0; i < moves; ++i)
            Piece::CountMoves.Raise();
    }
};

} // namespace

TEST_F(MovesModeTest, ADealMakesABudgetOfTwoAndAHalfMovesAPiece) {
    Load(Mode::Moves);
    Deal(8);
    EXPECT_EQ(Moves->MovesTotal, 20);
    EXPECT_EQ(Moves->MovesRemaining, 20);
    EXPECT_EQ(Moves->LevelID, Level);
    EXPECT_EQ(Moves->MovesGame, MovesGame::Start);
    EXPECT_EQ(Heading(), "Moves left : 20");
    // The bar is scaled in moves and not in percent, so its value can be compared directly with
    // the moves remaining.
    EXPECT_EQ(SliderOf("MovesBar")->maxValue(), 20.0f);
    EXPECT_EQ(SliderOf("MovesBar")->value(), 20.0f);
    for (const auto* star : {&Moves->Star1, &Moves->Star2, &Moves->Star3})
        EXPECT_TRUE(Bright(*star));
}

TEST_F(MovesModeTest, TheMarkersSitAtTheirThresholdsAlongTheBar) {
    Load(Mode::Moves);
    Deal(8);
    // Expected places are computed from the bar's actual width, so a change of layout does not
    // break the test. The default thresholds of 0, 20 and 40 % give the offsets.
    const float width = Moves->SliderGO->GetComponent<Engine::RectTransform>()->rect().width;
    const float start = Moves->StarsStartingPosition->x;
    EXPECT_FLOAT_EQ(Moves->Star1->localPosition().x, start);
    EXPECT_FLOAT_EQ(Moves->Star2->localPosition().x, start + width * 0.2f);
    EXPECT_FLOAT_EQ(Moves->Star3->localPosition().x, start + width * 0.4f);
    // A second level starts from the designed place again, not from where the first one left them.
    Deal(8);
    EXPECT_FLOAT_EQ(Moves->Star3->localPosition().x, start + width * 0.4f);
}

TEST_F(MovesModeTest, EachCountedMoveSpendsOneAndDimsTheMarkersItReaches) {
    Load(Mode::Moves);
    Deal(8);
    Count(12);
    Frames(1);
    // 8 of 20 left is 40 %: three stars, though the third marker is already dark.
    EXPECT_EQ(Moves->MovesRemaining, 8);
    EXPECT_EQ(Heading(), "Moves left : 8");
    EXPECT_EQ(SliderOf("MovesBar")->value(), 8.0f);
    EXPECT_EQ(MovesMode::StarsGained, 3);
    EXPECT_EQ(StarColor(Moves->Star3), Engine::Color::Black());
    EXPECT_TRUE(Bright(Moves->Star2));
    // 12 + 5 = 17 moves spent leaves 3 of 20, or 15 %, which is under the two-star threshold but
    // still above zero.
    Count(5);
    Frames(1);
    EXPECT_EQ(MovesMode::StarsGained, 1);
    EXPECT_EQ(StarColor(Moves->Star2), Engine::Color::Black());
    EXPECT_TRUE(Bright(Moves->Star1));
}

TEST_F(MovesModeTest, TheBudgetNeverGoesBelowZero) {
    Load(Mode::Moves);
    Deal(2); // 5 moves
    // Four more moves than the budget of 2.5 x 2 = 5.
    Count(9);
    EXPECT_EQ(Moves->MovesRemaining, 0);
    EXPECT_EQ(Heading(), "Moves left : 0");
}

TEST_F(MovesModeTest, ASpentBudgetEndsTheLevelHalfASecondLater) {
    Testing::GameOverLog over;
    Load(Mode::Moves);
    Deal(2);
    Count(5);
    Frames(1);
    EXPECT_EQ(Moves->MovesGame, MovesGame::Stop);
    Frames(25); // 0.43 s
    EXPECT_TRUE(over.Moves.empty()) << "the board may still report the last move completing the level";
    // Together with the frames before, this makes 36 frames, about 0.6 s, which is past the half
    // second.
    Frames(10);
    ASSERT_EQ(over.Moves.size(), 1u);
    // The event carries the ID of the level that was dealt.
    EXPECT_EQ(over.Moves[0], Level);
    Frames(60);
    EXPECT_EQ(over.Moves.size(), 1u) << "raised once";
}

TEST_F(MovesModeTest, CompletingTheLevelWithTheLastMoveWinsWithNoStarLeft) {
    Testing::GameOverLog over;
    Load(Mode::Moves);
    Deal(2);
    Count(5);
    Frames(15); // the board reports completion 0.25 s after the drop
    // Arrives while the game-over wait is still running and must cancel it. With 0 of 5 moves left
    // the share is 0 %, so the win earns no star.
    LevelManager::LevelComplete.Raise(Level);
    EXPECT_TRUE(Moves->IsLevelComplete);
    EXPECT_EQ(MovesMode::StarsGained, 0);
    Frames(60);
    EXPECT_TRUE(over.Moves.empty());
}

TEST_F(MovesModeTest, OnlyMovesModeWatchesTheBudget) {
    Testing::GameOverLog over;
    Load(Mode::Relax);
    Deal(2);
    Count(5);
    Frames(60);
    EXPECT_EQ(Moves->MovesRemaining, 0) << "the moves are counted in every mode";
    EXPECT_TRUE(over.Moves.empty());
}

TEST_F(MovesModeTest, ExtraMovesNeverFillTheBudgetPastItsTotal) {
    Load(Mode::Moves);
    Deal(8);
    Count(12);
    // 8 + 20 would be 28, so the budget is capped at its total of 20. The third marker, dark after
    // the twelve moves, turns white again.
    PreviewHint::RewardGainedMoves.Raise(); // 20 more
    EXPECT_EQ(Moves->MovesRemaining, 20);
    EXPECT_EQ(Heading(), "Moves left : 20");
    EXPECT_TRUE(Bright(Moves->Star3));
    Count(3);
    PreviewHint::RewardGainedMoves.Raise();
    EXPECT_EQ(Moves->MovesRemaining, 20);
}

TEST_F(MovesModeTest, ExtraMovesWithNoLevelAreLoggedAndChangeNothing) {
    Load(Mode::Moves);
    // Raised after loading but before any deal, when there is no budget to add to.
    PreviewHint::RewardGainedMoves.Raise();
    EXPECT_EQ(Moves->MovesRemaining, 0);
    EXPECT_TRUE(Logged("MovesMode extra moves arrived with no level"));
    // Play goes on: the next level deals as usual.
    Deal(8);
    EXPECT_EQ(Moves->MovesRemaining, 20);
}

TEST_F(MovesModeTest, ContinuingAfterALossGivesTheExtraMovesOfTheSameBar) {
    Testing::GameOverLog over;
    Settings().ExtraMoves = 5;
    Load(Mode::Moves);
    Deal(8);
    Count(20);
    // Long enough for the half-second wait to end, so the continue comes after a real loss.
    Frames(40);
    ASSERT_EQ(over.Moves.size(), 1u);
    LevelManager::LevelRetryMoves.Raise();
    // The total stays at 20, so the bar keeps its scale and starts again at 5 of 20 instead of
    // looking full.
    EXPECT_EQ(Moves->MovesTotal, 20);
    EXPECT_EQ(Moves->MovesRemaining, 5);
    EXPECT_EQ(SliderOf("MovesBar")->maxValue(), 20.0f);
    EXPECT_EQ(SliderOf("MovesBar")->value(), 5.0f);
    EXPECT_EQ(Heading(), "Moves left : 5");
    EXPECT_EQ(Moves->MovesGame, MovesGame::Start);
    for (const auto* star : {&Moves->Star1, &Moves->Star2, &Moves->Star3})
        EXPECT_TRUE(Bright(*star)) << "white until the next counted move";
    // 4 of 20 left is 20 %, far below the third marker's 40 %, so the first counted move darkens
    // it.
    Count(1);
    EXPECT_EQ(StarColor(Moves->Star3), Engine::Color::Black());
}

TEST_F(MovesModeTest, AContinueLargerThanTheBudgetBecomesTheBudget) {
    Settings().ExtraMoves = 30;
    Load(Mode::Moves);
    Deal(8);
    Count(20);
    LevelManager::LevelRetryMoves.Raise();
    // 30 extra moves do not fit in a budget of 20, so the total and the bar's maximum grow with
    // them.
    EXPECT_EQ(Moves->MovesTotal, 30);
    EXPECT_EQ(Moves->MovesRemaining, 30);
    EXPECT_EQ(SliderOf("MovesBar")->maxValue(), 30.0f);
}

TEST_F(MovesModeTest, BadThresholdsAreLoggedAndTheLevelStillPlays) {
    Testing::GameOverLog over;
    // Each threshold is unusable in its own way: a fraction, not a number, and negative. All three
    // must fall back to the defaults, and the multiplier to 2.5.
    Settings().Percentage3Star_Moves = 0.5f;
    Settings().Percentage2Star_Moves = std::numeric_limits<float>::quiet_NaN();
    Settings().Percentage1Star_Moves = -10.0f;
    Settings().MovesMultiplier = std::numeric_limits<float>::quiet_NaN();
    Load(Mode::Moves);
    Deal(8);
    EXPECT_TRUE(Logged("Percentage3Star_Moves"));
    EXPECT_TRUE(Logged("Percentage2Star_Moves"));
    EXPECT_TRUE(Logged("Percentage1Star_Moves"));
    EXPECT_TRUE(Logged("MovesMultiplier"));
    EXPECT_EQ(Moves->MovesTotal, 20);
    EXPECT_EQ(Moves->MovesModeStarsCriteria.Third, 40.0f);
    Count(12);
    Frames(1);
    EXPECT_EQ(MovesMode::StarsGained, 3);
    // Spends the remaining 8, which shows that game over still works on the fallback values.
    Count(8);
    Frames(40);
    EXPECT_EQ(over.Moves.size(), 1u);
}

TEST_F(MovesModeTest, WithoutItsBarTheBudgetIsStillKept) {
    Testing::GameOverLog over;
    Load(Mode::Moves);
    // Both references are cleared before the first deal, so the mode never gets to use the bar in
    // this test.
    Moves->SliderGO = nullptr;
    Moves->Slider = nullptr;
    Deal(2);
    EXPECT_TRUE(Logged("MovesMode no bar object"));
    // The count is taken after the first complaint; a second deal must not add another line.
    const auto lines = Logs.size();
    Deal(2);
    EXPECT_EQ(Logs.size(), lines) << "said once";
    Count(5);
    EXPECT_EQ(Heading(), "Moves left : 0");
    Frames(40);
    EXPECT_EQ(over.Moves.size(), 1u);
}

TEST_F(MovesModeTest, HidingTheBarKeepsTheBudget) {
    Load(Mode::Moves);
    Deal(8);
    Count(3);
    // Switching objects on and off runs their enable and disable callbacks, which must not reset
    // the budget. One move is even counted while the bar is hidden: 20 - 3 - 1 = 16.
    Moves->SliderGO->SetActive(true);
    Moves->SliderGO->SetActive(false);
    Moves->MovesModeText->SetActive(false);
    Count(1);
    Moves->SliderGO->SetActive(true);
    EXPECT_EQ(Moves->MovesRemaining, 16);
}
