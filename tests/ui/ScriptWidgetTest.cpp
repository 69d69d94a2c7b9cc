// Scripts that aim at widgets by what they show: "tapon" presses the one live, interactable widget
// whose text (else name) holds the words, "expect" checks a text is on screen.

#include "platform/input/InputScript.h"
#include "platform/input/InputScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetQuery.h"
#include "ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// A screen a player could be looking at: a play button, an icon button, two level buttons that
// both read "Level 1…", a greyed-out button, a popup faded out but still active, a note
// collapsed to nothing and a label.
class ScriptWidgetTest : public UiTests::UiFixture {
public:
    void SetUp() override {
        UiFixture::SetUp();
        Play = MakeButton("Play Button", "PLAY", {0, 600});
        Hint = MakeButton("Hint Button", "", {-300, 300});
        MakeButton("Level Button 1", "Level 1", {-300, 0});
        MakeButton("Level Button 10", "Level 10", {300, 0});
        Next = MakeButton("Next Button", "<b>NEXT</b>", {0, -300});
        Next->SetInteractable(false);
        RectTransform* popup = MakeRect("Popup", nullptr, {0.5f, 0.5f}, {1080, 1920});
        PopupGroup = popup->gameObject()->AddComponent<CanvasGroup>();
        PopupGroup->SetAlpha(0.0f);
        MakeButton("Menu Button", "MENU", {0, -600}, popup->transform());
        RectTransform* note = MakeRect("Loading Note", nullptr, {0.5f, 0.5f}, {400, 100}, {0, -800});
        note->gameObject()->AddComponent<Text>()->SetText("Loading video");
        note->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        MakeRect("Title", nullptr, {0.5f, 1.0f}, {600, 100}, {0, -100})
            ->gameObject()
            ->AddComponent<Text>()
            ->SetText("<color=#334455>LEVEL 3</color>");
        Frames(1); // layout
    }

    Button* MakeButton(const std::string& name, const std::string& label, Vector2 position,
                       Transform* parent = nullptr) {
        Image* image = MakeImage(name, parent, {0.5f, 0.5f}, {240, 144}, position);
        auto* button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this, name] { Clicks.push_back(name); });
        if (!label.empty()) {
            RectTransform* rect = MakeRect(name + " Label", image->transform(), {0.5f, 0.5f}, {240, 100});
            auto* text = rect->gameObject()->AddComponent<Text>();
            text->SetText(label);
            text->SetRichText(true);
        }
        return button;
    }

    // Runs a script to its end; its error, empty when it ran through.
    std::string Run(const std::string& text) {
        InputScript script;
        std::string errors;
        EXPECT_TRUE(InputScript::Parse(text, "s.txt", script, errors)) << errors;
        InputScriptRunner runner(std::move(script));
        while (runner.BeforeFrame())
            Frames(1);
        Frames(1);
        return runner.Error();
    }

    Button* Play = nullptr;
    Button* Hint = nullptr;
    Button* Next = nullptr;
    CanvasGroup* PopupGroup = nullptr;
    std::vector<std::string> Clicks;
};

TEST_F(ScriptWidgetTest, TapOnPressesTheOneWidgetItNamesThroughTheRealPointer) {
    struct Case {
        const char* Text;
        const char* Clicked;
    };
    const Case cases[] = {
        {"PLAY", "Play Button"},         {"LAY", "Play Button"}, // part of the text is enough
        {"Hint", "Hint Button"},                                 // an icon button, by its object name
        {"Level 10", "Level Button 10"},                         // one of the two level buttons, told apart
        {"Play Button", "Play Button"},                          // no text holds it: the name does
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Clicks.clear();
        EXPECT_EQ(Run(std::string("tapon ") + c.Text + "\n"), "");
        EXPECT_EQ(Clicks, std::vector<std::string>{c.Clicked});
    }
}

TEST_F(ScriptWidgetTest, TapOnFailsItsLineWhenNoneOrSeveralMatch) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    const Case cases[] = {
        {"Level 1", "s.txt:2: tapon: 2 live widgets show 'Level 1': 'Level Button 1' (Level 1), "
                    "'Level Button 10' (Level 10)"},
        {"Button",
         "s.txt:2: tapon: 4 live widgets are named 'Button': 'Play Button' (PLAY), 'Hint Button', "},
        // Greyed out, faded out with its popup, or not there at all.
        {"NEXT", "s.txt:2: tapon: no live, interactable widget shows or is named 'NEXT' (4 live: "},
        {"MENU", "s.txt:2: tapon: no live, interactable widget shows or is named 'MENU'"},
        {"Settings", "s.txt:2: tapon: no live, interactable widget shows or is named 'Settings'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Clicks.clear();
        const std::string error = Run(std::string("frames 1\ntapon ") + c.Text + "\nlog after\n");
        EXPECT_EQ(error.rfind(c.Error, 0), 0u) << error;
        EXPECT_TRUE(Clicks.empty());
        EXPECT_FALSE(Logged("script: after")) << "the script went on after the failed line";
    }
}

TEST_F(ScriptWidgetTest, AWidgetCountsOnceItsPopupFadesInAndItBecomesInteractable) {
    PopupGroup->SetAlpha(1.0f);
    Next->SetInteractable(true);
    EXPECT_EQ(Run("tapon MENU\ntapon NEXT\n"), "");
    EXPECT_EQ(Clicks, (std::vector<std::string>{"Menu Button", "Next Button"}));
}

TEST_F(ScriptWidgetTest, ExpectPassesOnAShownTextAndFailsNamingWhatIsShown) {
    // Rich-text tags are not part of what is shown; a greyed-out widget's text is still shown.
    EXPECT_EQ(Run("expect LEVEL 3\nexpect PLAY\nexpect NEXT\nexpect Level 10\n"), "");

    const std::string faded = Run("log before\nexpect MENU\n");
    EXPECT_EQ(
        faded.rfind("s.txt:2: no live widget shows 'MENU' (shown: 'PLAY', 'Level 1', 'Level 10', 'NEXT', "
                    "'LEVEL 3')",
                    0),
        0u)
        << faded;
    EXPECT_EQ(Run("expect Loading video\n").rfind("s.txt:1: no live widget shows 'Loading video'", 0), 0u)
        << "a note collapsed to scale 0 shows nothing";
    EXPECT_EQ(Run("expect level 3\n").rfind("s.txt:1: no live widget shows", 0), 0u) << "case counts";

    PopupGroup->SetAlpha(0.5f);
    EXPECT_EQ(Run("expect MENU\n"), "");
}

TEST_F(ScriptWidgetTest, AWidgetSlidOffTheScreenIsNotLive) {
    Play->GetComponent<RectTransform>()->SetAnchoredPosition({2000, 600});
    Frames(1);
    EXPECT_NE(Run("tapon PLAY\n"), "");
    EXPECT_FALSE(WidgetQuery::IsLive(*Play));
    EXPECT_TRUE(WidgetQuery::IsLive(*Hint));
}

} // namespace
