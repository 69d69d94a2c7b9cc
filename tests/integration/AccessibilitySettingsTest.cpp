// The settings popup's two rows for playing differently, in the real Game scene: "Tap to place"
// and "Reduce motion" write their stored choices, tapped or pressed from the keyboard, and the
// motion row shows the system's setting until the player chooses.

#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetQuery.h"
#include "save/MotionPreference.h"
#include "save/TapToPlacePreference.h"
#include "support/GameSceneFixture.h"
#include "ui/UIManager.h"
#include "ui/UIPopupScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using namespace Varnet;
using Engine::Input;

// Counted in frames, at 60 to the second: 4 * Second waits 240 frames.
constexpr int Second = 60;

// Works the real popup through injected mouse and key input, so a test covers the whole path from
// the input through the widget to the stored preference. OpenSettings has to come first, since
// Popup and Switch look things up in the loaded scene.
class AccessibilitySettingsTest : public Testing::GameSceneFixture {
public:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Desktop);
    }
    void TearDown() override {
        // The query is static state that outlives the test, so it is cleared to keep a forced
        // answer from reaching the next one.
        Engine::Application::SetSystemReducedMotionQuery(nullptr);
        GameSceneFixture::TearDown();
    }
    static UserInterface::UIManager* Manager() {
        return Engine::FindObjectOfType<UserInterface::UIManager>();
    }
    static Engine::GameObject* Popup() {
        // The enum value is used as the index, so the order of PopupScreens has to match
        // UIPopupScreen.
        return Manager()->PopupScreens[static_cast<std::size_t>(UserInterface::UIPopupScreen::Setting)].Get();
    }
    // A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // end the test as well.
    void OpenSettings() {
        LoadGame();
        Frames(4 * Second);
        Manager()->OnClickSetting();
        Frames(Second / 2);
        ASSERT_TRUE(Popup()->activeInHierarchy());
    }
    // Returns null when no tappable widget has the name, which also records the lookup's error,
    // and when the widget found is not a Toggle. Callers must check the result.
    Engine::Toggle* Switch(const std::string& name) {
        std::string error;
        Engine::Selectable* widget = Engine::WidgetQuery::FindTappable(*Engine::Scene::Active(), name, error);
        EXPECT_NE(widget, nullptr) << error;
        return dynamic_cast<Engine::Toggle*>(widget);
    }
    // Press and release fall in separate frames, so the game handles them one after the other.
    void Tap(Engine::Selectable* widget) {
        const Engine::Vector2 at = widget->rectTransform()->screenRect().center();
        Input::InjectMouseMove(at);
        Input::InjectMouseDown(0, at);
        Frames(1);
        Input::InjectMouseUp(0, at);
        Frames(1);
    }
    void Key(Engine::KeyCode key) {
        Input::InjectKeyDown(key);
        Frames(1);
    }
};

// Pairs the key a row writes with the getter for the same choice, so both the raw value and its
// reading are checked.
struct RowCase {
    const char* Row;
    const char* PrefKey;
    std::function<bool()> Stored;
};

TEST_F(AccessibilitySettingsTest, EachRowWritesItsKeyBothWays) {
    const RowCase rows[] = {
        {"Tap To Place Switch", "Tap_To_Place", [] { return Save::TapToPlacePreference::Enabled(); }},
        {"Reduce Motion Switch", "Reduced_Motion", [] { return Save::MotionPreference::Reduced(); }},
    };
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    for (const RowCase& row : rows) {
        SCOPED_TRACE(row.Row);
        Engine::Toggle* toggle = Switch(row.Row);
        ASSERT_NE(toggle, nullptr);
        EXPECT_FALSE(toggle->isOn()) << "off by default";
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(row.PrefKey)) << "opening the popup writes nothing";
        Tap(toggle);
        // The fallback of -1 tells a missing key from a stored 0. That matters after the second
        // tap, where off must be written and not just left out.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(row.PrefKey, -1), 1);
        EXPECT_TRUE(row.Stored());
        Tap(toggle);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(row.PrefKey, -1), 0);
        EXPECT_FALSE(row.Stored());
    }
}

TEST_F(AccessibilitySettingsTest, TheMotionRowShowsTheSystemsSettingUntilThePlayerChooses) {
    // Set before the scene loads, so the system's answer is there when the row first shows its
    // state.
    Engine::Application::SetSystemReducedMotionQuery([] { return std::optional<bool>(true); });
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    Engine::Toggle* motion = Switch("Reduce Motion Switch");
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->isOn());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Reduced_Motion"));
    // The row is already on, so one tap turns it off and stores 0. A stored 0 must count as a
    // choice, or the system's setting would turn it on again.
    Tap(motion);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Reduced_Motion", -1), 0);
    EXPECT_FALSE(Save::MotionPreference::Reduced()) << "the player's choice now wins over the system";
}

TEST_F(AccessibilitySettingsTest, TheKeyboardReachesTheRowsAndStaysOnThePopup) {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    Key(Engine::KeyCode::Tab); // brings the ring out
    ASSERT_NE(Engine::FocusNavigator::Focused(), nullptr);
    bool reached = false;
    // The limit of 20 steps makes a ring that never gets to the row fail instead of looping
    // forever. Each stop on the way must also be on the popup, so focus that slips to the screen
    // behind is caught at once.
    for (int i = 0; i < 20 && !reached; ++i) {
        Engine::Selectable* focused = Engine::FocusNavigator::Focused();
        ASSERT_NE(focused, nullptr);
        ASSERT_TRUE(focused->transform()->IsChildOf(Popup()->transform()))
            << focused->gameObject()->name() << " is not on the popup";
        reached = focused->gameObject()->name() == "Tap To Place Switch";
        if (!reached) Key(Engine::KeyCode::Down);
    }
    ASSERT_TRUE(reached) << "Down never reached the tap-to-place row";
    // Enter works this row and Space the next, so both keys are covered.
    Key(Engine::KeyCode::Enter);
    EXPECT_TRUE(Save::TapToPlacePreference::Enabled());
    Key(Engine::KeyCode::Down);
    EXPECT_EQ(Engine::FocusNavigator::Focused()->gameObject()->name(), "Reduce Motion Switch");
    Key(Engine::KeyCode::Space);
    EXPECT_TRUE(Save::MotionPreference::Reduced());
}

} // namespace
