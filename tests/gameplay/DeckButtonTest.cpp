/*
 * Presses the tray's arrow buttons with injected touches and mouse events, or calls a button
 * directly, then checks the lock, the strip's offset and the arrow's alpha after a counted number
 * of frames. A button that takes the press locks the deck and shifts the strip by Dt * 5 each
 * frame until the release or until CancelButtonInput is raised. The tests raise Board::LevelStart
 * after StartLevel because the arrows ignore presses before it. The frame of the press only takes
 * the lock, so an injected hold of n frames gives n - 1 steps.
 */
#include "DeckFixture.h"

#include "gameplay/deck/DeckButton.h"
#include "gameplay/deck/DeckUI.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DeckTests;
using Engine::Input;
using Engine::Vector2;
using Varnet::Gameplay::Board;
using Varnet::Gameplay::Deck;
using Varnet::Gameplay::DeckButton;
using Varnet::Gameplay::DeckButtonPosition;
using Varnet::Gameplay::DeckUI;

namespace {

class DeckButtonTest : public DeckFixture {
public:
    void SetUp() override {
        DeckFixture::SetUp();
        _Cancel = Deck::CancelButtonInput.Subscribe([this] { ++Cancels; });
    }
    void TearDown() override {
        // The event is static and outlives the test object its callback captures, so the
        // subscription has to end here.
        _Cancel.Reset();
        DeckFixture::TearDown();
    }

    // The name must be that of a child of Frame, since the found transform is used without a
    // check.
    DeckButton* Arrow(const char* name) const {
        return TrayPart(std::string("Frame/") + name)->gameObject()->GetComponent<DeckButton>();
    }
    Vector2 ArrowOnScreen(const char* name) const {
        return ToScreen(TrayPart(std::string("Frame/") + name)->position());
    }
    float ArrowAlpha(const char* name) const { return Arrow(name)->Sprite->color().a; }

    int Cancels = 0;

private:
    Engine::Subscription _Cancel;
};

} // namespace

TEST_F(DeckButtonTest, HoldingAnArrowLocksTheTrayAndScrollsItEveryFrame) {
    StartLevel(12);
    Fill("ABCDEFGHIJ..");
    Board::LevelStart.Raise(1);
    Frames(40); // the tray's fade in is over
    Input::InjectTouchDown(ArrowOnScreen("Left Arrow"));
    Frames(1);
    EXPECT_TRUE(TheDeck->Lock);
    EXPECT_EQ(Offset(), 0.0f) << "the press itself does not move the strip";
    // 24 steps of 5 / 60 units each: 24 * 0.08333 = 2, so the strip stands at -2, still short of
    // where a cancel would be raised.
    Frames(24);
    EXPECT_NEAR(Offset(), -24.0f * Dt * 5.0f, 1e-4f);
    EXPECT_EQ(Cancels, 0);
    EXPECT_NEAR(ArrowAlpha("Left Arrow"), 0.7f, 1e-5f);

    Input::InjectTouchUp(ArrowOnScreen("Left Arrow"));
    // Twenty frames let the fade from 0.7 back to 0.5 run to its end.
    Frames(20);
    EXPECT_FALSE(TheDeck->Lock);
    EXPECT_NEAR(ArrowAlpha("Left Arrow"), 0.5f, 1e-5f);
    const float released = Offset();
    Frames(10);
    EXPECT_EQ(Offset(), released) << "in bounds: the strip stays where the arrow left it";

    // The right arrow scrolls back.
    Input::InjectTouchDown(ArrowOnScreen("Right Arrow"));
    // One frame for the press and ten steps, which add 10 * 0.08333 = 0.8333 to the offset.
    Frames(11);
    EXPECT_NEAR(Offset(), released + 10.0f * Dt * 5.0f, 1e-4f);
    Input::InjectTouchUp(ArrowOnScreen("Right Arrow"));
    Frames(1);
}

TEST_F(DeckButtonTest, AnArrowHeldPastTheEndMovesOneStepRaisesCancelButtonInputAndLetsGo) {
    struct Case {
        const char* Name;
        const char* ArrowName;
        float Offset; // where the strip already is when the arrow is pressed
    };
    // With ten pieces in twelve slots the arrows may scroll the strip over [-limit, 0].
    const Case cases[] = {
        {"left, beyond the end", "Left Arrow", -4.0f},
        {"right, at the start", "Right Arrow", 0.0f},
        {"right, past the start", "Right Arrow", 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Emptying the list makes StartLevel create twelve new pieces lettered from A again, so
        // Fill's letters index the right entries.
        TheDeck->DestroyHolders();
        Pieces.clear();
        StartLevel(12);
        Fill("ABCDEFGHIJ..");
        Board::LevelStart.Raise(1);
        Cancels = 0;
        SetOffset(c.Offset);
        // Slot 10 is the first empty one behind the pieces A to J, so the limit follows from where
        // the row of pieces ends. The assertion below also makes `moves` true in all three cases.
        const float limit = Slot(10)->transform()->localPosition().x - 3.0f;
        ASSERT_GT(limit, 3.0f);
        const float step = (c.ArrowName[0] == 'L' ? -1.0f : 1.0f) * Dt * 5.0f;

        Input::InjectTouchDown(ArrowOnScreen(c.ArrowName));
        // The press frame takes the lock and leaves the strip where it was; the 0.4 case does not
        // spring back yet.
        Frames(1);
        ASSERT_TRUE(TheDeck->Lock);
        Frames(1);
        EXPECT_EQ(Cancels, 1);
        const bool moves = c.Offset < 0.0f || c.Offset < limit;
        // From 0, one right step gives 0.08333 and the spring of 3 * Dt = 0.05 leaves 0.07917 in
        // the same frame; from 0.4 it is 0.48333, then 0.45917. From -4 the left step gives
        // -4.08333 and nothing springs.
        const float moved = c.Offset + (moves ? step : 0.0f);
        // Let go in the same frame, the strip already springs back once past the start.
        EXPECT_NEAR(Offset(), moved > 0.0f ? moved * (1.0f - 3.0f * Dt) : moved, 1e-5f);
        EXPECT_FALSE(TheDeck->Lock) << "the cancel releases the button";
        // Still held: no more steps, and snap-back is free to act again.
        Frames(5);
        EXPECT_EQ(Cancels, 1);
        if (moved > 0.0f) {
            // Six factors of 0.95, one from the cancel frame and five from the frames since:
            // 0.08333 shrinks to about 0.0613.
            EXPECT_NEAR(Offset(), moved * std::pow(1.0f - 3.0f * Dt, 6.0f), 1e-5f) << "springing back";
        } else {
            EXPECT_EQ(Offset(), moved) << "inside the spring bounds it stays";
        }
        // The button was let go before the finger lifts, so this late release must not raise a
        // second cancel.
        Input::InjectTouchUp(ArrowOnScreen(c.ArrowName));
        Frames(1);
        EXPECT_EQ(Cancels, 1);
    }
}

TEST_F(DeckButtonTest, OnlyLeftAndRightButtonsAct) {
    StartLevel(12);
    Fill("ABCDEFGHIJ..");
    Board::LevelStart.Raise(1);
    struct Case {
        DeckButtonPosition Position;
        bool Acts;
        float Direction;
    };
    const Case cases[] = {
        {DeckButtonPosition::Top, false, 0.0f},
        {DeckButtonPosition::Down, false, 0.0f},
        {DeckButtonPosition::Left, true, -1.0f},
        {DeckButtonPosition::Right, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Position));
        // Well inside the bounds, so neither a cancel nor the spring disturbs the single step
        // measured below.
        SetOffset(-1.0f);
        Engine::GameObject* go = Engine::GameObject::Create("Button");
        auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
        // Starts at the resting alpha: Top and Down must leave it at 0.5, Left and Right must
        // raise it to 0.7.
        sprite->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
        auto* button = go->AddComponent<DeckButton>();
        button->ButtonPosition = c.Position;
        Board::LevelStart.Raise(1);
        ASSERT_EQ(button->Deck.Get(), TheDeck);
        ASSERT_EQ(button->Sprite.Get(), sprite);

        button->OnButtonDown();
        EXPECT_EQ(TheDeck->Lock, c.Acts);
        // Called by hand, OnButton steps at once: Left ends at -1.08333, Right at -0.91667, Top
        // and Down stay at -1.
        button->OnButton();
        EXPECT_NEAR(Offset(), -1.0f + c.Direction * Dt * 5.0f, 1e-5f);
        Frames(20);
        EXPECT_NEAR(sprite->color().a, c.Acts ? 0.7f : 0.5f, 1e-5f);
        button->OnButtonUp();
        EXPECT_FALSE(TheDeck->Lock);
        Frames(20);
        EXPECT_NEAR(sprite->color().a, 0.5f, 1e-5f);
        Engine::Object::DestroyImmediate(go);
    }
}

TEST_F(DeckButtonTest, ArrowsStayInertUntilTheFirstLevelStartOfTheBoard) {
    StartLevel(12);
    Fill("ABCDEFGHIJ..");
    SetOffset(-1.0f);
    // A replayed level raises LevelReplay, not LevelStart.
    Board::LevelReplay.Raise(1);
    // The same ten-frame hold works after LevelStart below, so it is the missing event, not a
    // missed arrow, that keeps the tray still here.
    Input::InjectTouchDown(ArrowOnScreen("Left Arrow"));
    Frames(10);
    EXPECT_FALSE(TheDeck->Lock);
    EXPECT_EQ(Offset(), -1.0f);
    Input::InjectTouchUp(ArrowOnScreen("Left Arrow"));
    Frames(1);

    Board::LevelStart.Raise(1);
    DeckUI* ui = Engine::FindObjectOfType<DeckUI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->CanPlay);
    Input::InjectTouchDown(ArrowOnScreen("Left Arrow"));
    // Nine steps follow the press frame: -1 - 9 * 0.08333 = -1.75.
    Frames(10);
    EXPECT_TRUE(TheDeck->Lock);
    EXPECT_NEAR(Offset(), -1.0f - 9.0f * Dt * 5.0f, 1e-4f);
    Input::InjectTouchUp(ArrowOnScreen("Left Arrow"));
    Frames(1);
    EXPECT_FALSE(TheDeck->Lock);
}

TEST_F(DeckButtonTest, TheMouseHoldsAnArrowToo) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Desktop);
    StartLevel(12);
    Fill("ABCDEFGHIJ..");
    Board::LevelStart.Raise(1);
    Input::InjectMouseDown(0, ArrowOnScreen("Left Arrow"));
    // One press frame and six steps, which bring the strip to -0.5.
    Frames(7);
    EXPECT_TRUE(TheDeck->Lock);
    EXPECT_NEAR(Offset(), -6.0f * Dt * 5.0f, 1e-4f);
    Input::InjectMouseUp(0, ArrowOnScreen("Left Arrow"));
    Frames(1);
    EXPECT_FALSE(TheDeck->Lock);
    DeckUI* ui = Engine::FindObjectOfType<DeckUI>();
    ASSERT_NE(ui, nullptr);
    // The release has to clear the reader's held button as well as the deck's lock.
    EXPECT_FALSE(ui->DeckButton);
}

TEST_F(DeckButtonTest, APressBesideTheArrowsHoldsNoButton) {
    StartLevel(12);
    Fill("ABCDEFGHIJ..");
    Board::LevelStart.Raise(1);
    // Two world units above the tray's origin, at pixel (540, 1344).
    Input::InjectTouchDown(ToScreen({0.0f, 2.0f, 0.0f}));
    Frames(3);
    EXPECT_FALSE(TheDeck->Lock);
    DeckUI* ui = Engine::FindObjectOfType<DeckUI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->DeckButton);
}
