/*
 * Feeds touches and mouse presses into a small UI scene and checks what they turn into: clicks,
 * pressed looks, scrolls and toggle changes. A test injects input, runs a frame so that the event
 * system sees it, then compares what the widgets report. Buttons made by the first fixture write
 * their names into one shared list, so a single comparison shows who was clicked, how often and in
 * which order. The two small fixtures at the end start without the overlapping buttons, because
 * their tests need one button alone.
 */
#include "platform/ui/EventSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Two 300×300 buttons on top of each other at the screen's centre; "Top" is drawn last.
class EventSystemTest : public UiTests::UiFixture {
public:
    // Also called by hand in the middle of the routing test, so it must leave nothing from the
    // scene before: the click list is emptied and the pointers are set again. LastImage has to be
    // read straight after each MakeButton, as the next call overwrites it.
    void SetUp() override {
        UiFixture::SetUp();
        Clicks.clear();
        Under = MakeButton("Under");
        UnderImage = LastImage;
        Top = MakeButton("Top");
        TopImage = LastImage;
    }
    // Puts the Button on the same object as its Image and returns only the Button; the Image is
    // handed over through LastImage. The listener copies the name, since the reference does not
    // outlive the call.
    Button* MakeButton(const std::string& name, Transform* parent = nullptr, Vector2 anchor = {0.5f, 0.5f},
                       Vector2 size = {300, 300}) {
        Image* image = MakeImage(name, parent, anchor, size);
        LastImage = image;
        Button* b = image->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([this, name] { Clicks.push_back(name); });
        return b;
    }

    // The default anchor lands here, so a 300×300 button covers x 390 to 690 and y 810 to 1110.
    const Vector2 Centre{540, 960};
    Button* Under = nullptr;
    Button* Top = nullptr;
    Image* UnderImage = nullptr;
    Image* TopImage = nullptr;
    Image* LastImage = nullptr;
    // One entry per click, in order. Comparing the whole list also catches a second click or a
    // click on the widget below.
    std::vector<std::string> Clicks;
};

TEST_F(EventSystemTest, ATapClicksOnlyTheTopmostWidget) {
    Frames(1);
    Tap(Centre);
    EXPECT_EQ(Clicks, std::vector<std::string>{"Top"});
}

TEST_F(EventSystemTest, TheMousePathWorksWhenThereAreNoTouches) {
    Frames(1);
    // No touch is injected in this test, so the press can only come from the mouse. The frame
    // between down and up lets the pressed state be seen.
    Input::InjectMouseDown(0, Centre);
    Frames(1);
    EXPECT_TRUE(Top->isPressed());
    Input::InjectMouseUp(0, Centre);
    Frames(1);
    EXPECT_EQ(Clicks, std::vector<std::string>{"Top"});
}

// The two expectations are separate: a widget that catches the touch and does nothing gives no
// clicks but still counts as UI under the pointer.
struct RouteCase {
    const char* name;
    // Takes the fixture as an argument because each row runs on a rebuilt scene, and the button
    // pointers must be read after that.
    std::function<void(EventSystemTest&)> setup;
    std::vector<std::string> clicks;
    bool overUi;
};

TEST_F(EventSystemTest, DisabledAndPassThroughWidgetsRouteAsTheRuleSays) {
    const RouteCase cases[] = {
        // Not interactable: the touch is caught and does nothing — nothing below gets it.
        {"top not interactable", [](EventSystemTest& f) { f.Top->SetInteractable(false); }, {}, true},
        {"top in a non-interactable group",
         [](EventSystemTest& f) { f.Top->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); },
         {},
         true},
        // A group that does not block raycasts lets the touch through to the one under it.
        {"top in a group that lets touches through",
         [](EventSystemTest& f) {
             f.Top->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         },
         {"Under"},
         true},
        {"top graphic is no raycast target",
         [](EventSystemTest& f) { f.TopImage->SetRaycastTarget(false); },
         {"Under"},
         true},
        {"top object inactive",
         [](EventSystemTest& f) { f.Top->gameObject()->SetActive(false); },
         {"Under"},
         true},
        {"both let touches through",
         [](EventSystemTest& f) {
             // With neither image a raycast target nothing is left to hit, which makes this the
             // row where the pointer is not over UI.
             f.TopImage->SetRaycastTarget(false);
             f.UnderImage->SetRaycastTarget(false);
         },
         {},
         false},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an untouched scene. The framework has already called SetUp once and will
        // call TearDown once more at the end, so tearing down first keeps the calls in pairs.
        TearDown();
        SetUp();
        c.setup(*this);
        Frames(1);
        EXPECT_EQ(EventSystem::IsPointerOverUI(Centre), c.overUi);
        Tap(Centre);
        EXPECT_EQ(Clicks, c.clicks);
    }
}

TEST_F(EventSystemTest, PressAndReleaseMustLandOnTheSameWidget) {
    // Anchor 0.2 of a height of 1920 puts this button's centre at y 384, exactly where the finger
    // is lifted. It is a real button, so a release that clicked whatever lay under it would show
    // up as "Other".
    Button* other = MakeButton("Other", nullptr, {0.5f, 0.2f}, {300, 200});
    (void)other;
    Frames(1);
    EventSystem::current().SetDragThreshold(10000); // this is about the landing place, not a drag
    Input::InjectTouchDown(Centre);
    Frames(1);
    EXPECT_TRUE(Top->isPressed());
    Input::InjectTouchMove({540, 384});
    Frames(1);
    Input::InjectTouchUp({540, 384});
    Frames(1);
    EXPECT_TRUE(Clicks.empty());
    EXPECT_FALSE(Top->isPressed());
}

TEST_F(EventSystemTest, APressedButtonShowsThePressedLook) {
    Top->SetPressedScale(0.9f);
    Frames(1);
    Image* image = TopImage;
    Input::InjectTouchDown(Centre);
    Frames(1);
    EXPECT_EQ(image->tint(), Top->colors().pressed);
    EXPECT_FLOAT_EQ(Top->transform()->localScale().x, 0.9f);
    Input::InjectTouchUp(Centre);
    Frames(1);
    EXPECT_EQ(image->tint(), Top->colors().normal);
    EXPECT_FLOAT_EQ(Top->transform()->localScale().x, 1.0f);
    // No frame runs between this call and the check, so the disabled tint has to be applied by the
    // setter itself.
    Top->SetInteractable(false);
    EXPECT_EQ(image->tint(), Top->colors().disabled);
}

TEST_F(EventSystemTest, ADragInAScrollListCancelsTheRowsClick) {
    Top->gameObject()->SetActive(false);
    Under->gameObject()->SetActive(false);
    Image* view = MakeImage("List", nullptr, {0.5f, 0.5f}, {600, 600});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // The view covers y 660 to 1260. The content hangs from its top edge and is 1200 tall, which
    // leaves 600 to scroll. The row, 200 tall and centred 100 below the top, sits around y 1160,
    // where the touches below start.
    RectTransform* content = MakeRect("Content", view->transform(), {0.5f, 1}, {600, 1200});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    MakeButton("Row", content->transform(), {0.5f, 1}, {600, 200})
        ->rectTransform()
        ->SetAnchoredPosition({0, -100});
    Frames(1);

    // A short wobble under the threshold is still a tap.
    Input::InjectTouchDown({540, 1160});
    Frames(1);
    // A move of (4, 3) is 5 units long.
    Input::InjectTouchMove({544, 1163});
    Frames(1);
    Input::InjectTouchUp({544, 1163});
    Frames(1);
    EXPECT_EQ(Clicks, std::vector<std::string>{"Row"});

    // Drops the wobble's click, so that the list is empty afterwards only if the drag adds none.
    Clicks.clear();
    Drag({540, 1160}, {540, 1260}, 5);
    EXPECT_TRUE(Clicks.empty());
    // The finger goes up by 100 and the content follows upwards. Asking for more than half of that
    // leaves the exact offset open.
    EXPECT_GT(content->anchoredPosition().y, 50);
}

TEST_F(EventSystemTest, TogglesFlipAndGroupsKeepOneOn) {
    Top->gameObject()->SetActive(false);
    Under->gameObject()->SetActive(false);
    GameObject* groupObject = GameObject::Create("Group");
    auto* group = groupObject->AddComponent<ToggleGroup>();
    Toggle* toggles[2];
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 2; ++i) {
        // Anchors 0.25 and 0.75 on a width of 1080 give x 270 and 810, the two points tapped
        // below.
        Image* box = MakeImage("Toggle" + std::to_string(i), nullptr,
                               {0.25f + 0.5f * static_cast<float>(i), 0.5f}, {200, 200});
        Image* check = MakeImage("Check", box->transform(), {0.5f, 0.5f}, {100, 100});
        // The check lies over the middle of the box, right where the tap lands; as a raycast
        // target it would be hit in place of the box that carries the Toggle.
        check->SetRaycastTarget(false);
        toggles[i] = box->gameObject()->AddComponent<Toggle>();
        toggles[i]->SetGraphic(check);
        toggles[i]->SetGroup(group);
        // The index is copied because the loop variable changes, while the list is shared by
        // reference so that both toggles write into one sequence.
        toggles[i]->onValueChanged.AddListener([&changes, i](bool on) { changes.emplace_back(i, on); });
    }
    Frames(1);
    Tap({270, 960});
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[0]->graphic()->enabled());
    EXPECT_FALSE(toggles[1]->graphic()->enabled());
    Tap({810, 960});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    Tap({810, 960}); // the one that is on stays on without allowSwitchOff
    EXPECT_TRUE(toggles[1]->isOn());
    // The group turns the old one off before the new one reports.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {1, true}}));
}

TEST_F(EventSystemTest, EventsWaitForTheFrameAndReachDestroyedWidgetsNever) {
    Frames(1);
    Input::InjectTouchDown(Centre);
    Frames(1);
    // The button goes away while it is held. The release then happens over "Under", now uncovered,
    // which must not click either, since the press did not start there.
    Object::DestroyImmediate(Top->gameObject());
    Input::InjectTouchUp(Centre);
    Frames(1);
    EXPECT_TRUE(Clicks.empty());
    Tap(Centre);
    EXPECT_EQ(Clicks, std::vector<std::string>{"Under"});
}

} // namespace

namespace {

class ButtonPunchTest : public UiTests::UiFixture {};

TEST_F(ButtonPunchTest, AClickPunchBouncesAndEndsAtRestEvenOnADoubleTap) {
    Image* image = MakeImage("Play", nullptr, {0.5f, 0.5f}, {300, 300});
    auto* button = image->gameObject()->AddComponent<Button>();
    // The punch is an offset on the scale, which returns to 1 when it is over.
    button->SetClickPunch({0.2f, 0.2f, 0}, 0.25f);
    Frames(1);
    Tap({540, 960});
    Frames(3);
    EXPECT_NE(button->transform()->localScale().x, 1.0f);
    // Arrives while the first punch is still moving the scale. A second punch that took the scale
    // of that moment as its rest would leave the button at a size other than 1.
    Tap({540, 960});
    Frames(30);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-5);
}

} // namespace

namespace {

class SecondFingerTest : public UiTests::UiFixture {};

TEST_F(SecondFingerTest, ASecondFingerLeftOnScreenDoesNotInheritThePress) {
    Image* image = MakeImage("Play", nullptr, {0.5f, 0.5f}, {300, 300});
    int clicks = 0;
    image->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    // Finger 0 lands on empty screen, outside the button's x 390 to 690, and is the first touch
    // when finger 1 comes down on the button.
    Input::InjectTouchDown({100, 100}, 0);
    Frames(1);
    Input::InjectTouchDown({540, 960}, 1);
    Frames(1);
    Input::InjectTouchUp({100, 100}, 0);
    Frames(2); // finger 1 is the first touch now, already down: no press of its own
    Input::InjectTouchUp({540, 960}, 1);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    // The total of 1 shows both that the earlier release gave nothing and that the leftover finger
    // did not block later taps.
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

} // namespace
