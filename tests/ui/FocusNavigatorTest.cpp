#include "platform/ui/FocusNavigator.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Reading order and direction on rects alone: a 3 × 2 grid (A B C over D E F, 200 apart) with a
// wide bar G under it.
const std::vector<Rect> Grid = {
    {0, 400, 100, 100}, {200, 400, 100, 100}, {400, 400, 100, 100}, // A B C
    {0, 200, 100, 100}, {200, 205, 100, 100}, {400, 195, 100, 100}, // D E F, a little ragged
    {0, 0, 500, 100},                                               // G
};

TEST(FocusNavigatorOrder, ReadsRowsFromTheTopThenLeftToRight) {
    // Shuffled, so the order comes from the positions and not from the list.
    const std::vector<Rect> shuffled = {Grid[5], Grid[6], Grid[1], Grid[3], Grid[0], Grid[4], Grid[2]};
    const std::vector<int> order = FocusNavigator::ReadingOrder(shuffled);
    std::vector<Rect> read;
    for (int i : order)
        read.push_back(shuffled[static_cast<std::size_t>(i)]);
    EXPECT_EQ(read, Grid);
}

struct MoveCase {
    int From;
    FocusNavigator::Direction Way;
    std::optional<int> To;
};

TEST(FocusNavigatorOrder, ArrowsGoToTheNearestControlThatWay) {
    using D = FocusNavigator::Direction;
    const MoveCase cases[] = {
        {0, D::Right, 1},
        {1, D::Right, 2},
        {2, D::Right, std::nullopt}, // the row's end stays
        {2, D::Left, 1},
        {0, D::Left, std::nullopt}, //
        {0, D::Down, 3},
        {1, D::Down, 4},
        {2, D::Down, 5}, // straight down, not diagonal
        {4, D::Up, 1},
        {0, D::Up, std::nullopt}, //
        {3, D::Down, 6},
        {6, D::Up, 4}, // the bar, and back to its middle
        {3, D::Right, 4},
        {4, D::Right, 5}, // a ragged row is still a row
    };
    for (const MoveCase& c : cases) {
        EXPECT_EQ(FocusNavigator::Nearest(Grid, c.From, c.Way), c.To)
            << "from " << c.From << " way " << static_cast<int>(c.Way);
    }
}

// Marks a key used in its Update, as the gameplay's keyboard play does.
class KeyTaker : public Component {
public:
    KeyCode Key = KeyCode::Right;
    void Update() override {
        if (Input::GetKeyDown(Key)) Input::UseKey(Key);
    }
};

// A screen of three buttons in a row at the top and a popup card with two buttons; the game's
// answer to "where do the keys belong" is the popup while it is shown, else the screen.
class FocusNavigatorTest : public UiTests::UiFixture {
public:
    void SetUp() override {
        UiFixture::SetUp();
        Screen = MakeRect("Screen", nullptr, {0.5f, 0.5f}, {1080, 1920})->gameObject();
        for (int i = 0; i < 3; ++i)
            Row.push_back(
                MakeButton("Row " + std::to_string(i), Screen->transform(), {300.0f * (i - 1), 600}));
        Popup = MakeRect("Popup", nullptr, {0.5f, 0.5f}, {800, 800})->gameObject();
        PopupGroup = Popup->AddComponent<CanvasGroup>();
        Ok = MakeButton("Ok", Popup->transform(), {-200, 0});
        Cancel = MakeButton("Cancel", Popup->transform(), {200, 0});
        Popup->SetActive(false);
        Navigator = GameObject::Create("Navigator")->AddComponent<FocusNavigator>();
        FocusNavigator::SetRootProvider([this] {
            if (Popup->activeSelf()) return FocusNavigator::Root{Popup};
            return FocusNavigator::Root{Screen, ScreenIsPassive};
        });
        Frames(2);
    }
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 position) {
        Image* image = MakeImage(name, parent, {0.5f, 0.5f}, {200, 144}, position);
        auto* b = image->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([this, name] { Clicks.push_back(name); });
        return b;
    }
    void Key(KeyCode key) {
        Input::InjectKeyDown(key);
        Frames(1);
    }
    std::string FocusedName() const {
        Selectable* f = FocusNavigator::Focused();
        return f != nullptr ? f->gameObject()->name() : "";
    }
    bool RingShown() const {
        GameObject* ring = Navigator->Ring();
        return ring != nullptr && ring->activeInHierarchy();
    }

    GameObject* Screen = nullptr;
    GameObject* Popup = nullptr;
    CanvasGroup* PopupGroup = nullptr;
    std::vector<Button*> Row;
    Button* Ok = nullptr;
    Button* Cancel = nullptr;
    FocusNavigator* Navigator = nullptr;
    bool ScreenIsPassive = false;
    std::vector<std::string> Clicks;
};

TEST_F(FocusNavigatorTest, NothingIsFocusedOrDrawnUntilAKeyIsPressed) {
    Frames(10);
    EXPECT_EQ(FocusNavigator::Focused(), nullptr);
    EXPECT_FALSE(RingShown());
    // The first key only brings the ring out, on the first control; it presses nothing.
    Key(KeyCode::Enter);
    EXPECT_EQ(FocusedName(), "Row 0");
    EXPECT_TRUE(RingShown());
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(FocusNavigatorTest, ArrowsMoveTabWrapsAndEnterOrSpacePressAsATapDoes) {
    Key(KeyCode::Right); // shows the ring on Row 0
    Key(KeyCode::Right);
    EXPECT_EQ(FocusedName(), "Row 1");
    Key(KeyCode::Enter);
    Key(KeyCode::Tab);
    EXPECT_EQ(FocusedName(), "Row 2");
    Key(KeyCode::Space);
    Key(KeyCode::Tab);
    EXPECT_EQ(FocusedName(), "Row 0") << "Tab wraps round to the first control";
    Key(KeyCode::Left);
    EXPECT_EQ(FocusedName(), "Row 0") << "nothing further left: the focus stays";
    EXPECT_EQ(Clicks, (std::vector<std::string>{"Row 1", "Row 2"}));
}

TEST_F(FocusNavigatorTest, AControlThatTakesNoTapsTakesNoFocus) {
    Row[1]->SetInteractable(false);
    Key(KeyCode::Tab);
    Key(KeyCode::Right);
    EXPECT_EQ(FocusedName(), "Row 2");
    // Turned off while focused, the focus moves on to a control that still takes taps.
    Row[2]->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(FocusedName(), "Row 0");
    Key(KeyCode::Enter);
    EXPECT_EQ(Clicks, std::vector<std::string>{"Row 0"});
}

TEST_F(FocusNavigatorTest, APopupAboveTheScreenKeepsTheFocusInsideIt) {
    Key(KeyCode::Tab);
    Key(KeyCode::Tab);
    ASSERT_EQ(FocusedName(), "Row 1");
    Popup->SetActive(true);
    Frames(1);
    EXPECT_EQ(FocusedName(), "Ok") << "a popup opened in keyboard play takes the focus at once";
    for (KeyCode k : {KeyCode::Up, KeyCode::Tab, KeyCode::Tab, KeyCode::Right, KeyCode::Up}) {
        Key(k);
        EXPECT_TRUE(FocusNavigator::Focused()->transform()->IsChildOf(Popup->transform()));
    }
    Key(KeyCode::Enter);
    EXPECT_EQ(Clicks, std::vector<std::string>{"Cancel"});
    // Closed, the screen has its focus back where the player left it.
    Popup->SetActive(false);
    Frames(1);
    EXPECT_EQ(FocusedName(), "Row 1");
}

TEST_F(FocusNavigatorTest, APopupFadingInTakesTheFocusOnceItCanBeSeen) {
    Key(KeyCode::Tab);
    PopupGroup->SetAlpha(0.0f);
    Popup->SetActive(true);
    Frames(3);
    EXPECT_EQ(FocusNavigator::Focused(), nullptr) << "nothing on the popup can be seen yet";
    EXPECT_FALSE(RingShown());
    PopupGroup->SetAlpha(0.5f);
    Frames(1);
    EXPECT_EQ(FocusedName(), "Ok");
}

TEST_F(FocusNavigatorTest, KeysAComponentUsedThisFrameAreLeftAlone) {
    Key(KeyCode::Tab);
    ASSERT_EQ(FocusedName(), "Row 0");
    auto* taker = GameObject::Create("Taker")->AddComponent<KeyTaker>();
    Key(KeyCode::Right);
    EXPECT_EQ(FocusedName(), "Row 0");
    taker->Key = KeyCode::Enter;
    Key(KeyCode::Enter);
    EXPECT_TRUE(Clicks.empty());
    Key(KeyCode::Right); // no longer taken
    EXPECT_EQ(FocusedName(), "Row 1");
}

TEST_F(FocusNavigatorTest, TheRingFollowsTheFocusAndATapPutsItAway) {
    Key(KeyCode::Tab);
    Key(KeyCode::Tab);
    ASSERT_TRUE(RingShown());
    auto* ring = Navigator->Ring()->GetComponent<RectTransform>();
    Frames(1); // laid out
    const Rect target = Row[1]->rectTransform()->canvasRect();
    const Rect drawn = ring->canvasRect();
    EXPECT_NEAR(drawn.center().x, target.center().x, 0.5f);
    EXPECT_NEAR(drawn.center().y, target.center().y, 0.5f);
    EXPECT_NEAR(drawn.width, target.width + 2 * Navigator->RingOutset, 0.5f);
    EXPECT_EQ(Navigator->Ring()->transform()->GetSiblingIndex() + 1,
              static_cast<int>(Navigator->Ring()->transform()->parent()->childCount()))
        << "drawn over everything on its canvas";
    Tap({540, 200}); // on nothing
    EXPECT_FALSE(RingShown());
    // The next key brings it back where it was, without moving yet.
    Key(KeyCode::Right);
    EXPECT_EQ(FocusedName(), "Row 1");
    EXPECT_TRUE(RingShown());
}

TEST_F(FocusNavigatorTest, OnAPassiveScreenTheKeysAreTakenOnlyOnceItIsHandedTheFocus) {
    ScreenIsPassive = true;
    for (KeyCode k : {KeyCode::Tab, KeyCode::Right, KeyCode::Enter}) {
        Key(k);
        EXPECT_EQ(FocusNavigator::Focused(), nullptr);
        EXPECT_FALSE(RingShown());
    }
    EXPECT_TRUE(Clicks.empty());
    // The gameplay's Tab stop on the screen's controls.
    FocusNavigator::FocusFirstUnder(Screen);
    Frames(1);
    EXPECT_EQ(FocusedName(), "Row 0");
    EXPECT_TRUE(RingShown());
    Key(KeyCode::Right);
    Key(KeyCode::Enter);
    EXPECT_EQ(Clicks, std::vector<std::string>{"Row 1"});
    // And handed back: nothing focused, no ring, the keys left alone again.
    FocusNavigator::ClearFocus();
    Frames(1);
    EXPECT_FALSE(RingShown());
    Key(KeyCode::Left);
    EXPECT_EQ(FocusNavigator::Focused(), nullptr);
    // A popup over it is the navigator's again.
    Popup->SetActive(true);
    Key(KeyCode::Down);
    EXPECT_EQ(FocusedName(), "Ok");
}

TEST_F(FocusNavigatorTest, EnterFlipsAToggle) {
    Image* image = MakeImage("Switch", Screen->transform(), {0.5f, 0.5f}, {400, 144}, {0, -300});
    auto* toggle = image->gameObject()->AddComponent<Toggle>();
    Frames(1);
    Key(KeyCode::Tab);
    Key(KeyCode::Down);
    ASSERT_EQ(FocusedName(), "Switch");
    Key(KeyCode::Space);
    EXPECT_TRUE(toggle->isOn());
}

// Under the row of three: a 600-tall list of 40 Rows of 120, its top at y 1160 on the screen.
class FocusNavigatorListTest : public FocusNavigatorTest {
public:
    void SetUp() override {
        FocusNavigatorTest::SetUp();
        View = MakeImage("List", Screen->transform(), {0.5f, 0.5f}, {600, 600}, {0, -100});
        auto* scroll = View->gameObject()->AddComponent<ScrollRect>();
        Content = MakeRect("Content", View->transform(), {0.5f, 1}, {600, 4800});
        Content->SetPivot({0.5f, 1});
        scroll->SetContent(Content);
        for (int i = 0; i < 40; ++i) {
            Image* image = MakeImage("Level " + std::to_string(i), Content->transform(), {0.5f, 1},
                                     {400, 100}, {0, -60.0f - 120.0f * static_cast<float>(i)});
            Rows.push_back(image->gameObject()->AddComponent<Button>());
        }
        Frames(1);
    }
    Image* View = nullptr;
    RectTransform* Content = nullptr;
    std::vector<Button*> Rows;
};

TEST_F(FocusNavigatorListTest, RowsScrolledAwayAreReachedOnlyFromInsideTheList) {
    // Scrolled to show Rows 20 to 24.
    Content->SetAnchoredPosition({0, 2400});
    Frames(1);
    for (Button* b : Row)
        b->SetInteractable(false);
    Key(KeyCode::Down);
    EXPECT_EQ(FocusedName(), "Level 20") << "the first row in View, not the list's first";
    // The list stays where it was, but for the nudge that clears the row from the edge.
    EXPECT_NEAR(Content->anchoredPosition().y, 2400.0f, 30.0f);
    Key(KeyCode::Up);
    EXPECT_EQ(FocusedName(), "Level 19") << "from inside the list, the row above it scrolls in";
    // From the row above the list, Up finds nothing: the Rows scrolled away lie above it on the
    // canvas but not on the screen.
    for (Button* b : Row)
        b->SetInteractable(true);
    Frames(1);
    FocusNavigator::FocusFirstUnder(Row[1]->gameObject());
    Key(KeyCode::Up);
    EXPECT_EQ(FocusedName(), "Row 1");
    // Tab reads the screen from the top: the row of three, then the list in its own order.
    Key(KeyCode::Tab);
    EXPECT_EQ(FocusedName(), "Row 2");
    Key(KeyCode::Tab);
    EXPECT_EQ(FocusedName(), "Level 0");
}

TEST_F(FocusNavigatorListTest, AScrollListScrollsToKeepTheFocusedControlInView) {
    Key(KeyCode::Tab); // Row 0
    Key(KeyCode::Down);
    ASSERT_EQ(FocusedName(), "Level 0");
    const Rect shown = View->rectTransform()->canvasRect();
    for (int i = 1; i < 40; ++i) {
        Key(KeyCode::Down);
        ASSERT_EQ(FocusedName(), "Level " + std::to_string(i));
        Frames(1);
        const Rect r = Rows[static_cast<std::size_t>(i)]->rectTransform()->canvasRect();
        EXPECT_GE(r.yMin(), shown.yMin()) << "row " << i;
        EXPECT_LE(r.yMax(), shown.yMax()) << "row " << i;
    }
    // And back up to the top: the first row in View again, the list not past its end.
    for (int i = 0; i < 39; ++i)
        Key(KeyCode::Up);
    Frames(1);
    EXPECT_EQ(FocusedName(), "Level 0");
    EXPECT_LE(Rows[0]->rectTransform()->canvasRect().yMax(), shown.yMax());
    EXPECT_NEAR(Content->anchoredPosition().y, 0.0f, 0.5f);
}

} // namespace
