/*
 * Runs the hint and extras buttons of the play screen and the full-picture preview behind them. A
 * board's announcement sets the widgets up: positions and scales are measured, then the badges are
 * chosen from the player record. A hint reward unlocks the level's hint and opens the preview,
 * which shrinks the play screen away and shows the overlay until a touch closes it. An extras
 * reward sends an icon flying to the mode's bar and raises the gain event on arrival.
 * PreviewingHint guards the closing path, and _Flights keeps set-up from disturbing an icon in the
 * air.
 */
#include "gameplay/hints/PreviewHint.h"

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/hints/AdRewards.h"
#include "gameplay/hints/HintController.h"
#include "gameplay/hints/HintUnlocks.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ScreenEvents.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Pointer.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "save/PlayerData.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace Varnet::Gameplay {

namespace {

constexpr float Fast = 0.1f;
constexpr float Move = 0.2f;
// Seconds after opening during which touches do not close the preview.
constexpr float OpenGuard = 0.5f;
// The icon's flight: a short pause, a grow, then straight at the bar in canvas units.
constexpr float FlightPause = 0.2f;
// Canvas units per second: a bar 1250 units away is reached in about half a second.
constexpr float FlightSpeed = 2500.0f;
constexpr float Arrived = 10.0f;
// Where the preview's texts go, in canvas units from the board's top row (heading, close) and
// its mirror point below the board (the "tap anywhere" line).
constexpr float HeadingRise = 220.0f;
// Both close offsets count from the board's top row, like HeadingRise, so the control sits 250 -
// 220 = 30 units above the heading.
constexpr float CloseOffsetX = 600.0f;
constexpr float CloseOffsetY = 250.0f;
constexpr float TapDrop = -100.0f;
// The close control's touch area is kept clear of the screen's edge by the usual margin.
constexpr float EdgeMargin = 48.0f;
// The power-up buttons' lower edge sits on the top of the tray's art, whose soft shadow margin
// keeps them clear of the strip itself.
constexpr float RowGap = 0.0f;
// The daily missions that count power-ups: extra time, extra moves, hints.
constexpr int TimeMission = 6;
constexpr int MovesMission = 7;
constexpr int HintMission = 8;

Engine::Vector3 ScaleOf(float s) {
    return {s, s, s};
}

// One scale per object at a time: a show right after a hide must not be undone by the hide's
// tween finishing later.
void ScaleTo(const Engine::Ref<Engine::GameObject>& object, float scale, float duration) {
    if (!object) return;
    Engine::Transform* t = object->transform();
    // Setting a scale directly also needs this, because a tween still running would overwrite it
    // in the next frame.
    Engine::Tweens::Kill(t);
    if (duration <= 0.0f)
        t->SetLocalScale(ScaleOf(scale));
    else
        Engine::Tweens::Scale(t, ScaleOf(scale), duration);
}

// Null when the object is missing, has no rectangle or is not on a canvas; ScaleFactor then falls
// back to 1.
Engine::Canvas* CanvasOf(const Engine::Ref<Engine::GameObject>& object) {
    if (!object) return nullptr;
    auto* rect = object->GetComponent<Engine::RectTransform>();
    return rect != nullptr ? rect->canvas() : nullptr;
}

float ScaleFactor(const Engine::Ref<Engine::GameObject>& object) {
    const Engine::Canvas* canvas = CanvasOf(object);
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

// Puts a widget's pivot on a screen point, keeping the widget below a phone's notch (the top 5 %)
// and above its gesture bar (the bottom 4 %) when the point would push it there; anything not on
// a canvas stays where it is.
void PlaceOnScreen(const Engine::Ref<Engine::GameObject>& object, Engine::Vector2 screenPoint) {
    if (!object) return;
    auto* rect = object->GetComponent<Engine::RectTransform>();
    Engine::RectTransform* parent = rect != nullptr ? rect->parentRect() : nullptr;
    if (rect != nullptr) {
        const float screen = static_cast<float>(Engine::Screen::height());
        const float height = rect->rect().height * ScaleFactor(object);
        // On a screen 2000 pixels high, a widget 200 high with its pivot in the middle may have
        // that pivot between 180 and 1800, so a point at 1850 is pulled down to 1800.
        const float top = screen * 0.95f - height * (1.0f - rect->pivot().y);
        const float bottom = screen * 0.04f + height * rect->pivot().y;
        // A widget taller than the allowed band gives top below bottom, a range std::clamp does
        // not accept, so its point is left as asked.
        if (top >= bottom) screenPoint.y = std::clamp(screenPoint.y, bottom, top);
    }
    Engine::Vector2 local;
    if (parent == nullptr ||
        !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screenPoint, local))
        return;
    Engine::Transform* t = object->transform();
    // Only x and y move; the depth the widget was given in its parent is kept.
    t->SetLocalPosition({local.x, local.y, t->localPosition().z});
}

// Without a main camera the world x and y are returned unchanged.
Engine::Vector2 ScreenOf(Engine::Vector3 world) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return {world.x, world.y};
    const Engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// The centre of a widget's rectangle in canvas units.
std::optional<Engine::Vector2> CanvasCentre(const Engine::Ref<Engine::GameObject>& object) {
    if (!object) return std::nullopt;
    const auto* rect = object->GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    return rect->LocalToCanvas(rect->rect().center());
}

void SetBadgeCount(const Engine::Ref<Engine::GameObject>& bubble, int count) {
    if (!bubble) return;
    if (auto* text = bubble->GetComponentInChildren<Engine::Text>(true)) text->SetText(std::to_string(count));
}

// Null when there is no game. The buttons then act as if the player owned no power-ups and had
// bought no hint.
Save::PlayerData* Record() {
    Save::Game* game = Utils::Persistent::Game();
    return game != nullptr ? &game->Data : nullptr;
}

Engine::Ref<Engine::GameObject> FindByName(const Engine::Ref<Engine::GameObject>& current, const char* name) {
    if (current) return current;
    return Engine::GameObject::Find(name);
}

} // namespace

// The delayed call that arms closing runs on this executer, so it has to exist before a preview
// can open.
void PreviewHint::Awake() {
    _Executer.emplace(this);
}

void PreviewHint::OnEnable() {
    _HintReward = AdRewards::HintRewardGained.Subscribe([this] { HintRewardGained(); });
    _ExtrasReward = AdRewards::ExtrasRewardGained.Subscribe([this] { ExtrasRewardGained(); });
    // A resumed board announces itself once per restored cell, all in one frame; one set-up serves.
    _ShowHintButton = Board::ShowHintButton.Subscribe([this] {
        if (Engine::Time::frameCount() == _SetUpFrame) return;
        // The frame is noted before the set-up runs, so another announcement raised in the
        // meantime is ignored too.
        _SetUpFrame = Engine::Time::frameCount();
        SetupHintButton();
    });
    _ShowLevelHint = ScreenEvents::ShowLevelHint.Subscribe([this] { ShowLevelHint(); });
    _HideLevelHint = ScreenEvents::HideLevelHint.Subscribe([this] { HideLevelHint(); });
    _LevelRestarted = ScreenEvents::LevelRestarted.Subscribe([this] { HideHintButton(); });
    _LevelComplete = LevelManager::LevelComplete.Subscribe([this](int) { HideHintButton(); });
    _LevelFail = LevelManager::LevelFail.Subscribe([this] { HideHintButton(); });
    // The buttons stay hidden until a board announces itself.
    HideHintButton();
}

void PreviewHint::OnDisable() {
    _HintReward.Reset();
    _ExtrasReward.Reset();
    _ShowHintButton.Reset();
    _ShowLevelHint.Reset();
    _HideLevelHint.Reset();
    _LevelRestarted.Reset();
    _LevelComplete.Reset();
    _LevelFail.Reset();
    // Leaving the screen with the preview open must not leave the next level without its tray.
    ClosePreview(true);
    // Disabling stops a flight mid-air; its icon goes home so the next one starts from there.
    if (_Flights > 0) {
        // A stopped flight never reaches its own decrement. With the count left above zero, later
        // set-ups would go on skipping the icons.
        _Flights = 0;
        for (const Engine::Ref<Engine::GameObject>* icon : {&ExtraTimeIcon, &ExtraMovesIcon})
            if (*icon) {
                (*icon)->transform()->SetLocalPosition(HomeOf(*icon));
                (*icon)->transform()->SetLocalScale(Engine::Vector3::Zero());
            }
    }
}

// The overlay and the board are looked up afresh each time, since a new level brings its own. The
// bars, the deck and its arrows are kept once found.
void PreviewHint::FindDependencies() {
    if (!LevelManager) LevelManager = Gameplay::LevelManager::Current();
    HintController = Engine::FindObjectOfType<Gameplay::HintController>();
    Board = Engine::FindObjectOfType<Gameplay::Board>();
    TimerBar = FindByName(TimerBar, "TimerBar");
    MovesBar = FindByName(MovesBar, "MovesBar");
    MovesModeText = FindByName(MovesModeText, "MovesModeText");
    if (!Deck)
        if (auto* deck = Engine::FindObjectOfType<Gameplay::Deck>()) Deck = deck->gameObject();
    if (Deck) {
        if (!DeckLeftButton)
            if (Engine::Transform* t = Deck->transform()->Find("Frame/Left Arrow"))
                DeckLeftButton = t->gameObject();
        if (!DeckRightButton)
            if (Engine::Transform* t = Deck->transform()->Find("Frame/Right Arrow"))
                DeckRightButton = t->gameObject();
    }
}

// Returns a reference, so callers can read or change the stored place. Any icon other than the
// time icon is taken to be the moves icon.
Engine::Vector3& PreviewHint::HomeOf(const Engine::Ref<Engine::GameObject>& icon) {
    return icon.Get() == ExtraTimeIcon.Get() ? _TimeIconHome : _MovesIconHome;
}

void PreviewHint::SetupHintButton() {
    // A preview still open from the last level gives the play screen back before it is measured.
    ClosePreview(true);
    FindDependencies();
    // The row is placed before the icons' homes are recorded below, so a home is the place on the
    // new row and not the old one.
    PlaceButtonRow();
    // Kept for ShowPlayScreen, as the preview sets the deck's scale to zero. The preview had to be
    // closed first, or that zero would be recorded here.
    if (Deck) DeckScale = Deck->transform()->localScale();
    if (DeckLeftButton) LeftButtonPosition = DeckLeftButton->transform()->localPosition();
    if (DeckRightButton) RightButtonPosition = DeckRightButton->transform()->localPosition();
    // An icon in flight is away from its home, and recording it now would make a point in mid-air
    // the place it returns to.
    if (_Flights == 0) {
        if (ExtraTimeIcon) _TimeIconHome = ExtraTimeIcon->transform()->localPosition();
        if (ExtraMovesIcon) _MovesIconHome = ExtraMovesIcon->transform()->localPosition();
    }

    if (Board && !Board->Holders.empty() && Board->Holders[0]) {
        // The first holder gives the height of the board's top row. Its negative, used for the
        // "tap anywhere" line, mirrors that height about world 0.
        const float y = Board->Holders[0]->transform()->position().y;
        // The offsets are in canvas units and the points in pixels. At a factor of 0.5 the heading
        // goes 110 pixels above the row, and the close control 300 pixels right of the heading and
        // 15 above it.
        const float scale = ScaleFactor(HeadingText);
        const Engine::Vector2 top = ScreenOf({0.0f, y, 1.0f});
        const Engine::Vector2 heading = top + Engine::Vector2{0.0f, HeadingRise * scale};
        PlaceOnScreen(HeadingText, heading);
        Engine::Vector2 close =
            heading + Engine::Vector2{CloseOffsetX * scale, (CloseOffsetY - HeadingRise) * scale};
        if (CloseButton)
            if (auto* rect = CloseButton->GetComponent<Engine::RectTransform>()) {
                // The whole touch area stays on a narrow screen, a margin in from its edge.
                const float half = rect->rect().width * 0.5f * ScaleFactor(CloseButton);
                // On a screen 1080 pixels wide with a factor of 1, a control 100 wide may sit no
                // further right than 1080 - 48 - 50 = 982.
                const float right = static_cast<float>(Engine::Screen::width()) - EdgeMargin * scale - half;
                close.x = std::min(close.x, right);
            }
        PlaceOnScreen(CloseButton, close);
        PlaceOnScreen(TapAnywhereText, ScreenOf({0.0f, -y, 1.0f}) + Engine::Vector2{0.0f, TapDrop * scale});
    }
    // Scaling an icon to zero would also kill its tween and make it vanish in mid-flight.
    if (_Flights == 0) {
        ScaleTo(ExtraTimeIcon, 0.0f, 0.0f);
        ScaleTo(ExtraMovesIcon, 0.0f, 0.0f);
    }
    ScaleTo(HeadingText, 0.0f, 0.0f);
    ScaleTo(CloseButton, 0.0f, 0.0f);
    ScaleTo(TapAnywhereText, 0.0f, 0.0f);

    ShowExtrasButton();
    ShowHintButton();
}

// Moves the buttons, and the icons when none is flying, to a common height just above the tray's
// art. Each widget keeps its own horizontal place.
void PreviewHint::PlaceButtonRow() {
    Engine::Transform* frame = Deck ? Deck->transform()->Find("Frame/Background") : nullptr;
    auto* strip = frame != nullptr ? frame->gameObject()->GetComponent<Engine::SpriteRenderer>() : nullptr;
    const auto* own = GetComponent<Engine::RectTransform>();
    // A deck squashed to zero height has no usable top edge to measure from. The row then stays
    // where it is, as it does when the art or this widget's rectangle is missing.
    if (strip == nullptr || own == nullptr || Deck->transform()->localScale().y == 0.0f) return;
    // Every widget of the row is centred on the line the hint button's lower edge puts it on.
    const float centre =
        ScreenOf({0.0f, strip->bounds().yMax(), 0.0f}).y +
        (RowGap + own->rect().height * 0.5f) * ScaleFactor(Engine::Ref<Engine::GameObject>(gameObject()));
    std::vector<Engine::Ref<Engine::GameObject>> row{Engine::Ref<Engine::GameObject>(gameObject()),
                                                     ExtrasRVAdButton, RestartButton};
    if (_Flights == 0) row.insert(row.end(), {ExtraTimeIcon, ExtraMovesIcon});
    for (const Engine::Ref<Engine::GameObject>& widget : row) {
        auto* rect = widget ? widget->GetComponent<Engine::RectTransform>() : nullptr;
        if (rect == nullptr) continue;
        // The local origin is the widget's pivot, the same point that PlaceOnScreen moves, so
        // reusing its x changes only the height.
        const Engine::Vector2 at = Engine::RectTransformUtility::LocalPointToScreenPoint(*rect, {0.0f, 0.0f});
        PlaceOnScreen(widget, {at.x, centre});
    }
}

void PreviewHint::ShowExtrasButton() {
    const Gameplay::Mode mode = LevelManager::Mode;
    // Relax has no extras to offer, so the button goes together with both of its badges.
    if (mode == Gameplay::Mode::Relax) {
        ScaleTo(ExtrasRVAdButton, 0.0f, 0.0f);
        ScaleTo(AdBubbleExtras, 0.0f, 0.0f);
        ScaleTo(PowerBubbleExtras, 0.0f, 0.0f);
        return;
    }
    const bool moves = mode == Gameplay::Mode::Moves;
    ScaleTo(ExtrasRVAdButton, 1.0f, 0.0f);
    if (ExtrasRVAdButtonText) ExtrasRVAdButtonText->SetText(moves ? "Extra Moves" : "Extra Time");
    // The button's face takes the sprite of the icon that will fly, so the two match in either
    // mode.
    const Engine::Ref<Engine::GameObject>& icon = moves ? ExtraMovesIcon : ExtraTimeIcon;
    if (ExtrasRVAdButton && icon) {
        auto* face = ExtrasRVAdButton->GetComponent<Engine::Image>();
        const auto* art = icon->GetComponent<Engine::Image>();
        if (face != nullptr && art != nullptr) face->SetSprite(art->sprite());
    }
    const Save::PlayerData* data = Record();
    const int count = data == nullptr ? 0 : (moves ? data->PowerUpMoves : data->PowerUpTime);
    // Exactly one badge shows: the number while the player owns some of this power-up, the ad
    // bubble at zero or without a record.
    if (count > 0) {
        ScaleTo(AdBubbleExtras, 0.0f, 0.0f);
        ScaleTo(PowerBubbleExtras, 1.0f, 0.0f);
        SetBadgeCount(PowerBubbleExtras, count);
    } else {
        ScaleTo(AdBubbleExtras, 1.0f, 0.0f);
        ScaleTo(PowerBubbleExtras, 0.0f, 0.0f);
    }
}

void PreviewHint::ShowHintButton() {
    ScaleTo(gameObject(), 1.0f, 0.0f);
    const Save::PlayerData* data = Record();
    // Without a level manager the index is -1, which HintUnlocks reports as not bought, so the
    // choice falls through to the badges.
    const int level = LevelManager ? LevelManager->CurrentLevel : -1;
    // A hint already bought for this level has no price to show, so both badges go.
    if (data != nullptr && HintUnlocks::IsUnlocked(*data, LevelManager::Mode, level)) {
        ScaleTo(AdBubbleHint, 0.0f, 0.0f);
        ScaleTo(PowerBubbleHint, 0.0f, 0.0f);
        return;
    }
    const int count = data != nullptr ? data->PowerUpHint : 0;
    if (count > 0) {
        ScaleTo(AdBubbleHint, 0.0f, 0.0f);
        ScaleTo(PowerBubbleHint, 1.0f, 0.0f);
        SetBadgeCount(PowerBubbleHint, count);
    } else {
        ScaleTo(AdBubbleHint, 1.0f, 0.0f);
        ScaleTo(PowerBubbleHint, 0.0f, 0.0f);
    }
}

// Shrinks the widgets instead of deactivating them: turning this object off would run OnDisable
// and drop the subscription that brings the buttons back for the next board.
void PreviewHint::HideHintButton() {
    ScaleTo(gameObject(), 0.0f, 0.0f);
    ScaleTo(AdBubbleHint, 0.0f, 0.0f);
    ScaleTo(PowerBubbleHint, 0.0f, 0.0f);
    ScaleTo(AdBubbleExtras, 0.0f, 0.0f);
    ScaleTo(PowerBubbleExtras, 0.0f, 0.0f);
    ScaleTo(ExtrasRVAdButton, 0.0f, 0.0f);
}

void PreviewHint::HintRewardGained() {
    if (!LevelManager) LevelManager = Gameplay::LevelManager::Current();
    if (!Board) Board = Engine::FindObjectOfType<Gameplay::Board>();
    // Checked before anything is raised or recorded, so a reward that arrives outside a level
    // neither counts for a mission nor unlocks a hint.
    if (!LevelManager || !Board) {
        Engine::Debug::LogWarning(Engine::Debug::FormatTyped(
            TypeName(), "a hint was paid for with no level in play; nothing to show"));
        return;
    }
    const int level = LevelManager->CurrentLevel;
    HintPowerUpConsumed.Raise(level);
    if (Save::PlayerData* data = Record()) {
        if (data->MissionID == HintMission) data->MissionPowerups += 1;
        // An index without a slot only costs the memory of the purchase; the hint is still shown
        // below.
        if (!HintUnlocks::Unlock(*data, LevelManager::Mode, level))
            Engine::Debug::LogWarning(
                Engine::Debug::FormatTyped(TypeName(), "level index " + std::to_string(level) +
                                                           " has no hint slot; the hint is not kept"));
    }
    ScaleTo(AdBubbleHint, 0.0f, 0.0f);
    ScaleTo(PowerBubbleHint, 0.0f, 0.0f);
    ShowLevelHint();
}

void PreviewHint::ShowLevelHint() {
    // Looked up again rather than reused, because an overlay is destroyed with its level and the
    // next one brings another.
    HintController = Engine::FindObjectOfType<Gameplay::HintController>();
    if (!HintController) {
        Engine::Debug::LogWarning(Engine::Debug::FormatTyped(TypeName(), "no hint overlay for this level"));
        return;
    }
    // PreviewingHint says the preview is open, HintPreview that a touch may close it. The second
    // follows only after the guard time.
    PreviewingHint = true;
    HintPreview = false;
    // A guard still waiting is stopped, so that it cannot allow closing before the new half second
    // is over.
    if (_OpenCall) _Executer->StopExecute(*_OpenCall);
    _OpenCall = _Executer->DelayExecute(OpenGuard,
                                        [this](const Utils::Executer::Parameters&) {
                                            _OpenCall.reset();
                                            // Touches are enabled only if the preview is still
                                            // open when the delay ends.
                                            if (PreviewingHint) HintPreview = true;
                                        },
                                        {});
    HidePlayScreen();
    HintController->ShowHint(false);
}

void PreviewHint::HidePlayScreen() {
    ScaleTo(gameObject(), 0.0f, Move);
    ScaleTo(LevelNumber, 0.0f, Move);
    ScaleTo(StatusBar, 0.0f, Move);
    ScaleTo(RestartButton, 0.0f, Move);
    ScaleTo(ExtrasRVAdButton, 0.0f, Move);
    ScaleTo(BackButton, 0.0f, Move);
    // These three may have scales other than 1, so each is noted before it is zeroed and
    // ShowPlayScreen puts the same value back. They vanish at once, without a tween.
    for (auto [bar, scale] : {std::pair{&TimerBar, &_TimerBarScale}, std::pair{&MovesBar, &_MovesBarScale},
                              std::pair{&MovesModeText, &_MovesModeTextScale}})
        if (*bar) {
            *scale = (*bar)->transform()->localScale();
            ScaleTo(*bar, 0.0f, 0.0f);
        }
    // The tray goes at once as well; its return value is the DeckScale taken at set-up.
    if (Deck) Deck->transform()->SetLocalScale(Engine::Vector3::Zero());
    ScaleTo(HeadingText, 1.0f, Move);
    ScaleTo(TapAnywhereText, 1.0f, Move);
    ScaleTo(CloseButton, 1.0f, Move);
}

void PreviewHint::FixedUpdate() {
    // A touch in any phase counts, so a tap that lasts a single frame is not missed between two
    // physics steps. The touch is one the selector has already seen go down while the preview
    // held it off, so it picks nothing once the preview is gone.
    if (HintPreview && Engine::Pointer::phase() != Engine::PointerPhase::None) HideLevelHint();
}

// The animated way to close, shared by the screen event and the touch test in FixedUpdate. It does
// nothing when no preview is open.
void PreviewHint::HideLevelHint() {
    ClosePreview(false);
}

void PreviewHint::ClosePreview(bool instant) {
    // Only an open preview has a play screen to bring back: after a level ended its buttons
    // stay hidden.
    if (!PreviewingHint) return;
    // Both flags fall before anything else happens, so a second close returns at the test above.
    PreviewingHint = HintPreview = false;
    // Closed within the guard time, the pending call is cancelled so it cannot run into a later
    // preview.
    if (_OpenCall) {
        _Executer->StopExecute(*_OpenCall);
        _OpenCall.reset();
    }
    if (!HintController) HintController = Engine::FindObjectOfType<Gameplay::HintController>();
    if (HintController) HintController->HideHint(instant);
    ShowPlayScreen(instant);
}

void PreviewHint::ShowPlayScreen(bool instant) {
    // A duration of zero makes ScaleTo set the scale directly. Set-up relies on this, as it
    // measures the widgets right after closing.
    const float move = instant ? 0.0f : Move;
    const float fast = instant ? 0.0f : Fast;
    if (DeckLeftButton) DeckLeftButton->transform()->SetLocalPosition(LeftButtonPosition);
    if (DeckRightButton) DeckRightButton->transform()->SetLocalPosition(RightButtonPosition);
    ScaleTo(gameObject(), 1.0f, move);
    ScaleTo(LevelNumber, 1.0f, move);
    ScaleTo(StatusBar, 1.0f, move);
    ScaleTo(RestartButton, 1.0f, move);
    ScaleTo(BackButton, 1.0f, move);
    for (auto [bar, scale] : {std::pair{&TimerBar, &_TimerBarScale}, std::pair{&MovesBar, &_MovesBarScale},
                              std::pair{&MovesModeText, &_MovesModeTextScale}})
        if (*bar) (*bar)->transform()->SetLocalScale(*scale);
    ScaleTo(HeadingText, 0.0f, fast);
    ScaleTo(TapAnywhereText, 0.0f, fast);
    ScaleTo(CloseButton, 0.0f, fast);
    if (Deck) Deck->transform()->SetLocalScale(DeckScale);
    // Relax keeps its extras button hidden, so it must not be brought back with the rest of the
    // row.
    if (LevelManager::Mode == Gameplay::Mode::Relax)
        ScaleTo(ExtrasRVAdButton, 0.0f, 0.0f);
    else
        ScaleTo(ExtrasRVAdButton, 1.0f, move);
}

void PreviewHint::ExtrasRewardGained() {
    if (!LevelManager) LevelManager = Gameplay::LevelManager::Current();
    const Gameplay::Mode mode = LevelManager::Mode;
    // Returns before the mission count and the events, so in Relax the reward changes nothing.
    if (mode == Gameplay::Mode::Relax) return;
    if (!LevelManager || !Engine::FindObjectOfType<Gameplay::Board>()) {
        Engine::Debug::LogWarning(Engine::Debug::FormatTyped(
            TypeName(), "extra time or moves were paid for with no level in play; nothing to add them to"));
        return;
    }
    const bool moves = mode == Gameplay::Mode::Moves;
    // One mission counts extra moves and another extra time, so the reward adds to the count only
    // when the current mission matches the mode.
    if (Save::PlayerData* data = Record())
        if (data->MissionID == (moves ? MovesMission : TimeMission)) data->MissionPowerups += 1;
    (moves ? MovesPowerUpConsumed : TimePowerUpConsumed).Raise(LevelManager->CurrentLevel);

    Engine::Ref<Engine::GameObject> icon = moves ? ExtraMovesIcon : ExtraTimeIcon;
    Engine::Ref<Engine::GameObject> bar =
        moves ? FindByName(MovesBar, "MovesBar") : FindByName(TimerBar, "TimerBar");
    // Both ends need a rectangle to measure; the flight is skipped if either one lacks it.
    if (!icon || !CanvasCentre(bar) || !CanvasCentre(icon)) {
        // Paid is paid: without an icon to fly, or a bar to fly to, the reward comes at once.
        Engine::Debug::LogWarning(
            Engine::Debug::FormatTyped(TypeName(), std::string("no ") + (!icon ? "extras icon" : "mode bar") +
                                                       " to fly to; the reward comes at once"));
        RaiseExtrasReward(mode);
        return;
    }
    StartCoroutine(ExtrasAnimation(icon, bar, mode));
}

// The mode is the one in force when the reward was paid, handed through the flight, so a later
// change of mode cannot swap the kind of reward. Relax raises nothing.
void PreviewHint::RaiseExtrasReward(Gameplay::Mode mode) {
    if (mode == Gameplay::Mode::Moves)
        RewardGainedMoves.Raise();
    else if (mode == Gameplay::Mode::Time)
        RewardGainedTime.Raise();
}

Engine::Routine PreviewHint::ExtrasAnimation(Engine::Ref<Engine::GameObject> icon,
                                             Engine::Ref<Engine::GameObject> bar, Gameplay::Mode mode) {
    // Counted from before the pause until the icon is home, so a set-up during any part of the
    // flight leaves the icons alone.
    ++_Flights;
    co_await Engine::WaitForSeconds(FlightPause);
    if (icon) ScaleTo(icon, 1.0f, Move);
    // The icon may be destroyed during any wait, so the reference is tested again on each pass.
    while (icon) {
        auto* rect = icon->GetComponent<Engine::RectTransform>();
        Engine::RectTransform* parent = rect != nullptr ? rect->parentRect() : nullptr;
        // The target is measured anew in each frame, so the icon follows a bar that moves, and the
        // flight ends early if the bar is gone.
        const std::optional<Engine::Vector2> target = CanvasCentre(bar);
        if (parent == nullptr || !target) break;
        const Engine::Vector2 at = rect->LocalToCanvas({0.0f, 0.0f});
        const Engine::Vector2 towards = *target - at;
        const float distance = towards.Magnitude();
        if (distance <= Arrived) break;
        const float step = FlightSpeed * Engine::Time::deltaTime();
        // At 0.02 seconds a frame the step is 50 units: from 200 away the icon covers a quarter of
        // the way, from 40 away it lands on the target. The arrival test above has ruled out
        // dividing by zero.
        const Engine::Vector2 next = step >= distance ? *target : at + towards * (step / distance);
        // The path is worked out in canvas units, but the position is set relative to the icon's
        // parent, so the point is converted first.
        const Engine::Vector2 local = parent->CanvasToLocal(next);
        Engine::Transform* t = icon->transform();
        t->SetLocalPosition({local.x, local.y, t->localPosition().z});
        co_await Engine::NextFrame();
    }
    if (icon) ScaleTo(icon, 0.0f, Move);
    // Raised however the loop ended, even if the icon or the bar disappeared on the way, so the
    // reward does not depend on the animation.
    RaiseExtrasReward(mode);
    // Home only once it has shrunk away, so it never shows back where it started.
    co_await Engine::WaitForSeconds(Move);
    --_Flights;
    // Only the last flight sends the icon home; an earlier one would pull it away from a flight
    // still under way.
    if (icon && _Flights == 0) icon->transform()->SetLocalPosition(HomeOf(icon));
}

} // namespace Varnet::Gameplay
