/*
 * Assembles the main menu out of UiBuilder rects, images and texts, then hands the pieces that
 * change at run time to a MainMenu component on the screen root. Build creates the root asleep,
 * lays out the top row and title, and adds the MainMenu before the mission card, because
 * BuildMissionCard writes straight into its fields. BuildModeButton instead returns its parts, and
 * Build stores them and attaches the clicks. Taps take one of two routes through the OnClick
 * overloads: to the MainMenu for the modes and the claim, to the UIManager for settings,
 * leaderboard and level selection. The daily countdown lives on a separate object, reached from
 * the menu through a pointer.
 */
#include "scenes/MainMenuScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "scenes/UiBuilder.h"
#include "ui/DailyMissionTimer.h"
#include "ui/MainMenu.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"

#include <functional>

namespace Varnet::Scenes {

namespace {

// The palette: paper and slate ink for the interface, teal for the way on, gold for rewards.
constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
// Colours the mode icons, which sit on the round disc rather than directly on the button face.
constexpr Engine::Color AccentDark{0.27f, 0.54f, 0.53f};
constexpr Engine::Color GoldDark{0.85f, 0.6f, 0.24f};
// For secondary lines: the card's heading and the tagline under the title.
constexpr Engine::Color Slate{0.47f, 0.5f, 0.56f};

// Canvas units of the 1080 x 1920 reference: 48 margins, an 8 dp grid.
constexpr float Width = 984.0f;
// Centre line of the round buttons and the star pill, measured down from the top edge. A round
// button is 156.25 tall, so the row covers about 46 to 202 and stays clear of the title, which
// starts at 216.
constexpr float TopRowY = -124.0f;
constexpr float RoundButtonSize = 150.0f;
constexpr float ModeButtonHeight = 208.0f;
constexpr float ModeGap = 40.0f;
// Must hold the card's rows, whose offsets are fixed in BuildMissionCard: the last, the timer,
// ends at 316 + 56 = 372, leaving 28 below it.
constexpr float CardHeight = 400.0f;
constexpr float TitleSize = 72.0f;
constexpr float LabelSize = 56.0f;
constexpr float BodySize = 44.0f;
constexpr float CaptionSize = 34.0f;
constexpr float IconSize = 72.0f;

using Action = std::function<void(UserInterface::MainMenu&)>;
using ManagerAction = std::function<void(UserInterface::UIManager&)>;

// The image added here does two jobs: as raycast target it receives the tap, and as target graphic
// it takes the button's state tints. The claim control needs two different images for those jobs,
// so it is put together by hand in BuildMissionCard.
Engine::Button* MakeButton(Engine::RectTransform* rect, const std::string& sprite, Engine::Image::Type type,
                           Engine::Color tint = Engine::Color::White()) {
    Engine::Image* face = UiBuilder::AddImage(rect, sprite, type, tint);
    face->SetRaycastTarget(true);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(face);
    button->SetPressedScale(0.95f);
    return button;
}

// The type of the second argument picks the overload, and the lambda passed as action must take
// that same type by reference.
void OnClick(Engine::Button* button, UserInterface::MainMenu* menu, Action action) {
    Engine::Ref<UserInterface::MainMenu> target = menu;
    // The listener outlives this call, so it captures copies: a Ref instead of the raw pointer,
    // and the action itself. The Ref is tested at each click, and an empty one makes the click do
    // nothing.
    button->onClick.AddListener([target, action] {
        if (target) action(*target.Get());
    });
}

void OnClick(Engine::Button* button, UserInterface::UIManager* manager, ManagerAction action) {
    Engine::Ref<UserInterface::UIManager> target = manager;
    button->onClick.AddListener([target, action] {
        if (target) action(*target.Get());
    });
}

// The anchor is a top corner and x the distance of the button's centre from it, so the sign
// follows the side: 120 from the left edge, -120 from the right, each leaving 45 units between
// button and edge.
Engine::Button* RoundButton(Engine::Transform* parent, const std::string& name, Engine::Vector2 anchor,
                            float x, const std::string& icon) {
    // Height follows width at 200 to 192, so a 150 wide button is 156.25 tall; changing
    // RoundButtonSize keeps the proportion.
    Engine::RectTransform* rect = UiBuilder::PointRect(
        name, parent, anchor, {RoundButtonSize, RoundButtonSize * 200.0f / 192.0f}, {x, TopRowY});
    Engine::Button* button = MakeButton(rect, "Sprites/UI/Button Round", Engine::Image::Type::Simple);
    UiBuilder::AddImage(UiBuilder::PointRect("Icon", rect->transform(), {0.5f, 0.5f}, {68.0f, 68.0f}, {0, 4}),
                        icon, Engine::Image::Type::Simple, Ink);
    return button;
}

// Plain pointers into the built tree, with no ownership. LockNote and Badge are null for a mode
// that is not lockable, so only read them for one built with lockable set.
struct ModeButton {
    Engine::Button* Button;
    Engine::Text* Label;
    Engine::GameObject* LockNote;
    Engine::GameObject* Badge;
};

// A wide button: the mode's icon in a disc on the left, its name, and under the name either a
// line about the mode or, while it is locked, what opens it. The two faces wait under "Icons".
ModeButton BuildModeButton(Engine::Transform* parent, const std::string& mode, float y,
                           const std::string& about, bool lockable) {
    // The mode string is more than a caption: it also forms the object names and the icon's sprite
    // path, so "Time" needs an image at "Sprites/UI/Icons/Time".
    Engine::RectTransform* rect =
        UiBuilder::PointRect(mode + " Mode Button", parent, {0.5f, 0.5f}, {Width, ModeButtonHeight}, {0, y});
    Engine::Button* button = MakeButton(rect, "Sprites/UI/Button Primary", Engine::Image::Type::Sliced);
    if (lockable) {
        // Their parent is inactive, so these two images are not drawn here; they only keep both
        // sprites at hand in the tree. The visible face is the one on the button itself, which
        // starts with the same sprite as "Unlocked".
        Engine::RectTransform* icons = UiBuilder::Rect("Icons", rect->transform());
        UiBuilder::AddImage(UiBuilder::Rect("Unlocked", icons->transform()), "Sprites/UI/Button Primary");
        UiBuilder::AddImage(UiBuilder::Rect("Locked", icons->transform()), "Sprites/UI/Button Locked");
        icons->gameObject()->SetActive(false);
    }
    // Spans 52 to 188 from the button's left edge, 36 short of where the text begins.
    Engine::RectTransform* disc =
        UiBuilder::PointRect("Icon Disc", rect->transform(), {0.0f, 0.5f}, {136.0f, 136.0f}, {120.0f, 6.0f});
    UiBuilder::AddImage(disc, "Sprites/UI/Button Round");
    UiBuilder::AddImage(
        UiBuilder::PointRect("Icon", disc->transform(), {0.5f, 0.5f}, {IconSize, IconSize}, {0, 4}),
        "Sprites/UI/Icons/" + mode, Engine::Image::Type::Simple, AccentDark);

    // Left edge shared by the name and the line under it. Rects are placed by their centre, so
    // half the width is added: 984 - 224 - 64 = 696 wide, centred at 224 + 348 = 572, running from
    // 224 to 920.
    const float textX = 224.0f;
    Engine::RectTransform* labelRect =
        UiBuilder::PointRect("Label", rect->transform(), {0.0f, 0.5f}, {Width - textX - 64.0f, 72.0f},
                             {textX + (Width - textX - 64.0f) * 0.5f, 38.0f});
    Engine::Text* label = UiBuilder::AddText(labelRect, mode, LabelSize, Engine::Color::White(), true,
                                             Engine::TextAnchor::MiddleLeft);
    const Engine::Vector2 lineSize{Width - textX - 64.0f, 56.0f};
    const Engine::Vector2 lineAt{textX + lineSize.x * 0.5f, -34.0f};
    UiBuilder::AddText(UiBuilder::PointRect("About", rect->transform(), {0.0f, 0.5f}, lineSize, lineAt),
                       about, CaptionSize, Engine::Color::White(), true, Engine::TextAnchor::MiddleLeft);

    // Filled in declaration order: button, label, then the two parts that only a lockable mode
    // has.
    ModeButton out{button, label, nullptr, nullptr};
    if (!lockable) return out;
    // Over the line about the mode, on the slate locked face: a paper capsule with a padlock and
    // what opens the mode, so the line under it never shows through.
    Engine::RectTransform* note = UiBuilder::PointRect(mode + " Lock Note", rect->transform(), {0.0f, 0.5f},
                                                       {560.0f, 72.0f}, {textX - 16.0f + 280.0f, -34.0f});
    // At 560 by 72 the capsule starts 16 left of the text and is taller than the 56 high line it
    // covers. It ends at 768, so a longer line about the mode could show past its right end.
    UiBuilder::AddImage(note, "Sprites/UI/Pill", Engine::Image::Type::Sliced);
    UiBuilder::AddImage(
        UiBuilder::PointRect("Padlock", note->transform(), {0.0f, 0.5f}, {44.0f, 44.0f}, {44, 2}),
        "Sprites/UI/Padlock");
    // The left margin of 80 clears the padlock, which spans 22 to 66.
    UiBuilder::AddText(UiBuilder::StretchRect("Text", note->transform(), 80, 4, 24, 0),
                       "Clear the levels before it", CaptionSize, Ink, true, Engine::TextAnchor::MiddleLeft);
    out.LockNote = note->gameObject();

    // "New" on the top-right corner while the mode is open and not yet played.
    Engine::RectTransform* badge = UiBuilder::PointRect("New " + mode + " Badge", rect->transform(),
                                                        {1.0f, 1.0f}, {136.0f, 64.0f}, {-92.0f, -8.0f});
    UiBuilder::AddImage(badge, "Sprites/UI/Pill Gold", Engine::Image::Type::Sliced);
    UiBuilder::AddText(UiBuilder::StretchRect("Text", badge->transform(), 0, 2, 0, 0), "New", CaptionSize,
                       Ink, true);
    // Hidden by scale, not by SetActive: the object stays active, and giving it a scale is what
    // makes it appear.
    badge->transform()->SetLocalScale(Engine::Vector3::Zero());
    out.Badge = badge->gameObject();
    return out;
}

// The daily-mission card: a heading, the mission's name, its bar with "n/target" and the claim
// control over the bar, and the countdown under it.
void BuildMissionCard(Engine::Transform* parent, float top, UserInterface::MainMenu* menu) {
    // The rows below are placed by their distance from the card's top, each inner = 984 - 96 = 888
    // wide, which leaves 48 on either side.
    Engine::RectTransform* card = UiBuilder::TopRect("Daily Mission", parent, top, {Width, CardHeight});
    UiBuilder::AddImage(card, "Sprites/UI/Panel", Engine::Image::Type::Sliced);
    const float inner = Width - 96.0f;
    Engine::RectTransform* heading = UiBuilder::TopRect("Heading", card->transform(), 36.0f, {inner, 48.0f});
    UiBuilder::AddText(heading, "Daily mission", CaptionSize, Slate, true, Engine::TextAnchor::MiddleLeft);
    Engine::RectTransform* icon =
        UiBuilder::PointRect("Reward", card->transform(), {1.0f, 1.0f}, {72.0f, 72.0f}, {-84.0f, -64.0f});
    UiBuilder::AddImage(icon, "Sprites/UI/Icons/Star", Engine::Image::Type::Simple, GoldDark);
    Engine::RectTransform* name =
        UiBuilder::TopRect("Mission Name", card->transform(), 88.0f, {inner, 64.0f});
    Engine::Text* nameText =
        UiBuilder::AddText(name, "Solve 6 levels", BodySize, Ink, true, Engine::TextAnchor::MiddleLeft);

    // The claim control covers the bar and its count: the whole strip is the target to tap.
    Engine::RectTransform* strip =
        UiBuilder::TopRect("Mission Slider", card->transform(), 160.0f, {inner, 160.0f});
    // Only displays progress; taps on the strip belong to the claim button laid over it.
    auto* slider = strip->gameObject()->AddComponent<Engine::Slider>();
    slider->SetInteractable(false);
    Engine::RectTransform* track = UiBuilder::TopRect("Track", strip->transform(), 12.0f, {inner, 56.0f});
    UiBuilder::AddImage(track, "Sprites/UI/Slider Track", Engine::Image::Type::Sliced);
    Engine::RectTransform* fill = UiBuilder::StretchRect("Fill", track->transform(), 0, 0, 0, 0);
    UiBuilder::AddImage(fill, "Sprites/UI/Slider Fill", Engine::Image::Type::Sliced);
    slider->SetFillRect(fill);
    // The starting maximum and value agree with the placeholder texts "Solve 6 levels" and "0/6";
    // change them together.
    slider->SetMaxValue(6.0f);
    slider->SetValue(0.0f);
    // The claim control covers the whole strip; while there is something to claim, a gold
    // capsule lights up under "Tap here to claim" (the button's tint hides it otherwise).
    Engine::RectTransform* claimRect = UiBuilder::StretchRect("Tap To Claim", strip->transform(), 0, 0, 0, 0);
    auto* claim = claimRect->gameObject()->AddComponent<Engine::Button>();
    // Fully transparent but still a raycast target, so the whole strip can be tapped while nothing
    // of this image is seen.
    Engine::Image* face = UiBuilder::AddImage(claimRect, "", Engine::Image::Type::Simple, {1, 1, 1, 0});
    face->SetRaycastTarget(true);
    Engine::Image* glow =
        UiBuilder::AddImage(UiBuilder::TopRect("Glow", claimRect->transform(), 68.0f, {560.0f, 76.0f}),
                            "Sprites/UI/Pill Gold", Engine::Image::Type::Sliced);
    // Tints go to the capsule, not to the transparent face. With the disabled tint at alpha 0,
    // SetInteractable alone both blocks the claim and hides the capsule, so the two cannot
    // disagree.
    claim->SetTargetGraphic(glow);
    Engine::Selectable::ColorBlock tints = claim->colors();
    tints.disabled = {1, 1, 1, 0};
    tints.pressed = {0.92f, 0.92f, 0.92f, 1};
    claim->SetColors(tints);
    claim->SetPressedScale(0.97f);
    claim->SetInteractable(false);

    // Added after the claim control so that the count is drawn over the gold capsule. It spans 76
    // to 132 in the strip, inside the capsule's 68 to 144.
    Engine::RectTransform* progress =
        UiBuilder::TopRect("Progress", strip->transform(), 76.0f, {inner, 56.0f});
    Engine::Text* progressText = UiBuilder::AddText(progress, "0/6", BodySize, Ink, true);
    OnClick(claim, menu, [](UserInterface::MainMenu& m) { m.ClaimReward(); });

    Engine::RectTransform* timer =
        UiBuilder::TopRect("Mission Timer", card->transform(), 316.0f, {inner, 56.0f});
    Engine::Text* timerText =
        UiBuilder::AddText(timer, "Time left = 23 h : 59 m : 59 s", CaptionSize, Ink, false);

    menu->SliderGO = slider;
    menu->SliderTapToClaim = claim;
    menu->DailyMissionName = nameText;
    menu->DailyMissionProgressText = progressText;
    menu->MissionTimerText = timerText;
}

} // namespace

Engine::GameObject* MainMenuScreen::Build(Engine::Canvas* canvas, UserInterface::UIManager* manager) {
    Engine::RectTransform* screen =
        UiBuilder::StretchRect("Main Menu Screen", canvas->transform(), 0, 0, 0, 0);
    // Switched off before anything is added, so components in this tree wake only when the screen
    // is first activated, with their fields already set.
    screen->gameObject()->SetActive(false);
    screen->gameObject()->AddComponent<Engine::CanvasGroup>();
    Engine::Transform* root = screen->transform();
    UiBuilder::AddBackdrop(root);

    // The top row: settings on the left, the leaderboard on the right, the stars won between.
    Engine::Button* settings =
        RoundButton(root, "Settings Button", {0.0f, 1.0f}, 120.0f, "Sprites/UI/Icons/Settings");
    OnClick(settings, manager, [](UserInterface::UIManager& m) { m.OnClickSetting(); });
    Engine::Button* leaderboard =
        RoundButton(root, "Leaderboard Button", {1.0f, 1.0f}, -120.0f, "Sprites/UI/Icons/Leaderboard");
    OnClick(leaderboard, manager, [](UserInterface::UIManager& m) { m.OnClickLeaderBoard(); });
    Engine::RectTransform* stars =
        UiBuilder::PointRect("Total Stars", root, {0.5f, 1.0f}, {280.0f, 104.0f}, {0.0f, TopRowY});
    UiBuilder::AddImage(stars, "Sprites/UI/Pill", Engine::Image::Type::Sliced);
    UiBuilder::AddImage(
        UiBuilder::PointRect("Star", stars->transform(), {0.0f, 0.5f}, {72.0f, 72.0f}, {64, 2}),
        "Sprites/UI/Star Filled");
    // The left margin of 112 keeps the number clear of the star, which spans 28 to 100 in the
    // pill.
    Engine::Text* starCount =
        UiBuilder::AddText(UiBuilder::StretchRect("Count", stars->transform(), 112, 0, 32, 0), "0", LabelSize,
                           Ink, true, Engine::TextAnchor::MiddleCenter);

    Engine::RectTransform* title = UiBuilder::TopRect("Title", root, 216.0f, {Width, 112.0f});
    UiBuilder::AddText(title, "Prismory", TitleSize + 24.0f, Ink, true);
    Engine::RectTransform* tagline = UiBuilder::TopRect("Tagline", root, 328.0f, {Width, 48.0f});
    UiBuilder::AddText(tagline, "Put every colour back in its place", CaptionSize, Slate, false);

    // Has to exist before the card and the mode clicks, which both take it; the top row above
    // needs only the manager.
    auto* menu = screen->gameObject()->AddComponent<UserInterface::MainMenu>();
    menu->UIManager = manager;
    menu->TotalStarsCollected = starCount;
    // The card hangs from the top edge and ends at 808, while the modes are placed from the
    // screen's centre. At a height of 1920 the first mode starts at 960 - 104 = 856, a gap of 48
    // that shrinks on a shorter canvas.
    BuildMissionCard(root, 408.0f, menu);

    // The three modes, the first choice on the screen, centred in the lower half.
    const float firstY = 0.0f;
    // Each step down is 208 + 40 = 248, so the centres lie at 0, -248 and -496 from the middle of
    // the screen. Relax is not lockable and gets no note, badge or spare faces.
    ModeButton relax = BuildModeButton(root, "Relax", firstY, "No clock, no limit", false);
    ModeButton time =
        BuildModeButton(root, "Time", firstY - ModeButtonHeight - ModeGap, "Beat the clock for stars", true);
    ModeButton moves =
        BuildModeButton(root, "Moves", firstY - 2 * (ModeButtonHeight + ModeGap), "Every move counts", true);
    OnClick(relax.Button, menu, [](UserInterface::MainMenu& m) { m.OnClickRelaxModeButton(); });
    OnClick(time.Button, menu, [](UserInterface::MainMenu& m) { m.OnClickTimeModeButton(); });
    OnClick(moves.Button, menu, [](UserInterface::MainMenu& m) { m.OnClickMovesModeButton(); });
    menu->ButtonRelax = relax.Button;
    menu->ButtonTime = time.Button;
    menu->ButtonMoves = moves.Button;
    // Only the lockable modes hand over label, note and badge; those two pointers are null in
    // relax.
    menu->TimeModeButtonText = time.Label;
    menu->MovesModeButtonText = moves.Label;
    menu->TimeModeLockText = time.LockNote;
    menu->MovesModeLockText = moves.LockNote;
    menu->PlayedTimeModeBubble = time.Badge;
    menu->PlayedMovesModeBubble = moves.Badge;

    // The way to every level, under the modes.
    Engine::RectTransform* levels =
        UiBuilder::PointRect("Levels Button", root, {0.5f, 0.0f}, {Width, 168.0f}, {0.0f, 168.0f});
    // Anchored to the bottom edge, spanning 84 to 252 above it. The last mode button ends 600
    // below the centre, so at a height of 1920 there are 108 units between them.
    Engine::Button* levelsButton =
        MakeButton(levels, "Sprites/UI/Button Secondary", Engine::Image::Type::Sliced);
    UiBuilder::AddImage(UiBuilder::PointRect("Icon", levels->transform(), {0.5f, 0.5f}, {IconSize, IconSize},
                                             {-150.0f, 6.0f}),
                        "Sprites/UI/Icons/Levels", Engine::Image::Type::Simple, Ink);
    UiBuilder::AddText(
        UiBuilder::PointRect("Label", levels->transform(), {0.5f, 0.5f}, {400.0f, 72.0f}, {60.0f, 6.0f}),
        "All levels", 48.0f, Ink, true);
    // The enum value serves as the index into the manager's Screens, so the order of both must
    // match. The transition is started as a coroutine on the manager, not on the menu being left.
    OnClick(levelsButton, manager, [](UserInterface::UIManager& m) {
        // Without that screen in the scene the player stays on the menu rather than on nothing.
        constexpr int levelSelection = static_cast<int>(UserInterface::UIScreen::LevelSelection);
        if (m.Screens[static_cast<std::size_t>(levelSelection)])
            m.StartCoroutine(m.ShowScreen(levelSelection, 0.0f, m.TransitionTime));
    });

    // The countdown runs in play as well, so its keeper lives beside the screens, always active.
    auto* timer =
        Engine::GameObject::Create("DailyMissionTimer")->AddComponent<UserInterface::DailyMissionTimer>();
    // Created without a parent, so switching the screen root off does not reach it; the menu only
    // keeps this pointer to it.
    menu->DailyMissionTimer = timer;
    return screen->gameObject();
}

} // namespace Varnet::Scenes
