// The hint and extras buttons of the gameplay screen in the real Game scene: what a hint costs and
// where that is kept, the solved-picture preview and its half-second guard, the overlay's draw
// order, the extras icon's flight into the mode's bar, and the badges. The pointer is a finger
// pressed through the real input path.

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/hints/AdRewards.h"
#include "gameplay/hints/HintButtonController.h"
#include "gameplay/hints/HintButtonView.h"
#include "gameplay/hints/HintController.h"
#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "services/ads/AdMobController.h"
#include "support/GameSceneFixture.h"
#include "ui/MainMenu.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Varnet;
using Engine::Input;
using Engine::Vector2;
using Gameplay::Mode;
using Gameplay::PreviewHint;
using UserInterface::UIManager;

constexpr int Second = 60; // frames

class HintButtonsTest : public Testing::GameSceneFixture {
public:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // No video ever loads unless a test says so: the paths that pay without one are tested.
        Network =
            std::make_shared<Engine::LocalAdNetwork>(Engine::LocalAdBehaviour::For(Engine::AdsMode::NoFill));
        Engine::AdNetwork::Set(Network);
        LoadGame();
        Frames(4 * Second); // the launch deals level 1 in Relax
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        Engine::AdNetwork::ResetToDefault();
    }
    std::shared_ptr<Engine::LocalAdNetwork> Network;

    static PreviewHint* Preview() { return Engine::FindObjectOfType<PreviewHint>(); }
    static UIManager* Ui() { return Engine::FindObjectOfType<UIManager>(); }
    static Save::PlayerData& Data() { return Utils::Persistent::Game()->Data; }
    static Gameplay::Selector* Selector() { return Engine::FindObjectOfType<Gameplay::Selector>(); }
    static Gameplay::HintController* Overlay() {
        return Engine::FindObjectOfType<Gameplay::HintController>();
    }

    // A new level built as the menus would, dealt and ready to play.
    void Play(Mode mode, int index) {
        Gameplay::LevelManager::Mode = mode;
        auto* manager = Gameplay::LevelManager::Current();
        manager->StartCoroutine(manager->ConstructLevel(index));
        Frames(4 * Second);
    }

    // The scene's own mode bar of that name while it is active, else a stand-in at the top of the
    // gameplay screen where the bars sit.
    static Engine::GameObject* Bar(const std::string& name) {
        if (Engine::GameObject* existing = Engine::GameObject::Find(name)) return existing;
        Engine::GameObject* screen = Engine::GameObject::Find("Gameplay Screen");
        Engine::GameObject* bar = Engine::GameObject::Create(name);
        bar->transform()->SetParent(screen->transform(), false);
        bar->AddComponent<Engine::RectTransform>()->SetPointAnchor({0.5f, 1.0f}, {600.0f, 40.0f},
                                                                   {0.0f, -300.0f});
        return bar;
    }

    static Vector2 CentreOf(const Engine::GameObject* widget) {
        return widget->GetComponent<Engine::RectTransform>()->screenRect().center();
    }
    static Vector2 CanvasCentre(const Engine::GameObject* widget) {
        const auto* rect = widget->GetComponent<Engine::RectTransform>();
        return rect->LocalToCanvas(rect->rect().center());
    }
    static float Scale(const Engine::Ref<Engine::GameObject>& object) {
        return object ? object->transform()->localScale().x : -1.0f;
    }

    void Tap(Vector2 at) {
        Input::InjectTouchDown(at);
        Frames(1);
        Input::InjectTouchUp(at);
        Frames(1);
    }
    void TapWidget(const Engine::GameObject* widget) { Tap(CentreOf(widget)); }
    void TapHint() { TapWidget(Preview()->gameObject()); }
    void TapExtras() { TapWidget(Preview()->ExtrasRVAdButton.Get()); }
};

TEST_F(HintButtonsTest, ABoughtHintIsFreeAgainOnTheSameLevelAndModeButNotOnAnotherMode) {
    ASSERT_EQ(Data().PowerUpHint, 1);
    ASSERT_FALSE(Data().RelaxLevelsHintUnlocked[0]);
    const int saves = Utils::Persistent::Game()->SaveCount();
    int rewarded = 0;
    Engine::Subscription s = UIManager::ShowRewarded.Subscribe([&] { ++rewarded; });

    TapHint();
    EXPECT_TRUE(Preview()->PreviewingHint);
    EXPECT_EQ(Data().PowerUpHint, 0);
    EXPECT_TRUE(Data().RelaxLevelsHintUnlocked[0]);
    EXPECT_GT(Utils::Persistent::Game()->SaveCount(), saves) << "a spent power-up is saved at once";
    Ui()->OnClickHideHintButton();
    Frames(Second);
    ASSERT_FALSE(Preview()->PreviewingHint);

    // The second time: no power-up left, no video, and it opens all the same.
    TapHint();
    EXPECT_TRUE(Preview()->PreviewingHint);
    EXPECT_EQ(rewarded, 0);
    Ui()->OnClickHideHintButton();
    Frames(Second);

    // The same level in Time mode must be bought again: nothing is left to pay with and no video
    // has loaded, so the loading note rises and the preview stays shut.
    Play(Mode::Time, 0);
    TapHint();
    EXPECT_FALSE(Preview()->PreviewingHint);
    EXPECT_FALSE(Data().TimeLevelsHintUnlocked[0]);
    EXPECT_GT(Scale(Ui()->LoadingAdTextGameplay), 0.0f);

    // The purchase is in the save file. The relaunch opens the menu; its Relax button leads back in.
    Relaunch(11);
    Frames(Second / 2);
    Engine::FindObjectOfType<UserInterface::MainMenu>()->OnClickRelaxModeButton();
    Frames(4 * Second);
    EXPECT_TRUE(Data().RelaxLevelsHintUnlocked[0]);
    EXPECT_FALSE(Data().TimeLevelsHintUnlocked[0]);
    EXPECT_FALSE(Data().MovesLevelsHintUnlocked[0]);
    EXPECT_EQ(Data().PowerUpHint, 0);
}

TEST_F(HintButtonsTest, ATouchInThePreviewsFirstHalfSecondDoesNotCloseItAndTheFirstOneAfterDoes) {
    TapHint();
    ASSERT_TRUE(Preview()->PreviewingHint);
    Frames(Second / 4);
    Tap({540.0f, 900.0f});
    EXPECT_TRUE(Preview()->PreviewingHint) << "a touch 0.25 s in";
    Frames(Second / 4);
    EXPECT_TRUE(Preview()->HintPreview);
    Tap({540.0f, 900.0f});
    EXPECT_FALSE(Preview()->PreviewingHint);
    EXPECT_FALSE(Preview()->HintPreview);
    Frames(Second / 2);
    EXPECT_EQ(Overlay()->State(), Gameplay::HintState::Hidden);
    EXPECT_FLOAT_EQ(Scale(Engine::Ref<Engine::GameObject>(Preview()->gameObject())), 1.0f)
        << "the play screen is back";
}

TEST_F(HintButtonsTest, WhileThePreviewIsOpenNoPieceIsPickedNorByTheTouchThatClosesIt) {
    // A loose piece on the board, in a cell not its own (level 1's inner cells are empty). On a
    // fresh level 1 only the piece the tutorial demonstrates can be picked: that one is taken.
    Gameplay::Board* board = Engine::FindObjectOfType<Gameplay::Board>();
    ASSERT_TRUE(Selector()->TutorialPiece);
    Gameplay::Piece* loose = Selector()->TutorialPiece->GetComponent<Gameplay::Piece>();
    ASSERT_NE(loose, nullptr);
    Gameplay::BoardHolder* cell = nullptr;
    for (const auto& holder : board->Holders)
        if (holder && !holder->Piece && holder->ID != loose->ID) {
            cell = holder.Get();
            break;
        }
    ASSERT_NE(cell, nullptr);
    ASSERT_FALSE(loose->IsFixed);
    cell->Hold(loose);
    loose->transform()->SetPosition(cell->transform()->position());
    Frames(2);
    const Engine::Vector3 world = loose->transform()->position();
    const Engine::Vector3 screen = Engine::Camera::main()->WorldToScreenPoint(world);
    const Vector2 on{screen.x, screen.y};

    TapHint();
    ASSERT_TRUE(Preview()->PreviewingHint);
    Input::InjectTouchDown(on);
    Frames(Second / 4);
    EXPECT_FALSE(Selector()->SelectedPiece) << "pressed during the first half second";
    Input::InjectTouchUp(on);
    Frames(Second / 2);
    ASSERT_TRUE(Preview()->HintPreview);
    Input::InjectTouchDown(on);
    Frames(3); // the press is read in the physics step of a later frame
    EXPECT_FALSE(Preview()->PreviewingHint);
    Frames(Second / 2);
    EXPECT_FALSE(Selector()->SelectedPiece) << "the touch that closed the preview";
    Input::InjectTouchUp(on);
    Frames(2);

    // The same press with the preview shut does pick it: the probe above is a real one.
    Input::InjectTouchDown(on);
    Frames(3);
    EXPECT_EQ(Selector()->SelectedPiece.Get(), loose);
    Input::InjectTouchUp(on);
    Frames(2);
}

TEST_F(HintButtonsTest, TheOverlayTakesItsDrawOrderAtEachShowingAboveTheLastPickedPiece) {
    Gameplay::HintController* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    const int before = Selector()->LastSortingOrder;
    overlay->ShowHint(false);
    for (const auto& main : overlay->Pieces())
        EXPECT_EQ(main->sortingOrder(), before + 1);
    for (const auto& outline : overlay->Outlines())
        EXPECT_EQ(outline->sortingOrder(), before + 2);
    overlay->HideHint(false);
    Frames(Second / 2);

    // Picks since then have raised the order; the next showing covers the newest of them.
    Selector()->LastSortingOrder = before + 70;
    overlay->ShowHint(false);
    ASSERT_FALSE(overlay->Pieces().empty());
    for (const auto& main : overlay->Pieces())
        EXPECT_EQ(main->sortingOrder(), before + 71);
    for (const auto& outline : overlay->Outlines()) {
        EXPECT_EQ(outline->sortingOrder(), before + 72);
        EXPECT_EQ(outline->color(), Engine::Color::Black());
    }
}

TEST_F(HintButtonsTest, AShowRightAfterAHideStaysOpaque) {
    Gameplay::HintController* overlay = Overlay();
    overlay->ShowHint(false);
    Frames(Second / 2);
    overlay->HideHint(false);
    Frames(2);
    overlay->ShowHint(false);
    Frames(Second / 2);
    for (const auto& main : overlay->Pieces())
        EXPECT_FLOAT_EQ(main->color().a, 1.0f);
    EXPECT_GT(overlay->transform()->localScale().x, 0.0f);
}

struct ExtrasCase {
    Mode Played;
    const char* BarName;
    int Mission; // the daily mission that counts this power-up
};

class ExtrasFlightTest : public HintButtonsTest, public ::testing::WithParamInterface<ExtrasCase> {};

TEST_P(ExtrasFlightTest, TheRewardArrivesWhenTheIconReachesTheBarAndTheLastPowerUpSwapsTheBadge) {
    const ExtrasCase c = GetParam();
    Play(c.Played, 0);
    Engine::GameObject* bar = Bar(c.BarName);
    PreviewHint* preview = Preview();
    ASSERT_FLOAT_EQ(Scale(preview->ExtrasRVAdButton), 1.0f);
    ASSERT_FLOAT_EQ(Scale(preview->PowerBubbleExtras), 1.0f);
    ASSERT_FLOAT_EQ(Scale(preview->AdBubbleExtras), 0.0f);
    EXPECT_EQ(preview->ExtrasRVAdButtonText->text(), c.Played == Mode::Moves ? "Extra Moves" : "Extra Time");

    std::vector<float> distances; // icon to bar, at each reward
    const Engine::GameObject* icon =
        c.Played == Mode::Moves ? preview->ExtraMovesIcon.Get() : preview->ExtraTimeIcon.Get();
    auto record = [&] {
        distances.push_back(Engine::Vector2::Distance(CanvasCentre(icon), CanvasCentre(bar)));
    };
    Engine::Subscription moves = PreviewHint::RewardGainedMoves.Subscribe([&] {
        EXPECT_EQ(c.Played, Mode::Moves);
        record();
    });
    Engine::Subscription time = PreviewHint::RewardGainedTime.Subscribe([&] {
        EXPECT_EQ(c.Played, Mode::Time);
        record();
    });

    Data().MissionID = c.Mission;
    const int counted = Data().MissionPowerups;
    TapExtras();
    EXPECT_EQ(Data().MissionPowerups, counted + 1);
    EXPECT_EQ(c.Played == Mode::Moves ? Data().PowerUpMoves : Data().PowerUpTime, 0);
    EXPECT_FLOAT_EQ(Scale(preview->AdBubbleExtras), 1.0f) << "the last power-up offers a video next";
    EXPECT_FLOAT_EQ(Scale(preview->PowerBubbleExtras), 0.0f);
    Frames(Second / 5);
    EXPECT_TRUE(distances.empty()) << "paid, but the icon has not flown yet";
    Frames(2 * Second);
    ASSERT_EQ(distances.size(), 1u);
    EXPECT_LE(distances[0], 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ExtrasFlightTest,
                         ::testing::Values(ExtrasCase{Mode::Moves, "MovesBar", 7},
                                           ExtrasCase{Mode::Time, "TimerBar", 6}));

TEST_F(HintButtonsTest, RelaxNeverShowsTheExtrasButtonNorAHiddenBarNotEvenAfterAPreview) {
    // The mode display keeps the Time bar at scale zero outside Time mode.
    Engine::GameObject* timer = Bar("TimerBar");
    timer->transform()->SetLocalScale(Engine::Vector3::Zero());
    Play(Mode::Relax, 0);
    PreviewHint* preview = Preview();
    EXPECT_EQ(Scale(preview->ExtrasRVAdButton), 0.0f);
    TapHint();
    Frames(Second);
    EXPECT_EQ(Scale(preview->StatusBar), 0.0f) << "the whole play screen makes way for the picture";
    Tap({540.0f, 900.0f});
    Frames(Second);
    EXPECT_FALSE(preview->PreviewingHint);
    EXPECT_EQ(Scale(preview->ExtrasRVAdButton), 0.0f);
    EXPECT_EQ(Scale(preview->AdBubbleExtras), 0.0f);
    EXPECT_EQ(Scale(preview->PowerBubbleExtras), 0.0f);
    EXPECT_EQ(timer->transform()->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(Scale(preview->StatusBar), 1.0f);
    // And pressing it by any other way spends nothing.
    const int time = Data().PowerUpTime, moves = Data().PowerUpMoves;
    Ui()->OnClickExtrasRVButton();
    EXPECT_EQ(Data().PowerUpTime, time);
    EXPECT_EQ(Data().PowerUpMoves, moves);
}

TEST_F(HintButtonsTest, TheBadgesShowTheCountOrTheAdvertMark) {
    PreviewHint* preview = Preview();
    Data().PowerUpHint = 3;
    preview->ShowHintButton();
    EXPECT_EQ(Scale(preview->PowerBubbleHint), 1.0f);
    EXPECT_EQ(Scale(preview->AdBubbleHint), 0.0f);
    EXPECT_EQ(preview->PowerBubbleHint->GetComponentInChildren<Engine::Text>()->text(), "3");
    Data().PowerUpHint = 0;
    preview->ShowHintButton();
    EXPECT_EQ(Scale(preview->PowerBubbleHint), 0.0f);
    EXPECT_EQ(Scale(preview->AdBubbleHint), 1.0f);
    // Bought: neither.
    Data().RelaxLevelsHintUnlocked[0] = true;
    preview->ShowHintButton();
    EXPECT_EQ(Scale(preview->PowerBubbleHint), 0.0f);
    EXPECT_EQ(Scale(preview->AdBubbleHint), 0.0f);
}

TEST_F(HintButtonsTest, AVideoAskedForBeforeOneHasLoadedShowsTheNoteAndTheButtonComesBack) {
    Data().PowerUpHint = 0;
    PreviewHint* preview = Preview();
    auto* button = preview->GetComponent<Engine::Button>();
    TapHint();
    EXPECT_FALSE(preview->PreviewingHint);
    EXPECT_FALSE(button->interactable());
    Frames(Second / 4);
    EXPECT_GT(Scale(Ui()->LoadingAdTextGameplay), 0.9f);
    Frames(Second / 4);
    const Engine::Rect note =
        Ui()->LoadingAdTextGameplay->GetComponent<Engine::RectTransform>()->screenRect();
    EXPECT_GE(note.xMin(), 0.0f) << "on screen, though its button is near the edge";
    EXPECT_LE(note.xMax(), 1080.0f);
    Frames(2 * Second);
    EXPECT_TRUE(button->interactable());
    EXPECT_FLOAT_EQ(Scale(Ui()->LoadingAdTextGameplay), 0.0f);
}

TEST_F(HintButtonsTest, AWatchedHintVideoBuysTheHintAndOpensThePreview) {
    Data().PowerUpHint = 0;
    Data().MissionID = 8;
    const int counted = Data().MissionPowerups;
    Gameplay::AdRewards::HintRewardGained.Raise();
    EXPECT_EQ(Data().MissionPowerups, counted + 1);
    EXPECT_TRUE(Preview()->PreviewingHint);
    EXPECT_TRUE(Data().RelaxLevelsHintUnlocked[0]);
    EXPECT_EQ(Data().PowerUpHint, 0);
}

TEST_F(HintButtonsTest, ARewardWithNoLevelInPlayIsLoggedAndIgnored) {
    Engine::Object::DestroyImmediate(Engine::FindObjectOfType<Gameplay::Board>()->gameObject());
    Gameplay::LevelManager::Mode = Mode::Moves;
    int moves = 0;
    Engine::Subscription s = PreviewHint::RewardGainedMoves.Subscribe([&] { ++moves; });
    Gameplay::AdRewards::HintRewardGained.Raise();
    Gameplay::AdRewards::ExtrasRewardGained.Raise();
    Frames(3 * Second);
    EXPECT_FALSE(Preview()->PreviewingHint);
    EXPECT_EQ(moves, 0);
    EXPECT_TRUE(Logged("no level in play"));
}

TEST_F(HintButtonsTest, WithoutABarToFlyToTheExtraMovesComeAtOnce) {
    Play(Mode::Moves, 0);
    Engine::Object::DestroyImmediate(Bar("MovesBar"));
    int moves = 0;
    Engine::Subscription s = PreviewHint::RewardGainedMoves.Subscribe([&] { ++moves; });
    TapExtras();
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(Logged("no mode bar"));
}

// With nothing else to pay with, a watched video pays for the hint and the preview opens.
TEST_F(HintButtonsTest, AVideoWatchedToTheEndPaysForTheHint) {
    Network->Behaviour = Engine::LocalAdBehaviour::For(Engine::AdsMode::Instant);
    Relaunch(12);
    // From the menu once it has faded in, but past the interstitial its buttons would offer first.
    Frames(Second / 2);
    Ui()->OnClickButton(0);
    Frames(4 * Second);
    ASSERT_TRUE(Services::AdMobController::HasRewardedAd());
    Data().PowerUpHint = 0;
    TapHint();
    Frames(Second);
    EXPECT_TRUE(Preview()->PreviewingHint);
    EXPECT_TRUE(Data().RelaxLevelsHintUnlocked[0]);
    EXPECT_EQ(Data().PowerUpHint, 0);
    EXPECT_EQ(Engine::FindObjectOfType<Services::AdMobController>()->RVButtonClicked, "");
}

} // namespace

namespace {

// Leaving the gameplay screen with the preview open (back, or a popup's way out) and coming back
// for another level gives that level its tray and buttons.
TEST_F(HintButtonsTest, ALevelLeftWithThePreviewOpenLeavesTheNextOneWholeAgain) {
    Engine::GameObject* deck = Engine::FindObjectOfType<Gameplay::Deck>()->gameObject();
    const Engine::Vector3 trayScale = deck->transform()->localScale();
    TapHint();
    ASSERT_TRUE(Preview()->PreviewingHint);
    ASSERT_EQ(deck->transform()->localScale().x, 0.0f);
    Engine::GameObject* screen = Engine::GameObject::Find("Gameplay Screen");
    screen->SetActive(false);
    Frames(2);
    screen->SetActive(true);
    Play(Mode::Relax, 1);
    EXPECT_FALSE(Preview()->PreviewingHint);
    EXPECT_EQ(deck->transform()->localScale(), trayScale);
    EXPECT_FLOAT_EQ(Scale(Preview()->BackButton), 1.0f);
    EXPECT_FLOAT_EQ(Scale(Preview()->LevelNumber), 1.0f);
    EXPECT_FLOAT_EQ(Scale(Engine::Ref<Engine::GameObject>(Preview()->gameObject())), 1.0f);
}

// A restart while the preview is open (a popup's control) hides the buttons; the rebuilt level
// brings the play screen back.
TEST_F(HintButtonsTest, ALevelRebuiltUnderThePreviewGetsItsTrayBack) {
    Engine::GameObject* deck = Engine::FindObjectOfType<Gameplay::Deck>()->gameObject();
    const Engine::Vector3 trayScale = deck->transform()->localScale();
    TapHint();
    UIManager::LevelRestarted.Raise();
    Play(Mode::Relax, 0);
    EXPECT_FALSE(Preview()->PreviewingHint);
    EXPECT_EQ(deck->transform()->localScale(), trayScale);
    EXPECT_FLOAT_EQ(Scale(Preview()->BackButton), 1.0f);
}

} // namespace

namespace {

// A hint view toggles whichever overlay the level has, on each release of a finger on it.
TEST_F(HintButtonsTest, AHintViewsReleaseTogglesTheOverlay) {
    Engine::GameObject* screen = Engine::GameObject::Find("Gameplay Screen");
    Engine::GameObject* view = Engine::GameObject::Create("Hint View");
    view->transform()->SetParent(screen->transform(), false);
    view->AddComponent<Engine::RectTransform>()->SetPointAnchor({0.5f, 0.5f}, {200.0f, 200.0f}, {0.0f, 0.0f});
    view->AddComponent<Engine::Image>()->SetRaycastTarget(true);
    view->AddComponent<Gameplay::HintButtonView>();
    view->AddComponent<Gameplay::HintButtonController>();
    ASSERT_EQ(Overlay()->State(), Gameplay::HintState::Hidden);
    std::vector<Gameplay::HintState> states;
    Engine::Subscription s = Gameplay::HintController::OnStateChanged.Subscribe(
        [&](Gameplay::HintState h) { states.push_back(h); });
    TapWidget(view);
    EXPECT_EQ(Overlay()->State(), Gameplay::HintState::Shown);
    TapWidget(view);
    EXPECT_EQ(Overlay()->State(), Gameplay::HintState::Hidden);
    EXPECT_EQ(states,
              (std::vector<Gameplay::HintState>{Gameplay::HintState::Shown, Gameplay::HintState::Hidden}));
}

// The overlay belongs to its level: it goes when the level is completed, restarted or left.
TEST_F(HintButtonsTest, TheOverlayGoesWithItsLevel) {
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"restart", [] { UIManager::LevelRestarted.Raise(); }},
        {"menu", [] { UIManager::Menu.Raise(); }},
        {"complete", [] { Gameplay::LevelManager::LevelComplete.Raise(1); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        Play(Mode::Relax, 0);
        Engine::Ref<Gameplay::HintController> overlay = Overlay();
        ASSERT_TRUE(overlay);
        end();
        Frames(1);
        EXPECT_FALSE(overlay);
    }
}

// The rewarded tag tells the advertising layer which reward a video pays.
TEST_F(HintButtonsTest, AVideoAskedForByAButtonIsTaggedWithIt) {
    auto* ads = Engine::FindObjectOfType<Services::AdMobController>();
    ASSERT_NE(ads, nullptr);
    Data().PowerUpHint = 0;
    TapHint();
    EXPECT_EQ(ads->RVButtonClicked, "hint");
    Play(Mode::Moves, 0);
    Data().PowerUpMoves = 0;
    Preview()->ShowExtrasButton();
    TapExtras();
    EXPECT_EQ(ads->RVButtonClicked, "extras");
    // A hint already bought needs no video: the tag is cleared.
    Data().MovesLevelsHintUnlocked[0] = true;
    Frames(2 * Second); // the hint button takes taps again once its note is gone
    TapHint();
    EXPECT_TRUE(Preview()->PreviewingHint);
    EXPECT_EQ(ads->RVButtonClicked, "");
}

} // namespace

namespace {

// The tray grows with the screen's height while the canvas follows its width; the power-up row
// keeps sitting on the tray, never over it, on every phone shape.
TEST_F(HintButtonsTest, ThePowerUpRowSitsJustAboveTheTrayOnEveryPhoneShape) {
    const struct { int Width, Height; } screens[] = {{1080, 1920}, {1170, 2532}, {720, 1280}};
    for (const auto& size : screens) {
        SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height));
        Rt.reset();
        PrepareProcess(7, size.Width, size.Height);
        Rt = std::make_unique<Engine::Runtime>();
        // Past the first launch the menu would open: ask for the level at launch.
        UIManager::LaunchRequest = UserInterface::LaunchLevel{};
        LoadGame();
        Frames(4 * Second);
        auto* strip = Engine::FindObjectOfType<Gameplay::Deck>()
                          ->transform()
                          ->Find("Frame/Background")
                          ->gameObject()
                          ->GetComponent<Engine::SpriteRenderer>();
        const float trayTop =
            Engine::Camera::main()->WorldToScreenPoint({0.0f, strip->bounds().yMax(), 0.0f}).y;
        const Engine::Rect hint = Preview()->GetComponent<Engine::RectTransform>()->screenRect();
        EXPECT_NEAR(hint.yMin(), trayTop, 1.0f);
        EXPECT_LE(hint.xMax(), static_cast<float>(size.Width));
        // The extras button is shrunk away in Relax; its centre still lines up with the hint's.
        const Engine::Rect extras =
            Preview()->ExtrasRVAdButton->GetComponent<Engine::RectTransform>()->screenRect();
        EXPECT_NEAR(extras.center().y, hint.center().y, 1.0f);
        EXPECT_GE(extras.center().x - hint.height * 0.5f, 0.0f);
    }
}

} // namespace
