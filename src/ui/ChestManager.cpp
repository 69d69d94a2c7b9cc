/*
 * Runs two reward chests through one cycle: show, tap to open, tap to close. ShowChest hides the
 * icons and starts ChestSequence, which sets Revealed once the chest may be tapped. Update polls
 * the pointer and calls Open, whose delayed step sets Opened, and on a later tap Close. These two
 * flags carry each chest's state; while both are false, taps do nothing to it. Parts lets the
 * shared steps work on either chest's fields.
 */
#include "ui/ChestManager.h"

#include "ui/IconFlight.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Pointer.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTweens.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "ui/ChestAnimator.h"
#include "ui/ChestTable.h"
#include "ui/UIManager.h"

namespace Varnet::UserInterface {

namespace {

constexpr float PopupTime = 0.2f;
constexpr float GlowTurnSpeed = 20.0f;

void SetScale(const Engine::Ref<Engine::GameObject>& object, float scale) {
    if (!object) return;
    // Tweens on the transform end first, so one still running cannot overwrite the scale set here.
    Engine::Tweens::Kill(object->transform());
    object->transform()->SetLocalScale({scale, scale, scale});
}

void SetLabelScale(const Engine::Ref<Engine::GameObject>& icon, float scale) {
    // The label is taken to be the icon's first child; an icon without children has none to scale.
    if (!icon || icon->transform()->childCount() == 0) return;
    icon->transform()->GetChild(0)->SetLocalScale({scale, scale, scale});
}

// The canvas the popup is laid out on, in its own units: the landing places are fractions of it.
Engine::Vector2 CanvasSize(const Engine::Ref<Engine::GameObject>& inside) {
    if (inside)
        if (auto* canvas = inside->GetComponentInParent<Engine::Canvas>())
            return canvas->rootCanvas()->size();
    return {1080.0f, 1920.0f};
}

} // namespace

// One chest's parts, so the two chests run the same steps.
struct ChestManager::Parts {
    // Apart from Popup and Prefix these are references, so writing through a Parts changes the
    // manager's own fields. A Parts must not outlive its manager.
    Engine::Ref<ChestAnimator>& Animator;
    Engine::Ref<Engine::GameObject>&Glow, &Chest, &Heading, &Hint, &Time, &Moves;
    Engine::Ref<Engine::Text>& Prompt;
    bool &Revealed, &Opened;
    UIPopupScreen Popup;
    std::string Prefix;
};

// Any name but "LB" gives the "DM" chest. The values must follow the order of the fields in Parts:
// many share a type, so two swapped ones would still compile.
ChestManager::Parts ChestManager::PartsOf(const std::string& chest) {
    if (chest == "LB")
        return {LBAnimator,
                LBGlow,
                LBChest,
                LBHeading,
                LBPowerUpHint,
                LBPowerUpTime,
                LBPowerUpMoves,
                LBTapToOpenText,
                LBIsChestRevealed,
                LBIsChestOpened,
                UIPopupScreen::LBChestReveal,
                "LB"};
    return {DMAnimator,
            DMGlow,
            DMChest,
            DMHeading,
            DMPowerUpHint,
            DMPowerUpTime,
            DMPowerUpMoves,
            DMTapToOpenText,
            DMIsChestRevealed,
            DMIsChestOpened,
            UIPopupScreen::DMChestReveal,
            "DM"};
}

Utils::Executer& ChestManager::Delayed() {
    if (!_Delayed) _Delayed = std::make_unique<Utils::Executer>(this);
    return *_Delayed;
}

void ChestManager::Start() {
    if (!UIManager) UIManager = Engine::FindObjectOfType<UserInterface::UIManager>(true);
    for (const char* chest : {"DM", "LB"}) {
        Parts parts = PartsOf(chest);
        if (!parts.Animator && parts.Chest) parts.Animator = parts.Chest->GetComponent<ChestAnimator>();
    }
}

void ChestManager::ShowDMChest(const std::string& powerUp) {
    ShowChest("DM", powerUp);
}

void ChestManager::ShowLBChest() {
    Save::Game* game = Utils::Persistent::Game();
    // Without a game the rank counts as 0 and nothing is granted, but the chest is still shown.
    const int rank = game != nullptr ? game->Data.LBPlayerRank : 0;
    const int reward = ChestTable::LeaderBoardReward(rank);
    if (game != nullptr) {
        // The reward is added before the popup starts, so it does not depend on the player tapping
        // the chest.
        game->Data.PowerUpHint += reward;
        game->Data.PowerUpTime += reward;
        game->Data.PowerUpMoves += reward;
    }
    if (reward > 0) {
        for (const auto& label : {LBPowerUpHintText, LBPowerUpTimeText, LBPowerUpMovesText})
            if (label) label->SetText("+" + std::to_string(reward));
        static const char* const places[] = {"1st", "2nd", "3rd"};
        // The rank indexes places, so a positive reward must go only with ranks 1 to 3; rank 2
        // reads places[1], "2nd".
        if (LBRankText) LBRankText->SetText(std::string("You finished ") + places[rank - 1] + " last week");
    }
    ShowChest("LB", "");
}

void ChestManager::ShowChest(const std::string& chest, const std::string& powerUp) {
    if (!UIManager) UIManager = Engine::FindObjectOfType<UserInterface::UIManager>(true);
    Parts parts = PartsOf(chest);
    if (!parts.Animator && parts.Chest) parts.Animator = parts.Chest->GetComponent<ChestAnimator>();
    // Kept because RevealItems reads it only when the chest is tapped, long after this call has
    // returned.
    PowerUp = powerUp;
    HidePowerUps(chest);
    StartCoroutine(ChestSequence(parts.Prefix));
}

// The name is taken by value because the routine goes on after the caller's string may be gone.
Engine::Routine ChestManager::ChestSequence(std::string chest) {
    Parts parts = PartsOf(chest);
    // Both flags drop before the first wait, so taps left over from an earlier showing cannot open
    // or close this one.
    parts.Revealed = false;
    parts.Opened = false;
    if (UIManager)
        UIManager->StartCoroutine(UIManager->ShowPopupScreen(static_cast<int>(parts.Popup), 0.0f, PopupTime));
    // Reset must come before the bounce flag is set below: an animator still marked open would
    // ignore it.
    if (parts.Animator) parts.Animator->Reset();
    if (parts.Prompt) parts.Prompt->SetText("");
    SetScale(parts.Chest, 1.0f);
    SetScale(parts.Glow, 0.0f);
    co_await Engine::WaitForSeconds(1.0f);

    if (parts.Glow) Engine::Tweens::Scale(parts.Glow->transform(), 1.0f, 0.1f);
    if (parts.Prompt) Engine::UiTweens::TypeText(parts.Prompt.Get(), "Tap to open", 0.5f);
    if (parts.Animator) parts.Animator->SetBool(chest + "ChestBouncing", true);
    co_await Engine::WaitForSeconds(1.0f);
    // Taps count from here, two seconds of waiting after the start.
    parts.Revealed = true;
}

void ChestManager::Open(const std::string& chest) {
    Parts parts = PartsOf(chest);
    if (parts.Prompt) {
        Engine::Tweens::Kill(parts.Prompt.Get());
        parts.Prompt->SetText("");
    }
    if (parts.Animator) parts.Animator->SetBool(chest + "ChestOpened", true);
    if (parts.Glow) Engine::Tweens::Scale(parts.Glow->transform(), 0.0f, 0.2f);
    // Cleared at once, so the next frame's tap cannot open the chest again while the icons fly
    // out.
    parts.Revealed = false;
    RevealItems(chest);
    Delayed().DelayExecute(1.0f,
                           [this, chest](const Utils::Executer::Parameters&) {
                               // The fields are looked up afresh because the local parts is gone
                               // when this runs; the name is captured by value for the same
                               // reason.
                               Parts later = PartsOf(chest);
                               if (later.Prompt)
                                   Engine::UiTweens::TypeText(later.Prompt.Get(), "Tap to continue", 0.5f);
                               // Only now can a tap close the popup, which gives the icons a
                               // second to appear.
                               later.Opened = true;
                           },
                           {});
}

void ChestManager::Close(const std::string& chest) {
    Parts parts = PartsOf(chest);
    parts.Opened = false;
    if (UIManager)
        UIManager->StartCoroutine(UIManager->HideScreen(static_cast<int>(parts.Popup), 0.0f, PopupTime));
    HidePowerUps(chest);
    // The leaderboard chest comes at start-up; the launch goes on to the main menu.
    if (chest == "LB" && UIManager)
        UIManager->StartCoroutine(UIManager->ShowScreen(static_cast<int>(UIScreen::MainMenu), 0.0f, 0.25f));
}

void ChestManager::HidePowerUps(const std::string& chest) {
    Parts parts = PartsOf(chest);
    for (const auto& icon : {parts.Hint, parts.Time, parts.Moves}) {
        SetScale(icon, 0.0f);
        SetLabelScale(icon, 0.0f);
        // Icons wait at the chest's position, so that their flight starts from there.
        if (icon && parts.Chest) icon->transform()->SetPosition(parts.Chest->transform()->position());
    }
}

void ChestManager::RevealItems(const std::string& chest) {
    Parts parts = PartsOf(chest);
    const Engine::Vector2 size = CanvasSize(parts.Chest);
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Icons land relative to the heading, or to the chest when there is no heading.
    const Engine::Vector3 heading =
        parts.Heading ? parts.Heading->transform()->position()
                      : (parts.Chest ? parts.Chest->transform()->position() : Engine::Vector3{});
    // Whole-number arithmetic: a canvas 1920 high gives 384, and one 1080 wide gives a side step
    // of 216 below. The hint then lands at heading + (-216, -384).
    const float down = static_cast<float>(h * 20 / 100);
    if (chest == "DM") {
        Engine::Ref<Engine::GameObject> icon;
        if (PowerUp == "hint")
            icon = parts.Hint;
        else if (PowerUp == "moves")
            icon = parts.Moves;
        else if (PowerUp == "time")
            icon = parts.Time;
        // An unknown or empty PowerUp shows no icon, though the chest still opens.
        if (!icon) return;
        SetScale(icon, 1.0f);
        StartCoroutine(RevealAnimation(icon, heading - Engine::Vector3{0.0f, down, 0.0f}));
        return;
    }
    const float side = static_cast<float>(w * 20 / 100);
    const struct {
        Engine::Ref<Engine::GameObject> Icon;
        Engine::Vector3 End;
        float After;
    } icons[] = {{parts.Hint, heading + Engine::Vector3{-side, -down, 0.0f}, 0.0f},
                 {parts.Time, heading + Engine::Vector3{0.0f, -down, 0.0f}, 0.1f},
                 {parts.Moves, heading + Engine::Vector3{side, -down, 0.0f}, 0.2f}};
    for (const auto& item : icons) {
        if (!item.Icon) continue;
        SetScale(item.Icon, 1.0f);
        // The first icon leaves at once and the others 0.1 and 0.2 seconds later, so they come out
        // one after another.
        if (item.After <= 0.0f) {
            StartCoroutine(RevealAnimation(item.Icon, item.End));
            continue;
        }
        // Icon and end are copied into the callback, since the icons array is gone by the time it
        // runs.
        Delayed().DelayExecute(item.After,
                               [this, icon = item.Icon, end = item.End](const Utils::Executer::Parameters&) {
                                   StartCoroutine(RevealAnimation(icon, end));
                               },
                               {});
    }
}

Engine::Routine ChestManager::RevealAnimation(Engine::Ref<Engine::GameObject> powerup, Engine::Vector3 end) {
    co_await IconFlight::Fly(powerup, end);
    // Checked again because the object may have gone during the flight. The label, scaled to 0 by
    // HidePowerUps, appears only on landing.
    if (powerup) ShowPowerUps(powerup);
}

void ChestManager::ShowPowerUps(const Engine::Ref<Engine::GameObject>& powerup) {
    SetScale(powerup, 1.0f);
    SetLabelScale(powerup, 1.0f);
}

void ChestManager::Update() {
    for (const char* chest : {"DM", "LB"}) {
        Parts parts = PartsOf(chest);
        if (parts.Revealed) {
            // Scaling by the frame time keeps the turn even at any frame rate: a frame of 0.05
            // seconds adds 1 to the angle.
            if (parts.Glow)
                parts.Glow->transform()->SetEulerZ(parts.Glow->transform()->eulerZ() +
                                                   GlowTurnSpeed * Engine::Time::deltaTime());
            // The else branch keeps one tap from both opening and closing a chest in the same
            // frame.
            if (Engine::Pointer::IsDown()) Open(chest);
        } else if (parts.Opened && Engine::Pointer::IsDown()) {
            Close(chest);
        }
    }
}

} // namespace Varnet::UserInterface
