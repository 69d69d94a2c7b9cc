/*
 * Checks how the status bar turns a count and a total into a fill fraction, a text such as "7/20"
 * and a brief scale punch on that text. The fixture builds a canvas and a wired bar; the tests
 * then feed it counts from a built board, by raising Board::PiecesFit or by calling UpdateBar.
 * Frames moves the tweens on between steps, so a punch can be caught while it runs or after it
 * ends.
 */
#include "gameplay/modes/StatusBar.h"

#include "gameplay/BoardTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRasterizer.h"

#include <gtest/gtest.h>

using Varnet::Gameplay::Board;
using Varnet::Gameplay::StatusBar;

namespace {

class StatusBarTest : public Testing::BoardTestScene {
public:
    void SetUp() override {
        BoardTestScene::SetUp();
        Engine::TextRasterizer::Set(nullptr);
        Engine::GameObject* canvas = Engine::GameObject::Create("Main Canvas");
        canvas->AddComponent<Engine::Canvas>();
        _Canvas = canvas->transform();
    }

    // The status bar as the scene wires it: a fill image and a counter under one object.
    StatusBar* MakeStatusBar() {
        Engine::GameObject* go = Engine::GameObject::Create("Status Bar");
        // Kept inactive while it is put together, so that the status bar is first enabled with Bar
        // and Feedback already set.
        go->SetActive(false);
        go->transform()->SetParent(_Canvas, false);
        go->AddComponent<Engine::RectTransform>();
        Bar = Child(go, "Bar")->AddComponent<Engine::Image>();
        Bar->SetType(Engine::Image::Type::Filled);
        Feedback = Child(go, "Feedback")->AddComponent<Engine::Text>();
        // A leftover text here lets WithoutABoardItStartsEmpty prove that enabling clears it.
        Feedback->SetText("left from the layout");
        auto* status = go->AddComponent<StatusBar>();
        status->Bar = Bar;
        status->Feedback = Feedback;
        go->SetActive(true);
        return status;
    }

    float FeedbackScale() const { return Feedback->transform()->localScale().x; }

    Engine::Image* Bar = nullptr;
    Engine::Text* Feedback = nullptr;

private:
    static Engine::GameObject* Child(Engine::GameObject* parent, const char* name) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->AddComponent<Engine::RectTransform>();
        return go;
    }

    Engine::Transform* _Canvas = nullptr;
};

} // namespace

TEST_F(StatusBarTest, WithoutABoardItStartsEmpty) {
    MakeStatusBar();
    EXPECT_FLOAT_EQ(Bar->fillAmount(), 0.0f);
    EXPECT_EQ(Feedback->text(), "");
    EXPECT_FALSE(Engine::Tweens::IsTweening(Feedback->transform()));
}

TEST_F(StatusBarTest, EnablingWithALiveBoardShowsItsCurrentCount) {
    // The list names two of the 2 x 3 = 6 pieces, hence "2/6". The board has to exist before the
    // bar is made, because the count is picked up on enabling.
    Build(2, 3, {0, 4});
    StatusBar* status = MakeStatusBar();
    EXPECT_EQ(status->Board.Get(), TheBoard);
    EXPECT_EQ(Feedback->text(), "2/6");
    EXPECT_FLOAT_EQ(Bar->fillAmount(), 2.0f / 6.0f);
}

TEST_F(StatusBarTest, TheBoardsCountsDriveTheBarWhileEnabled) {
    StatusBar* status = MakeStatusBar();
    Board::PiecesFit.Raise(7, 20);
    EXPECT_EQ(Feedback->text(), "7/20");
    EXPECT_FLOAT_EQ(Bar->fillAmount(), 0.35f);
    EXPECT_TRUE(Engine::Tweens::IsTweening(Feedback->transform()));

    // Once disabled, the bar must ignore the event, so raising 9 leaves the text at "7/20".
    status->SetEnabled(false);
    Board::PiecesFit.Raise(9, 20);
    EXPECT_EQ(Feedback->text(), "7/20");
}

TEST_F(StatusBarTest, TheCounterPunchesOnlyWhenItsTextChanges) {
    StatusBar* status = MakeStatusBar();
    status->UpdateBar(7, 20);
    // Lets the first punch run out, so that a tween seen later can only come from a later call.
    Frames(30);
    ASSERT_FALSE(Engine::Tweens::IsTweening(Feedback->transform()));

    status->UpdateBar(7, 20);
    Frames(1);
    EXPECT_FALSE(Engine::Tweens::IsTweening(Feedback->transform()));
    EXPECT_FLOAT_EQ(FeedbackScale(), 1.0f);

    status->UpdateBar(8, 20);
    Frames(1);
    EXPECT_TRUE(Engine::Tweens::IsTweening(Feedback->transform()));
    EXPECT_GT(FeedbackScale(), 1.0f);
}

TEST_F(StatusBarTest, ACountChangingMidPunchStillSettlesAtNormalSize) {
    StatusBar* status = MakeStatusBar();
    status->UpdateBar(7, 20);
    // Three frames in, the text is still enlarged when the next count arrives. A second punch that
    // took this size as its resting size would leave the text too big for good.
    Frames(3);
    ASSERT_GT(FeedbackScale(), 1.1f);
    status->UpdateBar(8, 20);
    Frames(60);
    EXPECT_NEAR(FeedbackScale(), 1.0f, 1e-4f);
    EXPECT_EQ(Feedback->text(), "8/20");
}

TEST_F(StatusBarTest, ABoardWithoutPiecesShowsAnEmptyBar) {
    StatusBar* status = MakeStatusBar();
    // Dividing 0 by 0 would give NaN, so a zero total needs its own case: the fill is 0 and the
    // text still shows both numbers.
    status->UpdateBar(0, 0);
    EXPECT_FLOAT_EQ(Bar->fillAmount(), 0.0f);
    EXPECT_EQ(Feedback->text(), "0/0");
}
