/*
 * Builds three chest popups from one card layout and hands their parts to the components that run
 * them. The star chest goes to a ChestStarsProgress, the mission and leaderboard chests to a
 * single ChestManager. BuildChestCard returns each card's pieces in a ChestCard, and Build copies
 * those pointers into the component's fields and registers the popup with the manager. The star
 * bar is added to the level-end popup, so that popup has to be in the manager's list before Build
 * runs; otherwise the bar is left out.
 */
#include "scenes/ChestPopups.h"

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "scenes/UiBuilder.h"
#include "ui/ChestAnimator.h"
#include "ui/ChestManager.h"
#include "ui/ChestStarsProgress.h"
#include "ui/UIManager.h"
#include "ui/UIPopupScreen.h"

#include <string>

namespace Varnet::Scenes {

namespace {

// The palette: ink for text, gold for the rewards' counts.
constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
constexpr Engine::Color InkSoft{0.57f, 0.6f, 0.66f};
constexpr Engine::Color GoldDark{0.85f, 0.6f, 0.24f};

// The card and its rows, on the 24-unit grid. The reward icons land one fifth of the canvas
// height below the heading (the chests' rule), so the chest sits under that row.
constexpr Engine::Vector2 CardSize{936.0f, 1320.0f};
constexpr float HeadingTop = 96.0f;
constexpr float SubheadingTop = 192.0f;
constexpr float RewardRowY = 168.0f; // the landing row, from the card's centre
// Offsets run from the card's centre to the item's centre. The chest covers -432 to 0, while a
// reward icon covers 84 to 252 with its label hanging down to 28, so the row clears the chest by
// 28. Changing one size means checking the others.
constexpr float ChestY = -216.0f;
constexpr float ChestSize = 432.0f;
constexpr float GlowSize = 720.0f;
constexpr float PromptY = -528.0f;
constexpr float IconSize = 168.0f;
constexpr Engine::Vector2 LabelSize{168.0f, 56.0f};

// The bar and the chest at its right end share the room's 840 units, centred together.
constexpr Engine::Vector2 BarSize{576.0f, 48.0f};
// The bar runs from -360 to 216. Its chest icon is centred 48 past the right end, at 264, and
// covers 204 to 324, overlapping the bar by 12 and staying inside the room's half width of 420.
constexpr float BarX = -72.0f;
constexpr float BarY = -48.0f;
constexpr float FlyingStarSize = 96.0f;

// The pieces of one built popup that Build passes on. Icons and Labels share an index: 0 is the
// hint, 1 the time and 2 the moves power-up, and Build relies on that order when it fills the
// components' fields.
struct ChestCard {
    Engine::GameObject* Popup = nullptr;
    Engine::GameObject* Heading = nullptr;
    Engine::Text* Subheading = nullptr;
    Engine::GameObject* Glow = nullptr;
    Engine::GameObject* Chest = nullptr;
    UserInterface::ChestAnimator* Animator = nullptr;
    Engine::Text* Prompt = nullptr;
    Engine::GameObject* Icons[3] = {};
    Engine::Text* Labels[3] = {};
};

// A reward icon with its "+n" label as its first child, hidden until the chest opens.
Engine::GameObject* RewardIcon(Engine::Transform* card, const char* name, const char* sprite,
                               Engine::Text*& label) {
    Engine::RectTransform* icon =
        UiBuilder::PointRect(name, card, {0.5f, 0.5f}, {IconSize, IconSize}, {0.0f, RewardRowY});
    UiBuilder::AddImage(icon, sprite);
    Engine::RectTransform* text = UiBuilder::PointRect("Count", icon->transform(), {0.5f, 0.0f}, LabelSize,
                                                       {0.0f, -LabelSize.y * 0.5f});
    label = UiBuilder::AddText(text, "+0", 48.0f, GoldDark, true);
    return icon->gameObject();
}

// Lays out one chest popup and leaves it hidden. The texts passed in are defaults: the subheading
// and the prompt are returned as text objects so that their new owner can rewrite them, while the
// heading is returned as a game object.
ChestCard BuildChestCard(Engine::Canvas* canvas, const std::string& name, const std::string& heading,
                         const std::string& subheading) {
    ChestCard card;
    // The backdrop takes every touch: the chest listens for a touch anywhere, nothing behind it may.
    Engine::RectTransform* popup = UiBuilder::PopupRoot(canvas, name);
    Engine::RectTransform* body = UiBuilder::PointRect("Card", popup->transform(), {0.5f, 0.5f}, CardSize);
    UiBuilder::AddImage(body, "Sprites/UI/Panel", Engine::Image::Type::Sliced);
    Engine::RectTransform* title =
        UiBuilder::TopRect("Heading", body->transform(), HeadingTop, {840.0f, 88.0f});
    UiBuilder::AddText(title, heading, 64.0f, Ink, true);
    card.Heading = title->gameObject();
    card.Subheading = UiBuilder::AddText(
        UiBuilder::TopRect("Subheading", body->transform(), SubheadingTop, {840.0f, 64.0f}), subheading,
        44.0f, Ink);

    // Glow and chest share the same centre. The glow is created first so that the smaller chest
    // lies over it.
    Engine::RectTransform* glow =
        UiBuilder::PointRect("Glow", body->transform(), {0.5f, 0.5f}, {GlowSize, GlowSize}, {0.0f, ChestY});
    UiBuilder::AddImage(glow, "Sprites/UI/Chest Glow");
    card.Glow = glow->gameObject();
    Engine::RectTransform* chest = UiBuilder::PointRect("Chest", body->transform(), {0.5f, 0.5f},
                                                        {ChestSize, ChestSize}, {0.0f, ChestY});
    Engine::Image* chestImage = UiBuilder::AddImage(chest, "Sprites/UI/Chest Closed");
    card.Chest = chest->gameObject();
    card.Animator = chest->gameObject()->AddComponent<UserInterface::ChestAnimator>();
    card.Animator->Chest = chestImage;
    // The closed sprite is taken from the image just built, so the animator returns to exactly the
    // picture the popup starts with; only the open one needs loading.
    card.Animator->ClosedSprite = chestImage->sprite();
    card.Animator->OpenSprite = Engine::Resources::Load<Engine::Sprite>("Sprites/UI/Chest Open");

    // Written by the sequence; "Tap to open" until it runs, so the popup reads whole on its own.
    card.Prompt = UiBuilder::AddText(UiBuilder::PointRect("Tap To Open", body->transform(), {0.5f, 0.5f},
                                                          {840.0f, 64.0f}, {0.0f, PromptY}),
                                     "Tap to open", 44.0f, Ink);

    // All three icons start on the same spot, centred on the reward row; nothing here spreads them
    // out.
    card.Icons[0] = RewardIcon(body->transform(), "PowerUp Hint", "Sprites/UI/PowerUp Hint", card.Labels[0]);
    card.Icons[1] = RewardIcon(body->transform(), "PowerUp Time", "Sprites/UI/PowerUp Time", card.Labels[1]);
    card.Icons[2] =
        RewardIcon(body->transform(), "PowerUp Moves", "Sprites/UI/PowerUp Moves", card.Labels[2]);
    popup->gameObject()->SetActive(false);
    card.Popup = popup->gameObject();
    return card;
}

// The popup's enum value is its index in the manager's list. Without a manager the popup still
// exists but is not registered.
void Store(UserInterface::UIManager* manager, UserInterface::UIPopupScreen popup,
           Engine::GameObject* object) {
    if (manager != nullptr) manager->PopupScreens[static_cast<std::size_t>(popup)] = object;
}

} // namespace

// Does nothing when either pointer is null, so a level-end popup without a holder for the bar
// simply goes without it, and the progress fields stay as they were.
void ChestPopups::BuildStarBar(Engine::Transform* holder, UserInterface::ChestStarsProgress* progress) {
    if (holder == nullptr || progress == nullptr) return;
    Engine::RectTransform* bar =
        UiBuilder::PointRect("Chest Bar", holder, {0.5f, 0.5f}, BarSize, {BarX, BarY});
    Engine::RectTransform* track = UiBuilder::StretchRect("Track", bar->transform(), 0, 0, 0, 0);
    UiBuilder::AddImage(track, "Sprites/UI/Slider Track", Engine::Image::Type::Sliced, InkSoft);
    Engine::RectTransform* fill = UiBuilder::StretchRect("Fill", track->transform(), 0, 0, 0, 0);
    UiBuilder::AddImage(fill, "Sprites/UI/Slider Fill", Engine::Image::Type::Sliced);
    auto* slider = bar->gameObject()->AddComponent<Engine::Slider>();
    // It only shows the count; the player never drags it.
    slider->SetInteractable(false);
    slider->SetFillRect(fill);
    slider->SetWholeNumbers(true);
    // Has to agree with the "0 / 6" text below: both are the starting state, shown until the
    // progress component changes them.
    slider->SetMaxValue(6.0f);
    slider->SetValueWithoutNotify(0.0f);

    // The chest the bar fills towards, at its right end.
    UiBuilder::AddImage(
        UiBuilder::PointRect("Chest Icon", bar->transform(), {1.0f, 0.5f}, {120.0f, 120.0f}, {48.0f, 12.0f}),
        "Sprites/UI/Chest Closed");
    Engine::Text* count =
        UiBuilder::AddText(UiBuilder::PointRect("Chest Progress Text", bar->transform(), {0.5f, 1.0f},
                                                {BarSize.x, 56.0f}, {0.0f, 40.0f}),
                           "0 / 6", 44.0f, Ink, true);

    Engine::GameObject* stars[3] = {};
    for (int i = 0; i < 3; ++i) {
        Engine::RectTransform* star =
            UiBuilder::PointRect("Flying Star " + std::to_string(i + 1), holder, {0.5f, 0.5f},
                                 {FlyingStarSize, FlyingStarSize}, {-144.0f + 144.0f * i, 96.0f});
        UiBuilder::AddImage(star, "Sprites/UI/Star Filled");
        // Scaled to nothing rather than deactivated, so the stars are invisible at rest but remain
        // active objects. They wait in a row at x -144, 0 and 144, above the bar.
        star->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        stars[i] = star->gameObject();
    }
    progress->Slider = slider;
    progress->TextChestProgress = count;
    progress->Star1 = stars[0];
    progress->Star2 = stars[1];
    progress->Star3 = stars[2];
}

// Each card is built before the component that uses it. With a null manager the popups and both
// components are still created, but nothing is registered and the star bar is skipped.
void ChestPopups::Build(Engine::Canvas* canvas, UserInterface::UIManager* manager) {
    using UserInterface::UIPopupScreen;
    const ChestCard star =
        BuildChestCard(canvas, "Chest Reveal Popup", "Star chest", "Your stars filled the chest");
    Store(manager, UIPopupScreen::ChestReveal, star.Popup);
    auto* progress =
        Engine::GameObject::Create("ChestStarsProgress")->AddComponent<UserInterface::ChestStarsProgress>();
    progress->Animator = star.Animator;
    progress->Glow = star.Glow;
    progress->Chest = star.Chest;
    progress->TapToOpenText = star.Prompt;
    progress->PowerUpHint = star.Icons[0];
    progress->PowerUpTime = star.Icons[1];
    progress->PowerUpMoves = star.Icons[2];
    progress->PowerUpHintText = star.Labels[0];
    progress->PowerUpTimeText = star.Labels[1];
    progress->PowerUpMovesText = star.Labels[2];
    // The bar lives on the level-end popup, in the room it keeps for it.
    if (manager != nullptr)
        if (Engine::GameObject* levelEnd =
                manager->PopupScreens[static_cast<std::size_t>(UIPopupScreen::LevelEnd)].Get()) {
            // Stored even if the holder for the bar is not found, since BuildStarBar checks that
            // for itself.
            progress->LevelEndGO = levelEnd;
            BuildStarBar(
                UserInterface::ChestStarsProgress::FindNamed(levelEnd->transform(), "Chest Progress"),
                progress);
        }

    const ChestCard dm =
        BuildChestCard(canvas, "DM Chest Reveal Popup", "Mission reward", "Daily mission complete");
    // A claimed mission always grants one power-up.
    for (Engine::Text* label : dm.Labels)
        label->SetText("+1");
    Store(manager, UIPopupScreen::DMChestReveal, dm.Popup);
    const ChestCard lb =
        BuildChestCard(canvas, "LB Chest Reveal Popup", "Weekly reward", "You finished in the top three");
    Store(manager, UIPopupScreen::LBChestReveal, lb.Popup);
    auto* chests = Engine::GameObject::Create("ChestManager")->AddComponent<UserInterface::ChestManager>();
    chests->UIManager = manager;
    chests->DMAnimator = dm.Animator;
    chests->DMGlow = dm.Glow;
    chests->DMChest = dm.Chest;
    chests->DMHeading = dm.Heading;
    chests->DMTapToOpenText = dm.Prompt;
    chests->DMPowerUpHint = dm.Icons[0];
    chests->DMPowerUpTime = dm.Icons[1];
    chests->DMPowerUpMoves = dm.Icons[2];
    chests->LBAnimator = lb.Animator;
    chests->LBGlow = lb.Glow;
    chests->LBChest = lb.Chest;
    chests->LBHeading = lb.Heading;
    chests->LBTapToOpenText = lb.Prompt;
    chests->LBPowerUpHint = lb.Icons[0];
    chests->LBPowerUpTime = lb.Icons[1];
    chests->LBPowerUpMoves = lb.Icons[2];
    chests->LBPowerUpHintText = lb.Labels[0];
    chests->LBPowerUpTimeText = lb.Labels[1];
    chests->LBPowerUpMovesText = lb.Labels[2];
    // The subheading doubles as the rank line: "You finished in the top three" is only its text
    // until the ChestManager writes another.
    chests->LBRankText = lb.Subheading;
    if (manager != nullptr) progress->UIManager = manager;
}

} // namespace Varnet::Scenes
