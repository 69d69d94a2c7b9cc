/*
 * Checks where the level caption and the current mode's bar land above the board, how the caption
 * fades and when the timer bar shows or hides. The fixture builds a scaled canvas with the widgets
 * in a shifted panel, and most tests then add a board. A test sets the static play mode before it
 * raises a level event, because the layout follows the mode in force at that moment. Positions are
 * compared in screen pixels, the timer's visibility is read from its scale and that of the moves
 * text from its active flag. The last tests push the board towards the top edge, where the caption
 * has to stay inside the window.
 */
#include "gameplay/modes/LevelNumber.h"

#include "gameplay/BoardTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRasterizer.h"
#include "tutorial/Instruction.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using Varnet::Gameplay::Board;
using Varnet::Gameplay::LevelManager;
using Varnet::Gameplay::LevelNumber;
using Varnet::Gameplay::Mode;

namespace {

// The smallest fraction dropped in the layout cases is 0.2 (259.2 becomes 259), twenty times this
// value.
constexpr float Tolerance = 0.01f; // pixels; well under the truncated fractions being checked

class LevelNumberTest : public Testing::BoardTestScene {
public:
    void SetUp() override {
        BoardTestScene::SetUp();
        // No rasterizer is set: the tests read the text, size, alignment and colour of the
        // caption, not its drawn glyphs.
        Engine::TextRasterizer::Set(nullptr);
    }
    void TearDown() override {
        BoardTestScene::TearDown();
        // The screen size is global and BuildScreen changes it, so it is put back for the tests
        // that follow.
        Engine::Screen::SetSize(1080, 1920);
    }

    // The play screen's top widgets on a scaled canvas, inside a panel that is moved and scaled
    // so screen points and the widgets' own coordinates differ.
    void BuildScreen(int width, int height, bool wired = true) {
        // Set before the canvas and its scaler exist, so that everything built below starts from
        // the final size.
        Engine::Screen::SetSize(width, height);
        Engine::GameObject* canvas = Engine::GameObject::Create("Main Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        Engine::RectTransform* panel = Widget("Play Screen", canvas->transform());
        panel->SetAnchoredPosition({40.0f, -70.0f});
        // With this scale, an offset written straight into a widget's own coordinates would come
        // out too short on screen, so code that skips the conversion fails the position checks.
        panel->transform()->SetLocalScale({0.8f, 0.8f, 1.0f});

        // When not wired, the three pointers stay null and are handed to the component like that.
        if (wired) {
            Timer = Widget("TimerBar", panel->transform())->gameObject();
            MovesBar = Widget("MovesBar", panel->transform())->gameObject();
            MovesText = Widget("MovesModeText", panel->transform())->gameObject();
            MovesText->AddComponent<Engine::Text>();
        }

        Engine::RectTransform* caption = Widget("LevelNumber", panel->transform());
        // The object sleeps while the component is added and its references are filled in; waking
        // it last lets the component start with the widgets in place.
        caption->gameObject()->SetActive(false);
        Caption = caption->gameObject()->AddComponent<Engine::Text>();
        Number = caption->gameObject()->AddComponent<LevelNumber>();
        Number->ChallengeModeTimer = Timer;
        Number->MovesModeStarsBar = MovesBar;
        Number->MovesModeText = MovesText;
        caption->gameObject()->SetActive(true);
    }

    // Where a widget's pivot is on screen.
    static Engine::Vector2 OnScreen(const Engine::GameObject* go) {
        // The local origin of a rect is its pivot, so the result does not depend on the widget's
        // size.
        return Engine::RectTransformUtility::LocalPointToScreenPoint(
            *go->GetComponent<Engine::RectTransform>(), {0.0f, 0.0f});
    }

    // The screen point one cell width above the first (top-row) cell's centre, on the centre line.
    Engine::Vector2 ExpectedTop() const {
        // One cell width is added to the cell's centre, so on square cells the point lies half a
        // cell above the top edge of the row.
        const float y = H(0)->transform()->position().y + H(0)->MainSprite->bounds().width;
        Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint({0.0f, y, 1.0f});
        return {s.x, s.y};
    }

    // The timer bar is hidden by a scale of 0 and shown by a scale of 1, so its active flag would
    // not tell.
    float TimerScale() const { return Timer->transform()->localScale().x; }

    Engine::GameObject* Timer = nullptr;
    Engine::GameObject* MovesBar = nullptr;
    Engine::GameObject* MovesText = nullptr;
    Engine::Text* Caption = nullptr;
    LevelNumber* Number = nullptr;

private:
    static Engine::RectTransform* Widget(const char* name, Engine::Transform* parent) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        // With false the widget keeps its local values, and so takes on the panel's offset and
        // scale.
        go->transform()->SetParent(parent, false);
        auto* rect = go->AddComponent<Engine::RectTransform>();
        rect->SetPointAnchor({0.5f, 0.5f}, {300.0f, 60.0f});
        return rect;
    }
};

// A macro and not a function, so that a failure is reported at the caller's line. The arguments
// are copied first and so evaluated once, and the do-while makes it a single statement.
#define EXPECT_AT(actual, expected)                                                                          \
    do {                                                                                                     \
        const Engine::Vector2 a_ = (actual), e_ = (expected);                                                \
        EXPECT_NEAR(a_.x, e_.x, Tolerance);                                                                  \
        EXPECT_NEAR(a_.y, e_.y, Tolerance);                                                                  \
    } while (false)

// Modes that do not use a widget leave its offset empty, and the test does not read it for them.
struct LayoutCase {
    const char* Name;
    int Width, Height;
    Mode GameMode;
    // Offsets from the top-of-board point, in whole screen pixels.
    Engine::Vector2 Caption, Bar, MovesText;
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.Name;
}

class LevelNumberLayoutTest : public LevelNumberTest, public ::testing::WithParamInterface<LayoutCase> {};

} // namespace

// 1920 × 8 / 100 = 153.6 and 1920 × 3 / 100 = 57.6 are truncated; so are 1080 × 18 / 100 = 194.4,
// 1080 × 36 / 100 = 388.8, and on 720 × 1280: 102.4, 38.4, 129.6, 259.2 (10 % = 128).
INSTANTIATE_TEST_SUITE_P(
    Screens, LevelNumberLayoutTest,
    ::testing::Values(
        LayoutCase{"Relax1080", 1080, 1920, Mode::Relax, {0, 192}, {}, {}},
        LayoutCase{"Time1080", 1080, 1920, Mode::Time, {0, 153 + 57}, {0, 153}, {}},
        LayoutCase{"Moves1080", 1080, 1920, Mode::Moves, {-194, 153 + 57}, {0, 153}, {-194 + 388, 153 + 57}},
        LayoutCase{"Relax720", 720, 1280, Mode::Relax, {0, 128}, {}, {}},
        LayoutCase{"Time720", 720, 1280, Mode::Time, {0, 102 + 38}, {0, 102}, {}},
        LayoutCase{"Moves720", 720, 1280, Mode::Moves, {-129, 102 + 38}, {0, 102}, {-129 + 259, 102 + 38}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.Name); });

// Each distance is cut to whole pixels on its own before they are added. At 1920 high the caption
// sits 153 + 57 = 210 above the point; cutting the sum 211.2 once would give 211 and fail.
TEST_P(LevelNumberLayoutTest, TheCaptionAndTheModesBarSitAboveTheBoard) {
    const LayoutCase& c = GetParam();
    BuildScreen(c.Width, c.Height);
    Build(3, 4);
    // Read before the level starts, so that the modes which do not use a bar can be shown to leave
    // it where it was.
    const Engine::Vector2 movesBarBefore = OnScreen(MovesBar);
    const Engine::Vector2 timerBefore = OnScreen(Timer);
    ASSERT_EQ(TimerScale(), 0.0f) << "hidden from the start";
    ASSERT_FALSE(MovesText->activeSelf());

    // The mode has to be in place before the event, which lays the widgets out at once: no frame
    // runs before the checks.
    LevelManager::Mode = c.GameMode;
    Board::LevelStart.Raise(12);

    const Engine::Vector2 top = ExpectedTop();
    EXPECT_AT(Number->TopOfBoardPosition, top);
    EXPECT_NEAR(top.x, static_cast<float>(c.Width) / 2.0f, Tolerance) << "centred however the board sits";
    EXPECT_GT(top.y, Engine::Camera::main()->WorldToScreenPoint({0, H(0)->MainSprite->bounds().yMax(), 0}).y)
        << "clear of the top row";

    EXPECT_EQ(Caption->text(), "Level 12");
    EXPECT_AT(OnScreen(Caption->gameObject()), top + c.Caption);
    switch (c.GameMode) {
    // Without a bar to make room for, the caption uses the larger font and sits at a flat tenth of
    // the screen height, 192 of 1920.
    case Mode::Relax:
        EXPECT_EQ(Caption->fontSize(), 30.0f);
        EXPECT_EQ(Caption->alignment(), Engine::TextAnchor::MiddleCenter);
        EXPECT_EQ(TimerScale(), 0.0f);
        EXPECT_FALSE(MovesText->activeSelf());
        EXPECT_AT(OnScreen(MovesBar), movesBarBefore);
        EXPECT_AT(OnScreen(Timer), timerBefore);
        break;
    case Mode::Time:
        EXPECT_EQ(Caption->fontSize(), 25.0f);
        EXPECT_EQ(Caption->alignment(), Engine::TextAnchor::MiddleCenter);
        EXPECT_AT(OnScreen(Timer), top + c.Bar);
        EXPECT_EQ(TimerScale(), 1.0f);
        EXPECT_FALSE(MovesText->activeSelf());
        EXPECT_AT(OnScreen(MovesBar), movesBarBefore);
        break;
    // The caption and the moves text share a line on either side of the centre: at 1080 wide the
    // caption's pivot is at -194 and the text's at -194 + 388 = 194.
    case Mode::Moves:
        EXPECT_EQ(Caption->fontSize(), 25.0f);
        EXPECT_EQ(Caption->alignment(), Engine::TextAnchor::MiddleLeft);
        EXPECT_AT(OnScreen(MovesBar), top + c.Bar);
        EXPECT_TRUE(MovesText->activeSelf());
        EXPECT_AT(OnScreen(MovesText), top + c.MovesText);
        EXPECT_EQ(TimerScale(), 0.0f);
        break;
    }
}

TEST_F(LevelNumberTest, ALevelStartOrReplayFadesTheCaptionIn) {
    BuildScreen(1080, 1920);
    Build(2, 2);
    for (auto* event : {&Board::LevelStart, &Board::LevelReplay}) {
        // Made invisible before each event, so the second pass has to fade in again and cannot
        // pass on the alpha left by the first.
        Caption->SetAlpha(0.0f);
        event->Raise(4);
        EXPECT_EQ(Caption->text(), "Level 4");
        // 15 frames are 0.25 s, when the fade must be under way; after 20 more, about 0.58 s in
        // all, it must be finished.
        Frames(15);
        EXPECT_GT(Caption->color().a, 0.0f);
        EXPECT_LT(Caption->color().a, 1.0f);
        Frames(20);
        EXPECT_FLOAT_EQ(Caption->color().a, 1.0f);
    }
}

TEST_F(LevelNumberTest, AnInstructionClearsTheCaptionAndHidesTheTimerUntilItEnds) {
    BuildScreen(1080, 1920);
    Build(2, 2);
    LevelManager::Mode = Mode::Time;
    Board::LevelStart.Raise(3);
    // 40 frames are about 0.67 s, enough for the fade-in to end before the instruction begins.
    Frames(40);
    ASSERT_EQ(TimerScale(), 1.0f);

    Varnet::Tutorial::Instruction::Occupied.Raise(true);
    // The text goes at once, while the alpha is only checked after the frames that follow.
    EXPECT_EQ(Caption->text(), "");
    Frames(40);
    EXPECT_FLOAT_EQ(Caption->color().a, 0.0f);
    EXPECT_EQ(TimerScale(), 0.0f);

    // The space comes back empty; the next level start writes the number again.
    Varnet::Tutorial::Instruction::Occupied.Raise(false);
    Frames(40);
    EXPECT_EQ(Caption->text(), "");
    EXPECT_FLOAT_EQ(Caption->color().a, 1.0f);
}

TEST_F(LevelNumberTest, LeavingATimeLevelHidesTheBarAMomentLater) {
    // Leave raises the one event under test, so the same timing checks serve every way out of a
    // level.
    struct Case {
        const char* Name;
        std::function<void()> Leave;
    };
    const Case cases[] = {
        {"fail", [] { LevelManager::LevelFail.Raise(); }},
        {"complete", [] { LevelManager::LevelComplete.Raise(3); }},
        {"screen manager", [] { Varnet::UserInterface::UIManager::HideChallengeTimer.Raise(); }},
        {"instruction", [] { Varnet::Tutorial::Instruction::Occupied.Raise(true); }},
    };
    BuildScreen(1080, 1920);
    Build(2, 2);
    LevelManager::Mode = Mode::Time;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starting the level again brings the bar back to full scale, so each way out is timed
        // from the same state.
        Board::LevelStart.Raise(3);
        ASSERT_EQ(TimerScale(), 1.0f);
        c.Leave();
        // The two readings bracket the delay: the bar must still be there after 0.033 s and gone
        // by 0.067 s.
        Frames(2); // 0.033 s
        EXPECT_EQ(TimerScale(), 1.0f);
        Frames(2); // 0.067 s
        EXPECT_EQ(TimerScale(), 0.0f);
    }
}

TEST_F(LevelNumberTest, ContinuingAfterATimeoutShowsTheBarAtOnce) {
    BuildScreen(1080, 1920);
    Build(2, 2);
    LevelManager::Mode = Mode::Time;
    Board::LevelStart.Raise(3);
    LevelManager::LevelFail.Raise();
    // 5 frames are about 0.083 s, past the short delay before the bar hides.
    Frames(5);
    ASSERT_EQ(TimerScale(), 0.0f);

    LevelManager::LevelRetryTime.Raise();
    // No frame runs after the event, so the bar has to return within the call itself.
    EXPECT_EQ(TimerScale(), 1.0f);
}

// No board is built and the three widget references are null, so each handler has to cope with
// both in every mode.
TEST_F(LevelNumberTest, MissingWidgetsAndBoardLeaveJustTheCaption) {
    BuildScreen(1080, 1920, false);
    for (Mode mode : {Mode::Relax, Mode::Time, Mode::Moves}) {
        LevelManager::Mode = mode;
        Board::LevelReplay.Raise(9);
        LevelManager::LevelFail.Raise();
        LevelManager::LevelRetryTime.Raise();
        Varnet::Tutorial::Instruction::Occupied.Raise(true);
        Frames(5);
        // The instruction has just cleared the caption, so this replay has to write the number
        // again.
        Board::LevelReplay.Raise(9);
        EXPECT_EQ(Caption->text(), "Level 9");
    }
}

TEST_F(LevelNumberTest, OnALandscapeWindowTheCaptionStaysOnScreenWhenTheBoardReachesTheTop) {
    BuildScreen(1280, 720);
    Board* board = Build(3, 4);
    // A board filling the window's height: its top row is close to the top edge.
    board->transform()->SetPosition({0.0f, 3.9f, 0.0f});
    LevelManager::Mode = Mode::Relax;
    Board::LevelStart.Raise(3);

    // 72 is the Relax offset, a tenth of the 720 pixel height. The check makes sure that the case
    // really needs the caption moved.
    ASSERT_GT(Number->TopOfBoardPosition.y + 72.0f, 720.0f) << "the designed place is above the window";
    const Engine::Rect shown = Caption->GetComponent<Engine::RectTransform>()->screenRect();
    EXPECT_GE(shown.y, -Tolerance);
    EXPECT_LE(shown.y + shown.height, 720.0f + Tolerance);
    // Half of 1280: the caption may be moved down, but not sideways.
    EXPECT_NEAR(OnScreen(Caption->gameObject()).x, 640.0f, Tolerance);
}

// A board whose top row is close to the top edge, so the designed caption place is off the screen:
// the caption comes down inside it, and the bar under it keeps its distance.
void ExpectCaptionAndBarPushedDownTogether(LevelNumberTest& t, Mode mode) {
    t.BuildScreen(1080, 1920);
    Board* board = t.Build(3, 4);
    board->transform()->SetPosition({0.0f, 3.6f, 0.0f});
    LevelManager::Mode = mode;
    Board::LevelStart.Raise(3);

    // Adds the two offsets for a height of 1920 and half of the caption's height of 60, to make
    // sure its upper part would leave the screen if nothing moved it.
    ASSERT_GT(t.ExpectedTop().y + 153.0f + 57.0f + 30.0f, 1920.0f) << "the designed place is off the screen";
    const Engine::Rect caption = t.Caption->GetComponent<Engine::RectTransform>()->screenRect();
    EXPECT_LE(caption.y + caption.height, 1920.0f + Tolerance);
    const float captionY = LevelNumberTest::OnScreen(t.Caption->gameObject()).y;
    Engine::GameObject* bar = mode == Mode::Time ? t.Timer : t.MovesBar;
    // 57 is the designed gap between caption and bar. Moving the caption alone would shrink it, so
    // an unchanged gap shows that both came down by the same amount.
    EXPECT_NEAR(captionY - LevelNumberTest::OnScreen(bar).y, 57.0f, Tolerance);
    if (mode == Mode::Moves) {
        // The moves text shares the caption's line, so it has to come down by the same amount too.
        EXPECT_NEAR(LevelNumberTest::OnScreen(t.MovesText).y, captionY, Tolerance);
    }
}

// In this mode the bar under the caption is the timer.
TEST_F(LevelNumberTest, WhenTheTopEdgePushesTheCaptionDownTheTimeBarGoesDownWithIt) {
    ExpectCaptionAndBarPushedDownTogether(*this, Mode::Time);
}

// This mode has a third widget to keep in line, the moves text beside the caption.
TEST_F(LevelNumberTest, WhenTheTopEdgePushesTheCaptionDownTheMovesBarGoesDownWithIt) {
    ExpectCaptionAndBarPushedDownTogether(*this, Mode::Moves);
}
