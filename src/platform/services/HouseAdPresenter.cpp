/*
 * Draws house adverts on a canvas of its own: a banner strip along the top edge and a full-screen
 * card. PresentInterstitial and PresentRewarded each start a coroutine that waits for the pointer
 * to lift, builds the card, reports Opened, runs its countdown, removes the card and reports
 * Closed; a rewarded card that was watched reports Earned before that. The close button only sets
 * _CloseRequested, which the coroutines poll. There is a single set of card members, so one
 * presentation should end before the next begins.
 */
#include "platform/services/HouseAdPresenter.h"

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

// Sizes on the 1080 x 1920 reference canvas (1 dp = 3 units), on the interface's 24-unit grid.
constexpr float Margin = 48.0f;
constexpr float TopRowY = -168.0f;  // below the top 5 % a notch may cover
constexpr float CloseSize = 144.0f; // 48 dp: the smallest touch target we allow
constexpr float CardWidth = 936.0f;
constexpr float ArtWidth = 840.0f;
constexpr float ArtHeight = 600.0f;

RectTransform* Child(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go->AddComponent<RectTransform>();
}

// Callers treat `at` as the offset from the anchor to the centre of the new rectangle, so they add
// half its size to the margin they want.
RectTransform* PointChild(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                          Vector2 at) {
    RectTransform* rt = Child(name, parent);
    rt->SetPointAnchor(anchor, size, at);
    return rt;
}

// `top` units below the parent's top edge, centred horizontally.
RectTransform* TopChild(const std::string& name, Transform* parent, float top, Vector2 size) {
    RectTransform* rt = Child(name, parent);
    rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->SetPivot({0.5f, 1.0f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0.0f, -top});
    return rt;
}

// An empty sprite path leaves a plain coloured rectangle, drawn as Simple because there is nothing
// to slice. Touches pass through by default; the full-screen background and the close button's
// face turn them on again.
Image* AddImage(RectTransform* rt, const std::string& sprite, Color color, bool sliced = true) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    if (!sprite.empty()) image->SetSprite(Resources::Load<Sprite>(sprite));
    image->SetType(sliced && !sprite.empty() ? Image::Type::Sliced : Image::Type::Simple);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

Text* AddText(RectTransform* rt, std::string text, float size, Color color, bool bold,
              TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(std::move(text));
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetBold(bold);
    t->SetAlignment(alignment);
    t->SetRaycastTarget(false);
    return t;
}

// The small "Ad" mark every advert carries, so a house advert never passes for the game.
void AddTag(Transform* parent, const HouseAdLook& look, Vector2 anchor, Vector2 at) {
    RectTransform* tag = PointChild("Ad Tag", parent, anchor, {120.0f, 64.0f}, at);
    // Ink on the quiet track colour: small print has to read at 4.5:1, which white on the accent
    // never does.
    AddImage(tag, look.TagSprite, look.Track);
    RectTransform* label = Child("Label", tag->transform());
    label->SetStretch(0, 0, 0, 0);
    AddText(label, "Ad", 34.0f, look.Ink, true);
}

// Covers touch and mouse alike, so the presenting routines can wait for either to be released.
bool PointerHeld() {
    return Input::touchCount() > 0 || Input::GetMouseButton(0);
}

} // namespace

// Null when no runtime is current, so callers have to check. The look is used only when the
// presenter is created; one that exists keeps its own.
HouseAdPresenter* HouseAdPresenter::Find(const HouseAdLook& look) {
    if (Runtime::Current() == nullptr) return nullptr;
    if (auto* existing = FindObjectOfType<HouseAdPresenter>(true)) return existing;
    GameObject* go = GameObject::Create("House Ads");
    auto* presenter = go->AddComponent<HouseAdPresenter>();
    presenter->Look = look;
    return presenter;
}

// Find sets Look only after AddComponent has returned, so nothing here may depend on it.
void HouseAdPresenter::Awake() {
    auto* canvas = gameObject()->AddComponent<Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    gameObject()->AddComponent<CanvasScaler>();
    _Canvas = canvas;
}

float HouseAdPresenter::CanvasScale() const {
    return _Canvas ? _Canvas->scaleFactor() : 1.0f;
}

void HouseAdPresenter::Later(std::function<void()> call) {
    StartCoroutine(Deliver(std::move(call)));
}

// The call is a parameter by value, so the coroutine keeps it alive over the wait. It must not be
// empty: calling an empty std::function throws.
Routine HouseAdPresenter::Deliver(std::function<void()> call) {
    co_await NextFrame{};
    call();
}

void HouseAdPresenter::ShowBanner(const HouseAdCreative& creative, float height) {
    // The old strip goes first, so calling this again replaces the banner instead of stacking a
    // second one.
    if (_Banner) Object::DestroyImmediate(_Banner.Get());
    RectTransform* strip = Child("House Banner", transform());
    strip->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    strip->SetPivot({0.5f, 1.0f});
    strip->SetSizeDelta({0.0f, height});
    strip->SetAnchoredPosition({0.0f, 0.0f});
    AddImage(strip, Look.BannerSprite, Look.Card);
    // The picture leaves 18 units free above and below: a height of 180 gives a thumb of 144.
    // Below a height of 84 it stays at 48.
    const float thumb = std::max(48.0f, height - 36.0f);
    RectTransform* art = PointChild("Art", strip->transform(), {0.0f, 0.5f}, {thumb * 1.4f, thumb},
                                    {Margin + thumb * 0.7f, 0.0f});
    if (!creative.ArtSprite.empty())
        AddImage(art, creative.ArtSprite, Color::White(), false)->SetPreserveAspect(true);
    const float textX = Margin + thumb * 1.4f + 32.0f;
    // Fits the text between picture and tag on the 1080-wide reference canvas. For a height of
    // 180, textX is 48 + 201.6 + 32 = 281.6 and the width 598.4. The 200 kept on the right hold
    // the margin of 48, the tag's 120 and a gap of 32.
    const float textWidth = 1080.0f - textX - 200.0f;
    AddText(PointChild("Title", strip->transform(), {0.0f, 0.5f}, {textWidth, 56.0f},
                       {textX + textWidth * 0.5f, 24.0f}),
            creative.Title, 42.0f, Look.Ink, true, TextAnchor::MiddleLeft);
    AddText(PointChild("Body", strip->transform(), {0.0f, 0.5f}, {textWidth, 44.0f},
                       {textX + textWidth * 0.5f, -28.0f}),
            creative.BannerLine, 34.0f, Look.Ink, false, TextAnchor::MiddleLeft);
    AddTag(strip->transform(), Look, {1.0f, 0.5f}, {-Margin - 60.0f, 0.0f});
    _Banner = strip->gameObject();
}

void HouseAdPresenter::HideBanner() {
    if (_Banner) Object::DestroyImmediate(_Banner.Get());
    _Banner = nullptr;
}

bool HouseAdPresenter::IsBannerShown() const {
    return static_cast<bool>(_Banner);
}

// Builds the parts both kinds of card share, then the countdown rows for a rewarded one. An
// interstitial returns before those, so _Countdown, _Fill and _Caption stay null and their users
// have to check.
void HouseAdPresenter::BuildCard(const HouseAdCreative& creative, bool rewarded) {
    CloseCard();
    // Cleared for each card, or a tap on the previous one would close this one too.
    _CloseRequested = false;
    RectTransform* root = Child(rewarded ? "House Rewarded" : "House Interstitial", transform());
    root->SetStretch(0, 0, 0, 0);
    // Opaque and catching every touch: an advert covers the game.
    AddImage(root, "", Look.Screen)->SetRaycastTarget(true);
    _Card = root->gameObject();

    AddTag(root->transform(), Look, {0.0f, 1.0f}, {Margin + 60.0f, TopRowY});

    RectTransform* close =
        PointChild("Close Button", root->transform(), {1.0f, 1.0f}, {CloseSize, CloseSize * 200.0f / 192.0f},
                   {-Margin - CloseSize * 0.5f, TopRowY});
    Image* face = AddImage(close, Look.RoundButtonSprite, Color::White(), false);
    face->SetRaycastTarget(true);
    AddImage(PointChild("Icon", close->transform(), {0.5f, 0.5f}, {64.0f, 64.0f}, {0.0f, 4.0f}),
             Look.CloseIcon, Look.Ink, false);
    auto* button = close->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(face);
    button->SetPressedScale(0.94f);
    Ref<HouseAdPresenter> self = this;
    button->onClick.AddListener([self] {
        // Only a flag: removing the card here would destroy the button while its own click is
        // being handled. The Ref is checked because the presenter may be gone by then.
        if (self) self->_CloseRequested = true;
    });
    _Close = button;
    // Takes the same corner as the close button, its right edge also 48 from the side. An
    // interstitial hides the button while this text counts; a rewarded card leaves it empty.
    _CloseCaption = AddText(PointChild("Close Caption", root->transform(), {1.0f, 1.0f}, {360.0f, 64.0f},
                                       {-Margin - 180.0f, TopRowY}),
                            "", 34.0f, Look.Ink, false, TextAnchor::MiddleRight);

    // The rewarded card's last row ends at 1148 + 56 = 1204, so 1260 leaves 56 below it, the same
    // as above the picture.
    const float height = rewarded ? 1260.0f : 1080.0f;
    RectTransform* card =
        PointChild("Card", root->transform(), {0.5f, 0.5f}, {CardWidth, height}, {0.0f, -48.0f});
    AddImage(card, Look.CardSprite, Look.Card);
    RectTransform* art = TopChild("Art", card->transform(), 56.0f, {ArtWidth, ArtHeight});
    if (!creative.ArtSprite.empty())
        AddImage(art, creative.ArtSprite, Color::White(), false)->SetPreserveAspect(true);
    AddText(TopChild("Title", card->transform(), 704.0f, {ArtWidth, 88.0f}), creative.Title, 64.0f, Look.Ink,
            true);
    Text* body = AddText(TopChild("Body", card->transform(), 808.0f, {ArtWidth - 48.0f, 160.0f}),
                         creative.Body, 44.0f, Look.Ink, false);
    body->SetWrapping(true);
    if (!rewarded) return;

    _Countdown = AddText(TopChild("Countdown", card->transform(), 992.0f, {ArtWidth, 64.0f}), "", 48.0f,
                         Look.AccentDark, true);
    RectTransform* track = TopChild("Track", card->transform(), 1080.0f, {720.0f, 40.0f});
    AddImage(track, Look.TrackSprite, Look.Track);
    // The fill grows from the left as a nine-slice, so its rounded ends stay round.
    RectTransform* fillRect = Child("Fill", track->transform());
    // Both anchors start at the left edge and the size delta is zero, so the fill has no width
    // until SetProgress moves the right anchor.
    fillRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect->SetPivot({0.0f, 0.5f});
    fillRect->SetSizeDelta({0.0f, 0.0f});
    fillRect->SetAnchoredPosition({0.0f, 0.0f});
    _Fill = AddImage(fillRect, Look.FillSprite, Look.Accent);
    _Caption = AddText(TopChild("Caption", card->transform(), 1148.0f, {ArtWidth, 56.0f}),
                       "Watch to the end for your reward", 34.0f, Look.Ink, false);
}

void HouseAdPresenter::SetProgress(float fraction) {
    // There is no fill on an interstitial or after CloseCard, and the call then does nothing.
    if (!_Fill) return;
    auto* rect = _Fill->gameObject()->GetComponent<RectTransform>();
    // The right anchor is a share of the track's width: 0.25 makes the fill 180 of 720 units wide.
    rect->SetAnchorMax({std::clamp(fraction, 0.0f, 1.0f), 1.0f});
}

// The references are cleared along with the card, because the coroutines and SetProgress test them
// to see what is still there. Calling it with no card up is fine.
void HouseAdPresenter::CloseCard() {
    if (_Card) Object::DestroyImmediate(_Card.Get());
    _Card = nullptr;
    _Close = nullptr;
    _CloseCaption = nullptr;
    _Countdown = nullptr;
    _Caption = nullptr;
    _Fill = nullptr;
}

void HouseAdPresenter::PresentInterstitial(const HouseAdCreative& creative, const LocalAdBehaviour& behaviour,
                                           Callbacks callbacks) {
    StartCoroutine(RunInterstitial(creative, behaviour, std::move(callbacks)));
}

void HouseAdPresenter::PresentRewarded(const HouseAdCreative& creative, const LocalAdBehaviour& behaviour,
                                       Callbacks callbacks) {
    StartCoroutine(RunRewarded(creative, behaviour, std::move(callbacks)));
}

// Creative, behaviour and callbacks are taken by value: the coroutine outlives the Present call,
// and references to the caller's objects could dangle after the first wait.
Routine HouseAdPresenter::RunInterstitial(HouseAdCreative creative, LocalAdBehaviour behaviour,
                                          Callbacks callbacks) {
    // Puts off even the first callback, so Opened does not arrive inside the Present call.
    co_await NextFrame{};
    // A finger still down belongs to the game: the card waits for it to lift.
    if (PointerHeld()) co_await WaitWhile(PointerHeld);
    BuildCard(creative, false);
    if (callbacks.Opened) callbacks.Opened();
    if (behaviour.Instant) {
        co_await NextFrame{};
    } else {
        // The close control comes after a few seconds; until then the corner counts them down.
        _Close->gameObject()->SetActive(false);
        float left = std::max(0.0f, behaviour.CloseControlDelay);
        while (left > 0.0f) {
            if (_CloseCaption)
                _CloseCaption->SetText("Close in " + std::to_string(static_cast<int>(std::ceil(left))));
            co_await NextFrame{};
            // Unscaled time, so the countdown still runs when the game has set its time scale to
            // zero.
            left -= Time::unscaledDeltaTime();
        }
        if (_CloseCaption) _CloseCaption->SetText("");
        if (_Close) _Close->gameObject()->SetActive(true);
        // Also ends when the card was destroyed from elsewhere; otherwise Closed would not be
        // reported.
        co_await WaitUntil([this] { return _CloseRequested || !_Card; });
    }
    // The card is gone and its members cleared before Closed runs, so that callback may already
    // ask for the next advert.
    CloseCard();
    if (callbacks.Closed) callbacks.Closed();
}

Routine HouseAdPresenter::RunRewarded(HouseAdCreative creative, LocalAdBehaviour behaviour,
                                      Callbacks callbacks) {
    co_await NextFrame{};
    if (PointerHeld()) co_await WaitWhile(PointerHeld);
    BuildCard(creative, true);
    if (callbacks.Opened) callbacks.Opened();
    bool paid = false;
    // An instant advert pays after one frame, without a countdown or a thank-you.
    if (behaviour.Instant) {
        co_await NextFrame{};
        paid = true;
    } else {
        // Closing before the countdown ends is allowed at any time; it forfeits the reward.
        const float total = std::max(0.0f, behaviour.RewardedSeconds);
        float left = total;
        while (left > 0.0f && !_CloseRequested && _Card) {
            if (_Countdown)
                _Countdown->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(left))));
            // The elapsed share: with 5 seconds in total and 2 left, the bar stands at 0.6.
            SetProgress(total > 0.0f ? 1.0f - left / total : 1.0f);
            co_await NextFrame{};
            left -= Time::unscaledDeltaTime();
        }
        // A close request in the very frame the countdown runs out still forfeits the reward. A
        // total of zero skips the loop and pays at once.
        paid = left <= 0.0f && !_CloseRequested && _Card;
    }
    if (paid) {
        if (callbacks.Earned) callbacks.Earned();
        // The card is tested again because the Earned callback may have removed it.
        if (!behaviour.Instant && _Card) {
            if (_Countdown) _Countdown->SetText("Reward earned");
            SetProgress(1.0f);
            if (_Caption) _Caption->SetText("Thanks for watching");
            // Real time, so a paused game does not hold the card up. The close button is not
            // polled during this wait.
            co_await WaitForSecondsRealtime(behaviour.RewardedThanksSeconds);
        }
    }
    CloseCard();
    if (callbacks.Closed) callbacks.Closed();
}

} // namespace Engine
