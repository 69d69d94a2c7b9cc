// The mode bars in the real Game scene: found by their names, handed to the caption and the screen
// manager, and driven through the real input path on a Time and a Moves level.

#include "scenes/ModeBars.h"

#include "gameplay/board/Board.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/LevelNumber.h"
#include "gameplay/modes/ModeBudget.h"
#include "gameplay/modes/MovesMode.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "support/GameSceneFixture.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

using Varnet::Gameplay::Board;
using Varnet::Gameplay::ChallengeModeTimerBar;
using Varnet::Gameplay::LevelManager;
using Varnet::Gameplay::Mode;
using Varnet::Gameplay::MovesMode;

// Play brings up a level in the wanted mode, TouchAnchor sends it one tap, and Named fetches scene
// objects for the checks, independently of the references the components hold.
class ModeBarsTest : public Testing::GameSceneFixture {
public:
    // The first launch's Relax level, then level 1 again in `mode`, as level selection starts it.
    Board* Play(Mode mode) {
        // The mode is set only after the scene has loaded and run, because a fresh load puts
        // LevelManager::Mode back to its starting value.
        LoadGame();
        Frames(60);
        LevelManager::Mode = mode;
        auto* manager = Engine::FindObjectOfType<LevelManager>();
        // ConstructLevel runs as a coroutine, so the level is built over the frames that follow
        // and not by this call. Index 0 is the level the log calls level 1.
        manager->StartCoroutine(manager->ConstructLevel(0));
        Frames(5 * 60); // slid in, dealt, open for play
        return Engine::FindObjectOfType<Board>();
    }
    // A press and lift on a fixed piece: a pick attempt the piece refuses.
    void TouchAnchor(Board* board) {
        for (const auto& piece : board->Pieces)
            if (piece && piece->IsFixed) {
                // Injected mouse input is in screen coordinates, so the piece's world position
                // goes through the main camera first.
                const Engine::Vector3 p =
                    Engine::Camera::main()->WorldToScreenPoint(piece->transform()->position());
                Engine::Input::InjectMouseDown(0, {p.x, p.y});
                // Press and lift need a frame each, or the game would never see the button held
                // down.
                Frames(1);
                Engine::Input::InjectMouseUp(0, {p.x, p.y});
                Frames(1);
                return;
            }
        // This failure is not fatal: the calling test carries on and its later checks run without
        // a touch.
        ADD_FAILURE() << "no anchor on the board";
    }
    // Inactive objects have to be searched too, since the tests look up MovesBar while it is
    // hidden. The first object with the name wins, and null means there is none.
    static Engine::GameObject* Named(const char* name) {
        for (Engine::GameObject* go : Engine::Scene::Active()->AllObjects(true))
            if (go->name() == name) return go;
        return nullptr;
    }
};

} // namespace

TEST_F(ModeBarsTest, TheBarsAreHandedToTheCaptionAndTheScreenManagerByName) {
    LoadGame();
    Frames(1);
    auto* caption = Engine::FindObjectOfType<Varnet::Gameplay::LevelNumber>();
    auto* manager = Engine::FindObjectOfType<Varnet::UserInterface::UIManager>();
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(manager, nullptr);
    // Pointers are compared, so another object that merely looks the same would not pass.
    EXPECT_EQ(caption->ChallengeModeTimer.Get(), Named("TimerBar"));
    EXPECT_EQ(caption->MovesModeStarsBar.Get(), Named("MovesBar"));
    EXPECT_EQ(caption->MovesModeText.Get(), Named("MovesModeText"));
    EXPECT_EQ(manager->MovesModeGO.Get(), Named("MovesBar"));
    EXPECT_EQ(Engine::FindObjectOfType<ChallengeModeTimerBar>()->TimerBar.Get(), Named("TimerBar"));
    EXPECT_EQ(Engine::FindObjectOfType<MovesMode>()->SliderGO.Get(), Named("MovesBar"));
    // A Relax level shows neither.
    EXPECT_EQ(Named("TimerBar")->transform()->localScale().x, 0.0f);
    // The two bars hide in different ways: the timer is squeezed to zero width, while the moves
    // bar and its text are deactivated.
    EXPECT_FALSE(Named("MovesBar")->activeInHierarchy());
    EXPECT_FALSE(Named("MovesModeText")->activeInHierarchy());
}

TEST_F(ModeBarsTest, ATimeLevelWaitsForTheFirstTouchAndEndsWhenItsTimeRunsOut) {
    Board* board = Play(Mode::Time);
    ASSERT_NE(board, nullptr);
    auto* timer = Engine::FindObjectOfType<ChallengeModeTimerBar>();
    EXPECT_EQ(Named("TimerBar")->transform()->localScale().x, 1.0f);
    ASSERT_GT(timer->TotalTime, 0.0f);
    // Each unfixed piece is worth four seconds, so 10 pieces give 40.
    EXPECT_EQ(timer->TotalTime, 4.0f * static_cast<float>(ChallengeModeTimerBar::UnfixedPieces));
    // Play has already run 300 frames by now, so a clock that started with the level would show
    // less than the total.
    EXPECT_EQ(timer->TimeLeft(), timer->TotalTime) << "looking at the board costs no time";

    int fails = 0;
    // Declared after the counter, so it is destroyed first and the handler's reference to fails
    // stays valid for as long as the subscription exists.
    const Engine::Subscription failed = LevelManager::LevelFail.Subscribe([&] { ++fails; });
    TouchAnchor(board);
    EXPECT_TRUE(timer->IsCounting());
    // At 60 frames a second, a 40 second level runs 2430 frames here, half a second past zero. The
    // 60 frames after that reach a second and a half, so the fail must fall between the two.
    Frames(static_cast<int>(timer->TotalTime * 60.0f) + 30);
    EXPECT_EQ(fails, 0) << "a second's grace after zero";
    Frames(60);
    // An exact count also catches a fail that is raised again on later frames.
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(Logged("game over: the time ran out on level 1"));
}

TEST_F(ModeBarsTest, AMovesLevelShowsItsBudgetAboveTheBoard) {
    ASSERT_NE(Play(Mode::Moves), nullptr);
    // The expected figure comes from the level's own piece count at 2.5 moves a piece, so the test
    // holds whatever number of pieces is dealt.
    const int budget = Varnet::Gameplay::ModeBudget::Moves(2.5f, MovesMode::UnfixedPieces);
    ASSERT_GT(budget, 0);
    EXPECT_TRUE(Named("MovesBar")->activeInHierarchy());
    EXPECT_TRUE(Named("MovesModeText")->activeInHierarchy());
    EXPECT_EQ(Named("MovesModeText")->GetComponent<Engine::Text>()->text(),
              "Moves left : " + std::to_string(budget));
    EXPECT_EQ(Named("TimerBar")->transform()->localScale().x, 0.0f);
}
