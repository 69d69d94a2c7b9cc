// The level-complete star row: which stars come, when each pops in and with which sound, the
// paid video's full row, and the still version under reduced motion.

#include "effects/StarSystemController.h"
#include "effects/StarSystemView.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/Mode.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "save/MotionPreference.h"
#include "save/PrefConsts.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using Varnet::Effects::StarSystemController;
using Varnet::Effects::StarSystemView;
using Varnet::Gameplay::LevelManager;
using Varnet::Gameplay::Mode;

// Time is counted in frames here, sixty to the second.
constexpr int Second = 60;

class StarSystemTest : public Testing::EngineFixture {
public:
    void TearDown() override {
        // The reduced motion test writes this preference, and left in place it would change how
        // the stars move in whatever test runs next.
        Engine::PlayerPrefs::DeleteKey(Varnet::Save::PrefConsts::REDUCED_MOTION);
        EngineFixture::TearDown();
    }

    // The row inactive, as inside a closed popup; Open() shows it.
    StarSystemView* Make() {
        Row = Engine::GameObject::Create("Stars");
        // Switched off before the components are added, so nothing of the sequence runs until
        // Open() and each test can set the mode and the stars first.
        Row->SetActive(false);
        View = Row->AddComponent<StarSystemView>();
        Controller = Row->AddComponent<StarSystemController>();
        for (std::size_t i = 0; i < 3; ++i) {
            View->EmptyStars[i] = Engine::GameObject::Create("Empty")->AddComponent<Engine::Image>();
            // The outlines start faint and the stars whole, the reverse of what an opened row must
            // show. The checks made right after Open() therefore can't pass on values left from
            // here.
            View->EmptyStars[i]->SetAlpha(0.3f);
            Engine::GameObject* star = Engine::GameObject::Create("Star");
            star->transform()->SetParent(Row->transform(), false);
            View->Stars[i] = star->AddComponent<Engine::Image>();
            View->Stars[i]->SetAlpha(1.0f);
        }
        // Keeps the star's number, counted from 1, with the game time of the call, so order and
        // spacing can both be checked.
        View->PlayStarSound = [this](int star) { Sounds.emplace_back(star, Engine::Time::time()); };
        // Reads Paid at the moment of the call, so a test can change the answer after the row is
        // built.
        View->RVButtonClicked = [this] { return Paid; };
        return View;
    }
    void Open() {
        Row->SetActive(true);
        OpenedAt = Engine::Time::time();
    }
    float Alpha(int star) const { return View->Stars[static_cast<std::size_t>(star)]->color().a; }
    // The distance from full size, whether the star is larger or smaller. Only x is read.
    float ScaleOff(int star) const {
        return std::fabs(View->Stars[static_cast<std::size_t>(star)]->transform()->localScale().x - 1.0f);
    }

    Engine::GameObject* Row = nullptr;
    StarSystemView* View = nullptr;
    StarSystemController* Controller = nullptr;
    std::vector<std::pair<int, float>> Sounds; // star, game time
    bool Paid = false;
    float OpenedAt = 0.0f;
};

TEST_F(StarSystemTest, AThreeStarTimeLevelPopsItsStarsAtZeroPointTwoAndPointFourWithTheirOwnSounds) {
    LevelManager::Mode = Mode::Time;
    Varnet::Gameplay::ChallengeModeTimerBar::StarsGained = 3;
    Make();
    Open();
    // Empty at once: outlines whole, stars hidden.
    EXPECT_FLOAT_EQ(View->EmptyStars[0]->color().a, 1.0f);
    EXPECT_FLOAT_EQ(Alpha(0), 0.0f);
    // Long enough for the controller's delay, the last star's start 0.4 s later and its whole
    // fade.
    Frames(2 * Second + Second / 2);
    ASSERT_EQ(Sounds.size(), 3u);
    const float start = OpenedAt + Controller->Delay;
    const float expected[] = {0.0f, 0.2f, 0.4f};
    for (int k = 0; k < 3; ++k) {
        // The sounds count stars from 1, while Alpha() and ScaleOff() count from 0.
        EXPECT_EQ(Sounds[static_cast<std::size_t>(k)].first, k + 1);
        // A start can only fall on a frame, so two and a half frames, about 0.04 s, are allowed.
        // That is well below the 0.2 s between stars, so a swapped or merged start still fails.
        EXPECT_NEAR(Sounds[static_cast<std::size_t>(k)].second - start, expected[k], 2.5f / Second) << k;
        EXPECT_FLOAT_EQ(Alpha(k), 1.0f);
        EXPECT_NEAR(ScaleOff(k), 0.0f, 1e-4f) << "the punch ends where it started";
    }
    EXPECT_EQ(View->StarsShown(), 3);
}

TEST_F(StarSystemTest, EachStarFadesInOverTheDurationFromItsOwnDelay) {
    LevelManager::Mode = Mode::Moves;
    Varnet::Gameplay::MovesMode::StarsGained = 2;
    Make();
    Open();
    // 0.3 s into the animation: the first star half-way, the second 0.1 s into its fade.
    Frames(static_cast<int>((Controller->Delay + 0.3f) * Second));
    EXPECT_GT(Alpha(0), 0.3f);
    EXPECT_LT(Alpha(0), 0.95f);
    EXPECT_GT(Alpha(1), 0.0f);
    EXPECT_LT(Alpha(1), Alpha(0));
    EXPECT_GT(ScaleOff(0), 1e-3f) << "it punches while it comes";
    EXPECT_FLOAT_EQ(Alpha(2), 0.0f);
    // Past the end of both fades, so a star that is still hidden now was left out and is not
    // merely late.
    Frames(Second);
    EXPECT_FLOAT_EQ(Alpha(2), 0.0f) << "the third was not earned";
    EXPECT_EQ(Sounds.size(), 2u);
}

TEST_F(StarSystemTest, NoStarsOrRelaxShowNothing) {
    for (const Mode mode : {Mode::Moves, Mode::Relax}) {
        Sounds.clear();
        LevelManager::Mode = mode;
        Varnet::Gameplay::MovesMode::StarsGained = 0;
        // The timer bar keeps three stars on purpose: Moves has to read its own count of 0, and
        // Relax must show none whatever the counters hold.
        Varnet::Gameplay::ChallengeModeTimerBar::StarsGained = 3;
        // The second pass builds another row, and Row, View and Controller then point to that one.
        Make();
        Open();
        Frames(3 * Second);
        EXPECT_TRUE(Sounds.empty());
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(Alpha(k), 0.0f);
        EXPECT_EQ(View->StarsShown(), 0);
    }
}

TEST_F(StarSystemTest, ThePaidVideoReplaysTheRowWithAllThreeStars) {
    LevelManager::Mode = Mode::Moves;
    Varnet::Gameplay::MovesMode::StarsGained = 1;
    Make();
    Open();
    Frames(3 * Second);
    ASSERT_EQ(View->StarsShown(), 1);
    Sounds.clear();
    // True only around the call, so the row has to take the answer as the animation is started and
    // keep it for the stars that come later.
    Paid = true;
    View->PlayStarAnimation(0.6f);
    Paid = false;
    Frames(Second);
    EXPECT_EQ(View->StarsShown(), 3);
    // Three sounds and not two: the star already shown is played again with the others.
    ASSERT_EQ(Sounds.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(Alpha(k), 1.0f);
}

TEST_F(StarSystemTest, ClosingThePopupBeforeTheDelayPlaysNothing) {
    LevelManager::Mode = Mode::Time;
    Varnet::Gameplay::ChallengeModeTimerBar::StarsGained = 3;
    Make();
    Open();
    // One second has to stay shorter than the controller's delay. The two seconds after closing
    // would have brought the stars if the wait had gone on.
    Frames(Second);
    Row->SetActive(false);
    Frames(2 * Second);
    EXPECT_TRUE(Sounds.empty());
    // Opened again, the row runs from the start.
    Open();
    Frames(2 * Second + Second / 2);
    // Exactly three, so the broken-off first run has added nothing to the second.
    EXPECT_EQ(Sounds.size(), 3u);
}

TEST_F(StarSystemTest, ReducedMotionFadesTheStarsInWithoutAPunchAtTheSameTimes) {
    Varnet::Save::MotionPreference::Write(true);
    LevelManager::Mode = Mode::Time;
    Varnet::Gameplay::ChallengeModeTimerBar::StarsGained = 3;
    Make();
    Open();
    float scaleOff = 0.0f;
    for (int f = 0; f < 3 * Second; ++f) {
        // Sampled on each frame, since a punch ends at the size it started from and a check at the
        // end alone would miss it.
        Frames(1);
        for (int k = 0; k < 3; ++k)
            scaleOff = std::max(scaleOff, ScaleOff(k));
    }
    EXPECT_FLOAT_EQ(scaleOff, 0.0f);
    ASSERT_EQ(Sounds.size(), 3u);
    // The same rhythm as with motion: the third star comes 0.4 s after the first.
    EXPECT_NEAR(Sounds[2].second - Sounds[0].second, 0.4f, 2.5f / Second);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(Alpha(k), 1.0f);
}

} // namespace
