/*
 * Builds the popups around the end of a level (complete, failed, mode unlocked, rating request)
 * and the praise and confetti for a win. The popup builders share one path: BuildPopup makes root,
 * backdrop and card, helpers add lines and buttons, and Store hides the root and files it with the
 * manager. Presses reach the manager through Call, and buttons that leave a popup are wrapped in
 * Once as well. Build creates objects in drawing order, lowest first, so its call order decides
 * what covers what. RegisterTemplates works on its own and registers the confetti.
 */
#include "scenes/LevelEndPopups.h"

#include "effects/LevelEndButtonsAnimation.h"
#include "effects/LevelFailAnimation.h"
#include "effects/RewardController.h"
#include "effects/RewardData.h"
#include "effects/StarSystemController.h"
#include "effects/StarSystemView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/UiBuilder.h"
#include "services/AudioType.h"
#include "services/SoundManager.h"
#include "ui/ChestStarsProgress.h"
#include "ui/ModeHeading.h"
#include "ui/PopupTapGuard.h"
#include "ui/RVAdButton.h"
#include "ui/UIManager.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Varnet::Scenes {

namespace {

using UserInterface::UIManager;
using UserInterface::UIPopupScreen;

// The palette: ink for text, the shadow at 55 % behind a popup, gold for rewards, the accent
// for good news, coral only for a loss.
constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
constexpr Engine::Color Backdrop{0.13f, 0.15f, 0.22f, 0.55f};
constexpr Engine::Color Accent{0.36f, 0.66f, 0.64f};
constexpr Engine::Color CoralDark{0.82f, 0.43f, 0.38f};

// The card: 48 px from the screen's sides, content 48 px inside it, on the 24 px grid.
constexpr float CardWidth = 984.0f;
constexpr float ContentWidth = 864.0f;
constexpr float ButtonHeight = 144.0f;
constexpr float RoundButton = 144.0f;
constexpr float Gap = 24.0f;
constexpr float Margin = 48.0f;
constexpr float TitleSize = 64.0f;
constexpr float BodySize = 44.0f;
constexpr float LabelSize = 48.0f;
constexpr float NoteSize = 34.0f;
constexpr float BadgeSize = 56.0f;
constexpr float IconSize = 144.0f;
// Centres above the card's bottom edge: the bottom row, and the row above it.
constexpr float BottomRowY = Margin + ButtonHeight / 2.0f;
// With the margin of 48 and buttons 144 high, the three rows have their centres at 120, 288 and
// 456 above the card's bottom. Code that places a button from the card's centre has to take half
// the card's height off these.
constexpr float SecondRowY = BottomRowY + ButtonHeight + Gap;
constexpr float ThirdRowY = SecondRowY + ButtonHeight + Gap;

// What BuildPopup hands to its callers: Root is what gets stored and hidden, Card is the parent
// for the content, and Guard goes to Once. The pointers own nothing.
struct Popup {
    Engine::RectTransform* Root;
    Engine::RectTransform* Card;
    UserInterface::PopupTapGuard* Guard;
};

// A stretched root with its canvas group (built inactive by the caller), a backdrop that takes
// every touch meant for the screen behind, and the white card in the middle.
Popup BuildPopup(Engine::Canvas* canvas, const std::string& name, float height) {
    Engine::RectTransform* root = UiBuilder::StretchRect(name, canvas->transform(), 0, 0, 0, 0);
    // Group and guard sit on the root so that they belong to backdrop and card together. The root
    // is left active here, because the callers go on adding to it and Store switches it off at the
    // end.
    root->gameObject()->AddComponent<Engine::CanvasGroup>();
    auto* guard = root->gameObject()->AddComponent<UserInterface::PopupTapGuard>();
    UiBuilder::AddImage(UiBuilder::StretchRect("Backdrop", root->transform(), 0, 0, 0, 0), "Sprites/UI/White",
                        Engine::Image::Type::Simple, Backdrop)
        ->SetRaycastTarget(true);
    Engine::RectTransform* card =
        UiBuilder::PointRect("Card", root->transform(), {0.5f, 0.5f}, {CardWidth, height});
    UiBuilder::AddImage(card, "Sprites/UI/Panel", Engine::Image::Type::Sliced)->SetRaycastTarget(true);
    return {root, card, guard};
}

// The top is measured from the card's top edge, so a line at 232 with a height of 96 ends at 328.
// Nothing moves the next line down when a text grows; the callers keep the spans apart by their
// numbers.
Engine::Text* AddLine(Engine::RectTransform* card, const std::string& name, float top, float height,
                      const std::string& text, float size, bool bold) {
    Engine::Text* line = UiBuilder::AddText(
        UiBuilder::TopRect(name, card->transform(), top, {ContentWidth, height}), text, size, Ink, bold);
    return line;
}

// The callers put the icon at 64, so with its 144 it ends at 208 and leaves 24 before a title at
// 232.
Engine::Image* AddIcon(Engine::RectTransform* card, float top, const std::string& sprite,
                       Engine::Color tint) {
    return UiBuilder::AddImage(UiBuilder::TopRect("Icon", card->transform(), top, {IconSize, IconSize}),
                               sprite, Engine::Image::Type::Simple, tint);
}

// Every control calls the manager through a handle: a press after the manager is gone does nothing.
std::function<void()> Call(UIManager* manager, std::function<void(UIManager&)> action) {
    // The handle is made at build time and tested at each press. A null manager gives a listener
    // that does nothing, so the builders can add their buttons without checking for one.
    Engine::Ref<UIManager> target = manager;
    return [target, action] {
        if (target) action(*target.Get());
    };
}

// A control that leaves the popup acts once per showing.
std::function<void()> Once(UserInterface::PopupTapGuard* guard, std::function<void()> action) {
    Engine::Ref<UserInterface::PopupTapGuard> handle = guard;
    return [handle, action] {
        // Only a living guard can refuse; if it has gone, the action still runs and makes its own
        // test of the manager. The guard is asked before the action because the action may start
        // hiding the popup, and a second tap during that time must already be turned away.
        if (handle && !handle->Pass()) return;
        action();
    };
}

Engine::Button* MakeButton(Engine::RectTransform* rect, const std::string& sprite,
                           std::function<void()> onClick) {
    // One image both catches the touch and serves as the button's graphic, so the touch area is as
    // large as the rect passed in.
    Engine::Image* face = UiBuilder::AddImage(rect, sprite, Engine::Image::Type::Sliced);
    face->SetRaycastTarget(true);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(face);
    button->SetPressedScale(0.95f);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// A wide button with its label; `advert` puts the video mark on its top-right corner.
Engine::Button* WideButton(Engine::Transform* parent, const std::string& name, Engine::Vector2 at,
                           float width, const std::string& label, bool primary, bool advert,
                           std::function<void()> onClick, Engine::Text** labelText = nullptr) {
    // The position counts from the parent's centre. A button alone in a slot therefore passes {},
    // while one placed on a card converts from the row heights.
    Engine::RectTransform* rect = UiBuilder::PointRect(name, parent, {0.5f, 0.5f}, {width, ButtonHeight}, at);
    Engine::Button* button = MakeButton(
        rect, primary ? "Sprites/UI/Button Primary" : "Sprites/UI/Button Secondary", std::move(onClick));
    Engine::Text* text = UiBuilder::AddText(UiBuilder::StretchRect("Label", rect->transform(), 24, 8, 24, 0),
                                            label, LabelSize, Ink, true);
    // Optional way out for the label. The fail popup uses it to give the retry label to the
    // manager and the skip label to the animation.
    if (labelText != nullptr) *labelText = text;
    // The mark's centre lies 19.6 in from the right edge and 16.8 down from the top. Half the mark
    // is 28, so it sticks out by 8.4 at the side and 11.2 above.
    if (advert)
        UiBuilder::AddImage(UiBuilder::PointRect("Advert Mark", rect->transform(), {1.0f, 1.0f},
                                                 {BadgeSize, BadgeSize},
                                                 {-BadgeSize * 0.35f, -BadgeSize * 0.3f}),
                            "Sprites/UI/Badge Advert");
    return button;
}

// A round button carrying an icon, as the gameplay screen's.
Engine::Button* RoundIconButton(Engine::Transform* parent, const std::string& name, Engine::Vector2 at,
                                const std::string& icon, std::function<void()> onClick) {
    // Height follows a ratio of 192 to 200: 144 * 200 / 192 = 150. In a slot 144 high the button
    // therefore reaches 3 past the slot above and below.
    Engine::RectTransform* rect =
        UiBuilder::PointRect(name, parent, {0.5f, 0.5f}, {RoundButton, RoundButton * 200.0f / 192.0f}, at);
    Engine::Image* face = UiBuilder::AddImage(rect, "Sprites/UI/Button Round");
    face->SetRaycastTarget(true);
    UiBuilder::AddImage(UiBuilder::PointRect("Icon", rect->transform(), {0.5f, 0.5f}, {72.0f, 72.0f}, {0, 4}),
                        icon, Engine::Image::Type::Simple, Ink);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(face);
    button->SetPressedScale(0.95f);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// A slot of the level-end buttons: the buttons' animation grows the slot, while the button in
// it keeps its own scale (the three-stars video hides itself by scale).
Engine::Transform* Slot(Engine::Transform* buttons, const std::string& name, Engine::Vector2 at,
                        Engine::Vector2 size) {
    // Anchored to the bottom centre of the parent, so the row heights can be passed as they are.
    // That holds only while the parent covers the card exactly, as the zero insets in
    // BuildLevelEnd make it do.
    return UiBuilder::PointRect(name, buttons, {0.5f, 0.0f}, size, at)->transform();
}

// The floating "still loading" note of a popup, over its card; collapsed until a video is asked for.
Engine::GameObject* LoadingNote(Engine::RectTransform* root) {
    // A child of the root made after the card, which is what puts it on top. It stays active and
    // is hidden by its scale alone, so showing it means scaling it up, not activating it.
    Engine::RectTransform* note =
        UiBuilder::PointRect("Loading Ad Text", root->transform(), {0.5f, 0.5f}, {560.0f, 112.0f});
    UiBuilder::AddImage(note, "Sprites/UI/Panel", Engine::Image::Type::Sliced);
    UiBuilder::AddText(UiBuilder::StretchRect("Text", note->transform(), 24, 8, 24, 0),
                       "The video is still loading", NoteSize, Ink, true);
    note->transform()->SetLocalScale(Engine::Vector3::Zero());
    return note->gameObject();
}

// The last step of each popup builder. Hiding comes first and does not depend on the manager, so a
// popup built without one still starts closed. The enum's value is the index into the manager's
// list.
void Store(UIManager* manager, UIPopupScreen index, Engine::RectTransform* root) {
    root->gameObject()->SetActive(false);
    if (manager != nullptr) manager->PopupScreens[static_cast<std::size_t>(index)] = root->gameObject();
}

// --- level complete ---------------------------------------------------------------------------

constexpr float LevelEndHeight = 1312.0f;
constexpr float PraiseTop = 168.0f;
constexpr float StarRowTop = 264.0f;
constexpr float ChestProgressTop = 704.0f;

// Stars are counted from 1 here, and whatever is neither 1 nor 2 gets the third sound.
Services::AudioType StarSound(int star) {
    switch (star) {
    case 1:
        return Services::AudioType::Star1;
    case 2:
        return Services::AudioType::Star2;
    default:
        return Services::AudioType::Star3;
    }
}

Effects::StarSystemView* BuildStarRow(Engine::RectTransform* card) {
    Engine::RectTransform* row = UiBuilder::TopRect("Stars", card->transform(), StarRowTop, {600.0f, 240.0f});
    // View and controller share one object. Only the view is returned, because BuildLevelEnd has
    // to tie it to the video button.
    auto* stars = row->gameObject()->AddComponent<Effects::StarSystemView>();
    auto* controller = row->gameObject()->AddComponent<Effects::StarSystemController>();
    controller->StarSystemView = stars;
    // The star chest starts flying this play's stars to its bar as the popup opens: the row's
    // stars have popped in by the time the flights leave.
    controller->Delay = 0.35f;
    // The sound manager is looked up for each star instead of being kept, so it may be created
    // after this popup. If there is none, the star appears without a sound.
    stars->PlayStarSound = [](int star) {
        if (auto* sound = Engine::FindObjectOfType<Services::SoundManager>())
            sound->PlayAudio(StarSound(star));
    };
    // A gentle arc: the middle star larger and higher.
    const struct {
        float X, Y, Size;
    } places[] = {{-196.0f, -20.0f, 168.0f}, {0.0f, 16.0f, 216.0f}, {196.0f, -20.0f, 168.0f}};
    // The sizes are matched to the spacing: half of 168 and half of 216 make 192, and the centres
    // are 196 apart, so 4 remain between neighbours. The middle star sits 36 higher than the
    // others.
    for (int i = 0; i < 3; ++i) {
        const auto& p = places[i];
        Engine::RectTransform* socket = UiBuilder::PointRect(
            "Star " + std::to_string(i + 1), row->transform(), {0.5f, 0.5f}, {p.Size, p.Size}, {p.X, p.Y});
        stars->EmptyStars[static_cast<std::size_t>(i)] = UiBuilder::AddImage(socket, "Sprites/UI/Star Empty");
        // Stretched over its socket with no insets, so the filled star covers the empty one
        // exactly at either size, and the empty one shows as long as the filled one does not.
        Engine::RectTransform* filled = UiBuilder::StretchRect("Filled", socket->transform(), 0, 0, 0, 0);
        stars->Stars[static_cast<std::size_t>(i)] = UiBuilder::AddImage(filled, "Sprites/UI/Star Filled");
    }
    return stars;
}

// Returns the praise line instead of storing it in the manager, because Build passes it on to the
// reward controller, which is made afterwards.
Engine::Text* BuildLevelEnd(Engine::Canvas* canvas, UIManager* manager) {
    Popup popup = BuildPopup(canvas, "Level End Popup", LevelEndHeight);
    Engine::RectTransform* card = popup.Card;
    AddLine(card, "Title", 64.0f, 96.0f, "Level complete!", TitleSize, true);
    // Typed in by the reward controller when the level ends.
    Engine::Text* praise = AddLine(card, "Praise", PraiseTop, 72.0f, "", BodySize, false);
    Effects::StarSystemView* starRow = BuildStarRow(card);
    Engine::Text* levelNo = AddLine(card, "Level No", 528.0f, 80.0f, "LEVEL 1", 56.0f, true);
    Engine::Text* movesPlayed =
        AddLine(card, "Moves Played", 616.0f, 64.0f, "MOVES PLAYED 0", BodySize, false);
    // The star chest's bar fills this slot.
    UiBuilder::TopRect("Chest Progress", card->transform(), ChestProgressTop, {840.0f, 200.0f});

    // A layer as large as the card that holds only the button slots, so the animation on it has
    // them as its children and leaves stars and texts out. The slots stay clear of the chest's
    // place: that ends 904 from the top, 408 above the bottom, and the upper button reaches 288 +
    // 72 = 360.
    Engine::RectTransform* buttons = UiBuilder::StretchRect("Buttons", card->transform(), 0, 0, 0, 0);
    auto* animation = buttons->gameObject()->AddComponent<Effects::LevelEndButtonsAnimation>();
    UserInterface::PopupTapGuard* guard = popup.Guard;

    Engine::Transform* video =
        Slot(buttons->transform(), "Three Stars Slot", {0.0f, SecondRowY}, {ContentWidth, ButtonHeight});
    // Uses Call without Once: asking for the video does not leave the popup, so the press does not
    // use up the guard's pass, which the three buttons below need.
    Engine::Button* threeStars =
        WideButton(video, "Three Stars Button", {}, ContentWidth, "Get all 3 stars", false, true,
                   Call(manager, [](UIManager& m) { m.OnClickRVAdButton(); }));
    auto* rv = threeStars->gameObject()->AddComponent<UserInterface::RVAdButton>();
    // Button and star row are linked both ways: the button can start the star animation, and the
    // row can ask whether the button was used. Each side holds a handle to the other, so once one
    // has gone the call does nothing or answers false. The flag is read when asked for, not copied
    // now.
    Engine::Ref<Effects::StarSystemView> row = starRow;
    rv->PlayStarAnimation = [row](float duration) {
        if (row) row->PlayStarAnimation(duration);
    };
    Engine::Ref<UserInterface::RVAdButton> paid = rv;
    starRow->RVButtonClicked = [paid] { return paid && paid->RVButtonClicked; };

    const float sideX = (ContentWidth - RoundButton) / 2.0f;
    // Comes to 864 - 2 * 168 = 528, so the wide button reaches 264 to each side. The round ones
    // are centred at 360 and begin at 288, which leaves the gap of 24, and they end at 432, half
    // the content width.
    const float nextWidth = ContentWidth - 2.0f * (RoundButton + Gap);
    Engine::Transform* replay =
        Slot(buttons->transform(), "Replay Slot", {-sideX, BottomRowY}, {RoundButton, RoundButton});
    RoundIconButton(replay, "Replay Button", {}, "Sprites/UI/Icons/Retry",
                    Once(guard, Call(manager, [](UIManager& m) {
                             // The popup is told to hide before the restart, and the advert
                             // follows both. Its coroutine is started on the manager and not on
                             // the popup, which is on its way out by then.
                             m.OnClickHidePopup();
                             m.OnClickLevelEndRestart();
                             m.StartCoroutine(
                                 m.ShowInterstitialAd(0.0f, UserInterface::NextAction::LevelStart));
                         })));
    Engine::Transform* next =
        Slot(buttons->transform(), "Next Slot", {0.0f, BottomRowY}, {nextWidth, ButtonHeight});
    WideButton(next, "Next Button", {}, nextWidth, "Next level", true, false,
               Once(guard, Call(manager, [](UIManager& m) {
                        m.OnClickHidePopup();
                        m.OnClickNext();
                    })));
    Engine::Transform* levels =
        Slot(buttons->transform(), "Levels Slot", {sideX, BottomRowY}, {RoundButton, RoundButton});
    RoundIconButton(levels, "Levels Button", {}, "Sprites/UI/Icons/Levels",
                    Once(guard, Call(manager, [](UIManager& m) {
                             m.OnClickHidePopup();
                             m.OnClickLevelEndBack();
                         })));

    // The star chest's sequence springs the buttons in at its end; without one in the scene they
    // come by themselves, and the Moves announcement that would have ended it follows them.
    Engine::Ref<UIManager> target = manager;
    // A question asked later, not an answer stored now, since the chest may join the scene after
    // this popup is built. The manager's own pointer is tried first, and the scene is searched
    // only when that is not set.
    animation->SequenceFollows = [target] {
        return (target && target->ChestStarsProgress) ||
               Engine::FindObjectOfType<UserInterface::ChestStarsProgress>(true) != nullptr;
    };
    animation->ArrivedByThemselves = [target] {
        if (target) target->IsNewModeUnlocked();
    };

    Engine::GameObject* note = LoadingNote(popup.Root);
    // Without a manager the popup is still built in full; only these links are left out.
    if (manager != nullptr) {
        manager->LevelNo = levelNo;
        manager->MovesPlayed = movesPlayed;
        manager->ThreeStarsRVButton = threeStars->gameObject();
        manager->LoadingAdTextLevelEnd = note;
    }
    Store(manager, UIPopupScreen::LevelEnd, popup.Root);
    return praise;
}

// --- level failed -----------------------------------------------------------------------------

constexpr float LevelFailHeight = 1120.0f;

void BuildLevelFail(Engine::Canvas* canvas, UIManager* manager) {
    // Down the card, the icon ends at 208, the title runs from 232 to 328 and the body from 344 to
    // 472. The skip button starts at 1120 - 456 - 72 = 592, which leaves 120 free; when it is
    // hidden the retry button comes next at 760, and the space is 288.
    Popup popup = BuildPopup(canvas, "Level Fail Popup", LevelFailHeight);
    Engine::RectTransform* card = popup.Card;
    Engine::Image* icon = AddIcon(card, 64.0f, "Sprites/UI/Icons/Time", CoralDark);
    Engine::Text* title = AddLine(card, "Title", 232.0f, 96.0f, "Out of time", TitleSize, true);
    Engine::Text* body = AddLine(card, "Description", 344.0f, 128.0f,
                                 "Watch a short video for extra time and play on from here", BodySize, false);
    // The icon and texts above start in their time version. Both lists below hold time in the
    // second entry and moves in the third, so they have to keep the same order, and a mode added
    // to one needs its entry in the other.
    auto* heading = popup.Root->gameObject()->AddComponent<UserInterface::ModeHeading>();
    heading->Icon = icon;
    heading->Title = title;
    heading->Body = body;
    heading->Icons = {"", "Sprites/UI/Icons/Time", "Sprites/UI/Icons/Moves"};
    heading->Bodies = {"", "Watch a short video for extra time and play on from here",
                       "Watch a short video for extra moves and play on from here"};

    // The skip sits above the retry: offered only on the newest level, and when it is not the
    // space reads as the body's margin.
    Engine::Text* retryLabel = nullptr;
    // The card's centre is the origin here, so the height becomes 288 - 560 = -272. Retry and skip
    // go through Call alone and leave the guard's pass to the two round buttons.
    Engine::Button* retry = WideButton(
        card->transform(), "Retry Button", {0.0f, SecondRowY - LevelFailHeight / 2.0f}, ContentWidth,
        "Extra Time", true, true, Call(manager, [](UIManager& m) { m.OnClickRetryLevel(); }), &retryLabel);
    Engine::Text* skipLabel = nullptr;
    Engine::Button* skip =
        WideButton(card->transform(), "Skip Level Button", {0.0f, ThirdRowY - LevelFailHeight / 2.0f},
                   ContentWidth, "Skip this level", false, true,
                   Call(manager, [](UIManager& m) { m.OnClickSkipLeveldButton(); }), &skipLabel);
    // The same component as on the three-stars button, but without the star callback, because this
    // popup has no star row.
    skip->gameObject()->AddComponent<UserInterface::RVAdButton>();

    // Without a video: start the level again from scratch, or leave it for the level list.
    const float sideX = RoundButton / 2.0f + Gap;
    // Centres 96 to either side of the middle leave 48 between the two round buttons. CurrentLevel
    // is read at the press, so the restart takes the level that is current then and not the one at
    // build time.
    Engine::Button* restart =
        RoundIconButton(card->transform(), "Restart Button", {-sideX, BottomRowY - LevelFailHeight / 2.0f},
                        "Sprites/UI/Icons/Retry", Once(popup.Guard, Call(manager, [](UIManager& m) {
                                                           m.OnClickHidePopup();
                                                           m.OnClickRestart(m.CurrentLevel);
                                                       })));
    // Unlike the restart, this makes no separate call to hide the popup; leaving is a single call
    // to the manager.
    Engine::Button* levels = RoundIconButton(
        card->transform(), "Levels Button", {sideX, BottomRowY - LevelFailHeight / 2.0f},
        "Sprites/UI/Icons/Levels",
        Once(popup.Guard, Call(manager, [](UIManager& m) { m.OnClickQuitTimeModeLevelYes(); })));

    // The heading, then the reason with its offer, then the buttons, which only then take a restart.
    auto* animation = popup.Root->gameObject()->AddComponent<Effects::LevelFailAnimation>();
    // The fields are filled by order of appearance, not by what their names suggest: the icon goes
    // in as TimesUpText, the title as Description and the body as Details.
    animation->TimesUpText = {icon};
    animation->Description = title;
    animation->Details = {body};
    animation->LevelFailRestartButton = restart;
    animation->LevelFailRetryButton = retry;
    animation->SkipLevelText = {skipLabel};
    // Gathers the graphics of all four buttons, inactive ones included; retry, for example, gives
    // its face, label and advert mark. The skip label is left out because it is already in
    // SkipLevelText and would otherwise be driven from two lists. The loop has to come after the
    // buttons are complete, since parts added later would be missed.
    for (const Engine::Button* button : {retry, skip, restart, levels})
        for (Engine::Graphic* graphic : button->gameObject()->GetComponentsInChildren<Engine::Graphic>(true))
            if (graphic != skipLabel) animation->Buttons.emplace_back(graphic);

    Engine::GameObject* note = LoadingNote(popup.Root);
    if (manager != nullptr) {
        manager->RetryButtonText = retryLabel;
        manager->SkipLevelRVButton = skip->gameObject();
        manager->LoadingAdTextLevelFail = note;
    }
    Store(manager, UIPopupScreen::LevelFail, popup.Root);
}

// --- mode unlocked ----------------------------------------------------------------------------

constexpr float ModeUnlockedHeight = 992.0f;

void BuildModeUnlocked(Engine::Canvas* canvas, UIManager* manager) {
    Popup popup = BuildPopup(canvas, "Mode Unlocked Popup", ModeUnlockedHeight);
    Engine::RectTransform* card = popup.Card;
    Engine::Image* icon = AddIcon(card, 64.0f, "Sprites/UI/Icons/Time", Accent);
    Engine::Text* title = AddLine(card, "Title", 232.0f, 96.0f, "Time Mode", TitleSize, true);
    Engine::Text* line1 =
        AddLine(card, "Line Description 1", 344.0f, 64.0f, "You just unlocked Time Mode!", BodySize, true);
    Engine::Text* line2 = AddLine(card, "Line Description 2", 416.0f, 112.0f,
                                  "Do you want to play Time Mode levels?", BodySize, false);
    // The icon of the mode just opened: the one after the mode being played.
    auto* heading = popup.Root->gameObject()->AddComponent<UserInterface::ModeHeading>();
    // Only the icon is given to the heading, without title or body as in the fail popup. The three
    // texts go to the manager further down, so the words are not set from two places.
    heading->Icon = icon;
    heading->NextMode = true;
    heading->Icons = {"", "Sprites/UI/Icons/Time", "Sprites/UI/Icons/Moves"};

    // Yes and No share one guard, so two quick taps cannot give both answers. Each hides the popup
    // before it passes the answer on.
    WideButton(card->transform(), "Yes Button", {0.0f, SecondRowY - ModeUnlockedHeight / 2.0f}, ContentWidth,
               "Yes, play it now", true, false, Once(popup.Guard, Call(manager, [](UIManager& m) {
                                                         m.OnClickHidePopup();
                                                         m.OnClickPlayTimeModeYes();
                                                     })));
    WideButton(card->transform(), "No Button", {0.0f, BottomRowY - ModeUnlockedHeight / 2.0f}, ContentWidth,
               "Not now", false, false, Once(popup.Guard, Call(manager, [](UIManager& m) {
                                                 m.OnClickHidePopup();
                                                 m.OnClickPlayTimeModeNo();
                                             })));
    if (manager != nullptr) {
        manager->Title = title;
        manager->LineDescription1 = line1;
        manager->LineDescription2 = line2;
    }
    Store(manager, UIPopupScreen::ModeUnlockedScreen, popup.Root);
}

// --- review request ---------------------------------------------------------------------------

constexpr float RateUsHeight = 920.0f;

void BuildRateUs(Engine::Canvas* canvas, UIManager* manager) {
    Popup popup = BuildPopup(canvas, "Rate Us Popup", RateUsHeight);
    Engine::RectTransform* card = popup.Card;
    Engine::RectTransform* stars = UiBuilder::TopRect("Stars", card->transform(), 72.0f, {600.0f, 112.0f});
    // Offsets run from (0 - 2) * 120 = -240 to 240. Stars 104 wide leave 16 between them and span
    // 584 of the row's 600. They get no button, so a rating is not chosen here.
    for (int i = 0; i < 5; ++i)
        UiBuilder::AddImage(UiBuilder::PointRect("Star", stars->transform(), {0.5f, 0.5f}, {104.0f, 104.0f},
                                                 {(static_cast<float>(i) - 2.0f) * 120.0f, 0.0f}),
                            "Sprites/UI/Star Filled");
    AddLine(card, "Title", 216.0f, 96.0f, "Enjoying Prismory?", TitleSize, true);
    AddLine(card, "Body", 328.0f, 128.0f, "A rating in the store helps other puzzle lovers find the game",
            BodySize, false);
    // Only this popup goes; what the request held back follows it.
    auto hideThis = [](UIManager& m) {
        // Hides by the popup's own index, where the other popups call OnClickHidePopup. The lambda
        // captures nothing and is copied into both answers; the transition time is read at the
        // press.
        m.StartCoroutine(m.HideScreen(static_cast<int>(UIPopupScreen::RateUs), 0.0f, m.TransitionTime));
    };
    WideButton(card->transform(), "Rate Button", {0.0f, SecondRowY - RateUsHeight / 2.0f}, ContentWidth,
               "Rate Prismory", true, false, Once(popup.Guard, Call(manager, [hideThis](UIManager& m) {
                                                      hideThis(m);
                                                      m.OnClickRateUsYes(m.CurrentLevel);
                                                  })));
    WideButton(card->transform(), "Not Now Button", {0.0f, BottomRowY - RateUsHeight / 2.0f}, ContentWidth,
               "Not now", false, false, Once(popup.Guard, Call(manager, [hideThis](UIManager& m) {
                                                 hideThis(m);
                                                 m.OnClickRateUsNo();
                                             })));
    Store(manager, UIPopupScreen::RateUs, popup.Root);
}

// --- rewards ----------------------------------------------------------------------------------

// Above every piece and the tutorial's trail.
constexpr int ConfettiOrder = 31000;
// Tied to the art: sprite names are built from kind + 1, so they run from Confetti 1 to Confetti
// 6, and a larger number would ask for further sprites.
constexpr int ConfettiKinds = 6; // the art's confetti sprites
constexpr float RelaxPraiseSize = 72.0f;

// One burst: a handful of each confetti shape thrown up and out, falling back, spinning and fading
// inside the two seconds a burst holds its copy.
Engine::GameObject* BuildConfetti() {
    // An empty parent with one particle system per shape, since each configuration takes a single
    // sprite. Together they throw 6 * 7 = 42 pieces.
    Engine::GameObject* confetti = Engine::GameObject::Create("Confetti");
    for (int kind = 0; kind < ConfettiKinds; ++kind) {
        Engine::GameObject* shape = Engine::GameObject::Create("Confetti " + std::to_string(kind + 1));
        shape->transform()->SetParent(confetti->transform(), false);
        // A reference into the component, so the lines below change its own configuration and not
        // a copy.
        Engine::ParticleSystem::Settings& c = shape->AddComponent<Engine::ParticleSystem>()->Config;
        c.MaxParticles = 7;
        // The whole burst comes when the object is enabled, with steady emission off. The limit
        // above equals the burst, so raising one means raising the other.
        c.BurstOnEnable = 7;
        c.Emitting = false;
        // A piece lives 1.9 seconds at the longest, 1.6 and the jitter of 0.3, which keeps it
        // inside the two seconds. A longer life would let pieces vanish before they have faded.
        c.Lifetime = 1.6f;
        c.LifetimeJitter = 0.3f;
        c.SpawnExtents = {0.2f, 0.2f};
        // At the middle speed a piece climbs for 3 / 5.5, about 0.55 seconds, and then falls;
        // after 1.6 seconds it is some 2.2 units below its start.
        c.Velocity = {0.0f, 3.0f};
        c.VelocityJitter = {2.6f, 1.6f};
        c.Gravity = {0.0f, -5.5f};
        c.StartScale = 0.5f;
        c.ScaleJitter = 0.15f;
        c.SpinJitter = 420.0f;
        c.FadeIn = 0.03f;
        c.FadeOut = 0.35f;
        c.SortingOrder = ConfettiOrder;
        // Seeds 101 to 106, one for each shape, so that the six systems do not throw their pieces
        // along the same paths.
        c.Seed = static_cast<std::uint64_t>(101 + kind);
        c.ParticleSprite =
            Engine::Resources::Load<Engine::Sprite>("Sprites/Particles/Confetti " + std::to_string(kind + 1));
    }
    return confetti;
}

// The Relax praise over the board; the reward controller places it when a level ends.
Engine::Text* BuildRelaxPraise(Engine::Canvas* canvas) {
    // Parented to the canvas and not to a popup, so it can be seen while every popup is hidden.
    Engine::RectTransform* rect =
        UiBuilder::PointRect("Relax Reward", canvas->transform(), {0.5f, 0.5f}, {ContentWidth, 160.0f});
    return UiBuilder::AddText(rect, "", RelaxPraiseSize, Ink, true);
}

void BuildRewards(Engine::Text* relaxPraise, Engine::Text* popupPraise) {
    auto* controller =
        Engine::GameObject::Create("Reward Controller")->AddComponent<Effects::RewardController>();
    // The two praise texts lie in different places: the first over the board, the second on the
    // level-complete card. Swapping them would write the praise where it is not being shown.
    controller->RelaxModeReward = relaxPraise;
    controller->ChallengeModeReward = popupPraise;
}

} // namespace

void LevelEndPopups::RegisterTemplates() {
    // Hands over the function without calling it, so no confetti exists until the template is
    // used.
    Engine::Prefabs::Register(ConfettiPath, BuildConfetti);
}

void LevelEndPopups::Build(Engine::Canvas* canvas, UserInterface::UIManager* manager) {
    // Under every popup: a level's end may bring one over it.
    Engine::Text* relaxPraise = BuildRelaxPraise(canvas);
    // The Relax text is made in a statement of its own, because C++ does not fix the order in
    // which two arguments are evaluated, and it has to exist before the popup to lie under it.
    // BuildLevelEnd runs as an argument here, so the popup is ready before the controller receives
    // its praise line.
    BuildRewards(relaxPraise, BuildLevelEnd(canvas, manager));
    BuildLevelFail(canvas, manager);
    BuildModeUnlocked(canvas, manager);
    // Last, so a request shown before the level-end popup lies over it while it fades.
    BuildRateUs(canvas, manager);
}

} // namespace Varnet::Scenes
