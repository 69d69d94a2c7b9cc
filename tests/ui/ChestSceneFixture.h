/*
 * Puts together a game scene with the star chest's popups, then gives tests short ways to let time
 * pass, touch the screen and read what shows. Build makes the save record, canvas and screen
 * manager first, fills the manager's slots, and only then builds the chests, which it finds by
 * type and hands to the manager. Tests change the record through Data, step frames with Seconds or
 * Tap, and check the outcome through Shown, Scale and the two button queries. Most helpers lean on
 * what Build sets up, so it has to run before them.
 */
#pragma once

#include "effects/LevelEndButtonsAnimation.h"
#include "gameplay/level/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextRasterizer.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "scenes/ChestPopups.h"
#include "scenes/UiBuilder.h"
#include "support/EngineFixture.h"
#include "ui/ChestManager.h"
#include "ui/ChestStarsProgress.h"
#include "ui/LeaderBoard.h"
#include "ui/UIManager.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace ChestTests {

using namespace Varnet;
using UserInterface::UIPopupScreen;
using UserInterface::UIScreen;

// The chests' popups as the game scene builds them, around a screen manager with stand-ins for
// what other parts of the game own: a level-end popup with its "Chest Progress" room and two
// buttons under "Buttons", a leaderboard popup, a main-menu screen. `BeforeChests` runs just
// before the chests are built (a listener that must subscribe first goes there).
class ChestSceneFixture : public Testing::EngineFixture {
public:
    // Build runs the base SetUp itself, so a derived fixture that needs its own listener first
    // overrides this and calls Build alone.
    void SetUp() override { Build({}); }
    void TearDown() override {
        // Input is reached through static calls, not through this object, so a finger a test left
        // down is cleared here instead of reaching the next test.
        Engine::Input::Reset();
        Testing::EngineFixture::TearDown();
    }

    void Build(const std::function<void()>& beforeChests) {
        Testing::EngineFixture::SetUp();
        // Set afresh for each test because a test may change it. Expected offsets depend on it:
        // 216 is 20 percent of this width.
        Engine::Screen::SetSize(1080, 1920);
        Engine::TextRasterizer::Set(nullptr);
        GameObjectOf("Game")->AddComponent<Save::Game>();
        Engine::GameObject* canvasObject = GameObjectOf("Canvas");
        Canvas = canvasObject->AddComponent<Engine::Canvas>();
        Manager = GameObjectOf("UIManager")->AddComponent<UserInterface::UIManager>();

        // Its rows sit inside a card, as a popup's do.
        Engine::RectTransform* levelEnd = Popup("Level End Popup", UIPopupScreen::LevelEnd);
        Engine::RectTransform* card =
            Scenes::UiBuilder::PointRect("Card", levelEnd->transform(), {0.5f, 0.5f}, {936.0f, 1200.0f});
        Scenes::UiBuilder::PointRect("Chest Progress", card->transform(), {0.5f, 0.5f}, {840.0f, 200.0f});
        Engine::RectTransform* row =
            Scenes::UiBuilder::PointRect("Buttons", card->transform(), {0.5f, 0.2f}, {840.0f, 200.0f});
        row->gameObject()->AddComponent<Effects::LevelEndButtonsAnimation>();
        for (const char* name : {"Next", "Replay"}) {
            Engine::RectTransform* b =
                Scenes::UiBuilder::PointRect(name, row->transform(), {0.5f, 0.5f}, {300, 144});
            Buttons.push_back(b->gameObject()->AddComponent<Engine::Button>());
        }
        Engine::RectTransform* board = Popup("Leader Board Popup", UIPopupScreen::LeaderBoard);
        Board = board->gameObject()->AddComponent<UserInterface::LeaderBoard>();
        Manager->LBCloseButton =
            Scenes::UiBuilder::PointRect("Close", board->transform(), {1.0f, 1.0f}, {144, 144})->gameObject();
        Engine::RectTransform* menu =
            Scenes::UiBuilder::StretchRect("Main Menu", Canvas->transform(), 0, 0, 0, 0);
        menu->gameObject()->AddComponent<Engine::CanvasGroup>();
        menu->gameObject()->SetActive(false);
        Manager->Screens[static_cast<std::size_t>(UIScreen::MainMenu)] = menu->gameObject();

        // SetUp passes an empty function, and calling one would throw.
        if (beforeChests) beforeChests();
        Scenes::ChestPopups::Build(Canvas, Manager);
        Progress = Engine::FindObjectOfType<UserInterface::ChestStarsProgress>();
        Chests = Engine::FindObjectOfType<UserInterface::ChestManager>();
        Manager->ChestStarsProgress = Progress;
        Manager->ChestManager = Chests;
        // A failure returns from Build at once and googletest then skips the test body, so tests
        // may use the slider and the text unchecked.
        ASSERT_TRUE(Progress->Slider && Progress->TextChestProgress) << "the bar goes into the popup's room";
        Frames(2);
    }

    Engine::GameObject* GameObjectOf(const std::string& name) { return Engine::GameObject::Create(name); }
    // Uses Canvas and Manager, so both must be set first. The popup starts inactive, so Shown is
    // false until something activates it.
    Engine::RectTransform* Popup(const std::string& name, UIPopupScreen index) {
        Engine::RectTransform* popup = Scenes::UiBuilder::StretchRect(name, Canvas->transform(), 0, 0, 0, 0);
        popup->gameObject()->AddComponent<Engine::CanvasGroup>();
        popup->gameObject()->SetActive(false);
        Manager->PopupScreens[static_cast<std::size_t>(index)] = popup->gameObject();
        return popup;
    }
    Engine::GameObject* PopupObject(UIPopupScreen index) const {
        return Manager->PopupScreens[static_cast<std::size_t>(index)].Get();
    }
    // An empty slot counts as not shown. The alpha of the CanvasGroup is not looked at, so a popup
    // that is still active while it fades counts as shown.
    bool Shown(UIPopupScreen index) const {
        Engine::GameObject* popup = PopupObject(index);
        return popup != nullptr && popup->activeSelf();
    }
    static Save::PlayerData& Data() { return Utils::Persistent::Game()->Data; }

    // Takes 60 frames to the second and rounds, since a float product can fall just under a whole
    // number: 0.55 s gives 33 frames, 0.85 s gives 51.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
    // A touch anywhere: down for one frame, up the next.
    void Tap() {
        Engine::Input::InjectTouchDown({540.0f, 700.0f});
        Frames(1);
        Engine::Input::InjectTouchUp({540.0f, 700.0f});
        Frames(1);
    }
    bool ButtonsInteractable() const {
        for (Engine::Button* b : Buttons)
            if (!b->IsInteractable()) return false;
        return true;
    }
    // Not the opposite of ButtonsInteractable: with one button on and one off both return false,
    // so either check catches a half-switched row.
    bool ButtonsDisabled() const {
        for (Engine::Button* b : Buttons)
            if (b->IsInteractable()) return false;
        return true;
    }
    static float Scale(const Engine::Ref<Engine::GameObject>& object) {
        return object->transform()->localScale().x;
    }

    // googletest makes a new fixture object for each test, so the pointers start null and Buttons
    // starts empty.
    Engine::Canvas* Canvas = nullptr;
    UserInterface::UIManager* Manager = nullptr;
    UserInterface::LeaderBoard* Board = nullptr;
    UserInterface::ChestStarsProgress* Progress = nullptr;
    UserInterface::ChestManager* Chests = nullptr;
    std::vector<Engine::Button*> Buttons;
};

} // namespace ChestTests
