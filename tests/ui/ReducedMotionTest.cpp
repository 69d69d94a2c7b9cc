// Reduced motion: the stored choice and the system's default, and what it makes of the motions
// around the level end — fades where the stars and icons fly, no springs or punches — with every
// end state and every timing as without it.

#include "ChestSceneFixture.h"
#include "UiFixture.h"

#include "effects/LevelEndButtonsAnimation.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "platform/core/Application.h"
#include "platform/resources/PlayerPrefs.h"
#include "save/MotionPreference.h"
#include "ui/IconFlight.h"
#include "ui/PopupScaleIn.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Varnet::Save::MotionPreference;

// An empty Stored leaves the preference unset, and an empty System means that no system query is
// installed.
struct PreferenceCase {
    std::optional<int> Stored;
    std::optional<bool> System;
    bool Reduced;
};

class MotionPreferenceTest : public Testing::EngineFixture {};

TEST_F(MotionPreferenceTest, TheStoredChoiceWinsElseTheSystemsSettingElseFullMotion) {
    // The cases cover both directions of the override: a stored 0 keeps full motion although the
    // system asks for less, and a stored 1 reduces motion although the system does not.
    const PreferenceCase cases[] = {
        {std::nullopt, std::nullopt, false},
        {std::nullopt, false, false},
        {std::nullopt, true, true},
        {0, true, false},
        {1, false, true},
        {1, std::nullopt, true},
    };
    for (const PreferenceCase& c : cases) {
        // Preferences outlast a loop pass, so a choice stored by an earlier case would otherwise
        // decide the cases that store nothing.
        Engine::PlayerPrefs::ResetForTesting();
        if (c.Stored) Engine::PlayerPrefs::SetInt("Reduced_Motion", *c.Stored);
        const std::optional<bool> system = c.System;
        // The lambda captures its own copy of the answer. It is removed at the end of the pass, so
        // that the next case without a system setting really has none.
        if (system) Engine::Application::SetSystemReducedMotionQuery([system] { return system; });
        EXPECT_EQ(MotionPreference::Reduced(), c.Reduced)
            << "stored " << c.Stored.value_or(-1) << ", system " << (system ? (*system ? 1 : 0) : -1);
        Engine::Application::SetSystemReducedMotionQuery(nullptr);
    }
    // Writing is what makes the choice the player's: the system no longer decides.
    Engine::PlayerPrefs::ResetForTesting();
    Engine::Application::SetSystemReducedMotionQuery([] { return std::optional<bool>(true); });
    // The system query still answers true, so a false result is possible only if writing false is
    // stored as a choice and not treated as no choice.
    MotionPreference::Write(false);
    EXPECT_FALSE(MotionPreference::Reduced());
    Engine::Application::SetSystemReducedMotionQuery(nullptr);
    Engine::PlayerPrefs::ResetForTesting();
}

// The motions on a plain canvas, with and without reduced motion.
class MotionTest : public UiTests::UiFixture, public ::testing::WithParamInterface<bool> {
public:
    // The choice is written after the reset and before a test builds its widgets, so a component
    // that reads it on creation or activation already sees the parameter.
    void SetUp() override {
        UiFixture::SetUp();
        Engine::PlayerPrefs::ResetForTesting();
        MotionPreference::Write(GetParam());
        Host = Engine::GameObject::Create("Host")->AddComponent<Holder>();
    }
    void TearDown() override {
        Engine::PlayerPrefs::ResetForTesting();
        UiFixture::TearDown();
    }
    // An empty component that gives the tests something to start coroutines on.
    struct Holder : Engine::Component {};
    // Wraps a routine so that a test can see when it has finished. The routine is taken by value
    // and so lives in this coroutine's own frame, but the flag is a reference and must outlive the
    // coroutine.
    static Engine::Routine Until(Engine::Routine routine, bool& done) {
        co_await std::move(routine);
        done = true;
    }
    static bool Reduced() { return GetParam(); }

    Holder* Host = nullptr;
};

TEST_P(MotionTest, AnIconLandsWhereAndWhenItsFlightWouldHave) {
    Engine::Image* icon = MakeImage("Icon", nullptr, {0.0f, 0.0f}, {96, 96}, {100, 100});
    // The icon starts at scale zero, so the final scale of 1 checked at the end has to come from
    // the routine.
    icon->transform()->SetLocalScale(Engine::Vector3::Zero());
    const Engine::Vector3 start = icon->transform()->position();
    const Engine::Vector3 end = start + Engine::Vector3{800.0f, 600.0f, 0.0f}; // 1000 units: 0.5 s of flight
    bool landed = false;
    Host->StartCoroutine(Until(Varnet::UserInterface::IconFlight::Fly(icon->gameObject(), end), landed));
    // At 60 frames a second the 0.2 s wait is 12 frames and the 0.5 s flight is 30, so frame 27 is
    // halfway through the movement.
    Frames(12 + 15); // the 0.2 s wait, then half the flight
    const float covered = Engine::Vector3::Distance(icon->transform()->position(), start);
    if (Reduced()) {
        // Exact equality is meant: with reduced motion the icon is put on its target, not moved
        // towards it.
        EXPECT_EQ(covered, Engine::Vector3::Distance(end, start)) << "no flight: it is at its place";
        EXPECT_GT(icon->color().a, 0.2f);
        EXPECT_LT(icon->color().a, 0.8f) << "fading in";
    } else {
        // The wide window around 500 units shows that the icon is under way without fixing the
        // easing curve.
        EXPECT_GT(covered, 300.0f);
        EXPECT_LT(covered, 700.0f);
        EXPECT_FLOAT_EQ(icon->color().a, 1.0f);
    }
    // Counting goes on from the 27 frames already run. The limit of 200 ends the loop if the
    // routine never finishes, and the frame check after it then fails.
    int frames = 27;
    while (!landed && frames < 200) {
        Frames(1);
        ++frames;
    }
    // Both end at the same frame (give or take the last frame's step), in the same state.
    EXPECT_NEAR(frames, 12 + 30, 2);
    EXPECT_EQ(icon->transform()->position(), end);
    // The position must be final on landing, while scale and opacity are given another 12 frames
    // to settle.
    Frames(12);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(icon->color().a, 1.0f);
}

TEST_P(MotionTest, APopupCardScalesInOnlyWithFullMotion) {
    Engine::RectTransform* card = MakeRect("Card", nullptr, {0.5f, 0.5f}, {600, 600});
    // The card is inactive while the component is added, so the activation below happens with the
    // component already in place.
    card->gameObject()->SetActive(false);
    card->gameObject()->AddComponent<Varnet::UserInterface::PopupScaleIn>();
    card->gameObject()->SetActive(true);
    Frames(3);
    if (Reduced())
        EXPECT_FLOAT_EQ(card->transform()->localScale().x, 1.0f);
    else
        EXPECT_LT(card->transform()->localScale().x, 1.0f);
    // By now 33 frames, a little over half a second, have passed, and both variants must rest at
    // full size.
    Frames(30);
    EXPECT_FLOAT_EQ(card->transform()->localScale().x, 1.0f);
}

TEST_P(MotionTest, TheLevelEndButtonsComeInOnTheSameClock) {
    Engine::RectTransform* row = MakeRect("Buttons", nullptr, {0.5f, 0.5f}, {800, 200});
    auto* springs = row->gameObject()->AddComponent<Varnet::Effects::LevelEndButtonsAnimation>();
    std::vector<Engine::Image*> faces;
    for (int i = 0; i < 2; ++i)
        faces.push_back(MakeImage("Slot", row->transform(), {0.5f, 0.5f}, {300, 144}));
    springs->SequenceFollows = [] { return true; };
    // Switching the row off and on after the slots were added enables the animation again with
    // both children present.
    row->gameObject()->SetActive(false);
    row->gameObject()->SetActive(true);
    springs->PlayButtonsAnimation(0.5f);
    // 15 frames are 0.25 s, half of the first button's 0.5 s, so its spring or fade must be
    // visibly unfinished.
    Frames(15);
    const float midScale = faces[0]->transform()->localScale().x;
    if (Reduced()) {
        EXPECT_FLOAT_EQ(midScale, 1.0f) << "no spring";
        EXPECT_LT(faces[0]->color().a, 1.0f) << "a fade";
        EXPECT_FLOAT_EQ(faces[1]->transform()->localPosition().y, 0.0f) << "no punch";
    } else {
        EXPECT_NE(midScale, 1.0f);
    }
    int frames = 15;
    // The loop measures when the component itself reports the buttons as in: 0.5 + 0.08 = 0.58 s,
    // or 34.8 frames, which takes 35 whole ones.
    while (!springs->ButtonsIn() && frames < 200) {
        Frames(1);
        ++frames;
    }
    // 0.5 s for the first, the second 0.08 s after it: 35 frames either way.
    EXPECT_NEAR(frames, 35, 1);
    for (Engine::Image* face : faces) {
        EXPECT_FLOAT_EQ(face->transform()->localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(face->color().a, 1.0f);
    }
}

// Runs every MotionTest twice, with the parameter as the stored choice; the lambda makes the test
// names end in Full or Reduced.
INSTANTIATE_TEST_SUITE_P(Motion, MotionTest, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Reduced" : "Full"; });

// The star chest's timeline is the game's: the bar counts, the leaderboard shows and the buttons
// come back at the same moments whether the stars fly or fade.
class ReducedMotionChestTest : public ChestTests::ChestSceneFixture,
                               public ::testing::WithParamInterface<bool> {
public:
    // The choice is written last, so nothing stored while the scene is set up can replace the
    // parameter.
    void SetUp() override {
        Engine::PlayerPrefs::ResetForTesting();
        ChestSceneFixture::SetUp();
        MotionPreference::Write(GetParam());
    }
    void TearDown() override {
        ChestSceneFixture::TearDown();
        Engine::PlayerPrefs::ResetForTesting();
    }
    // Plays a time level to its end through the game's own events. The mode is set before the
    // start event, and the stars only after it and a frame, so that start handling cannot
    // overwrite them. Level 1 is entry 0 of the star list, and the unlocked level is raised to at
    // least 2, never lowered. The wait lasts at most 10 frames and does not report a popup that
    // failed to appear.
    void CompleteTimeLevel(int stars) {
        using Varnet::Gameplay::LevelManager;
        LevelManager::Mode = Varnet::Gameplay::Mode::Time;
        LevelManager::LevelStart.Raise(1);
        Frames(1);
        Varnet::Gameplay::ChallengeModeTimerBar::StarsGained = stars;
        Data().ChallengeModeStars[0] = stars;
        Data().LevelsUnlockedChallenge = std::max(Data().LevelsUnlockedChallenge, 2);
        LevelManager::LevelComplete.Raise(1);
        for (int i = 0; i < 10 && !Shown(ChestTests::UIPopupScreen::LevelEnd); ++i)
            Frames(1);
    }
    std::string BarText() const { return Progress->TextChestProgress->text(); }
};

TEST_P(ReducedMotionChestTest, TheStarsCountAndTheButtonsComeBackOnTheSameClock) {
    // Star1's resting place has to be taken before the level ends, since the star may be in flight
    // afterwards.
    const Engine::Vector3 home = Progress->Star1->transform()->position();
    CompleteTimeLevel(3);
    // The waits add up from here: the bar is read at 0.55, 0.85 and 1.3 s, then the leaderboard at
    // 2.15 s and the buttons at 5.5 s. Changing one wait shifts every later check.
    Seconds(0.3f);
    if (GetParam()) {
        EXPECT_EQ(Progress->Star1->transform()->position(), home) << "the star fades where it is";
        EXPECT_FLOAT_EQ(Scale(Progress->Star1), 1.0f);
    }
    Seconds(0.25f);
    EXPECT_EQ(BarText(), "1 / 6");
    Seconds(0.3f);
    EXPECT_EQ(BarText(), "2 / 6");
    Seconds(0.45f);
    EXPECT_EQ(BarText(), "3 / 6");
    Seconds(0.85f); // t = 2.15
    EXPECT_TRUE(Shown(ChestTests::UIPopupScreen::LeaderBoard));
    EXPECT_TRUE(ButtonsDisabled());
    Seconds(3.35f); // t = 5.5
    EXPECT_FALSE(Shown(ChestTests::UIPopupScreen::LeaderBoard));
    EXPECT_TRUE(ButtonsInteractable());
    // Every star back home, hidden, and whole for the next level's stars.
    for (const auto& star : {Progress->Star1, Progress->Star2, Progress->Star3}) {
        // The reference is Star1's place, so for the other two stars this is only a coarse bound;
        // Star1 is checked exactly after the loop.
        EXPECT_LT(Engine::Vector3::Distance(star->transform()->position(), home), 1e3f);
        EXPECT_FLOAT_EQ(Scale(star), 0.0f);
        // Opacity must be back at 1 although the star is hidden by its scale, or a faded star
        // would stay transparent when next shown.
        EXPECT_FLOAT_EQ(star->GetComponentInChildren<Engine::Image>()->color().a, 1.0f);
    }
    EXPECT_EQ(Progress->Star1->transform()->position(), home);
}

INSTANTIATE_TEST_SUITE_P(Motion, ReducedMotionChestTest, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Reduced" : "Full"; });

} // namespace
