/*
 * Builds tweens that each drive one widget property: after a null check, Tweens::To gets a getter,
 * a setter, the end value and the duration, and SetTarget binds the result to the widget. The
 * closures outlive the call and the widget may be destroyed before the tween ends, so they hold a
 * Ref and test it on every use; with the widget gone, getters give a default value and setters do
 * nothing. TypeText differs in that it tweens a progress number of its own and derives the string
 * from it.
 */
#include "platform/ui/UiTweens.h"

#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <memory>

namespace Engine {

namespace {
// Guards each factory: on a null target it logs the method name given in `what` and returns false,
// and the caller then returns an empty Tween before making a Ref or any closure.
bool Present(const void* target, const char* what) {
    if (target != nullptr) return true;
    Debug::LogWarning(std::string("UiTweens: ") + what + " got no widget: no tween made");
    return false;
}
} // namespace

Tween UiTweens::ColorTo(Graphic* graphic, Color endValue, float duration) {
    if (!Present(graphic, "ColorTo")) return {};
    Ref<Graphic> g(graphic);
    return Tweens::To([g] { return g ? g->color() : Color(); },
                      [g](Color c) {
                          if (g) g->SetColor(c);
                      },
                      endValue, duration)
        .SetTarget(graphic);
}

Tween UiTweens::Fade(Graphic* graphic, float endAlpha, float duration) {
    if (!Present(graphic, "Fade")) return {};
    Ref<Graphic> g(graphic);
    return Tweens::To([g] { return g ? g->color().a : 0.0f; },
                      [g](float a) {
                          if (g) g->SetAlpha(a);
                      },
                      endAlpha, duration)
        .SetTarget(graphic);
}

Tween UiTweens::Fade(CanvasGroup* group, float endAlpha, float duration) {
    if (!Present(group, "Fade")) return {};
    Ref<CanvasGroup> g(group);
    return Tweens::To([g] { return g ? g->alpha() : 0.0f; },
                      [g](float a) {
                          if (g) g->SetAlpha(a);
                      },
                      endAlpha, duration)
        .SetTarget(group);
}

Tween UiTweens::AnchorPos(RectTransform* rect, Vector2 endValue, float duration) {
    if (!Present(rect, "AnchorPos")) return {};
    Ref<RectTransform> r(rect);
    return Tweens::To([r] { return r ? r->anchoredPosition() : Vector2(); },
                      [r](Vector2 p) {
                          if (r) r->SetAnchoredPosition(p);
                      },
                      endValue, duration)
        .SetTarget(rect);
}

Tween UiTweens::AnchorPosX(RectTransform* rect, float endValue, float duration) {
    if (!Present(rect, "AnchorPosX")) return {};
    Ref<RectTransform> r(rect);
    // Tweens x alone through its own setter. A tween of the whole Vector2 would also write an
    // interpolated y on each step, over whatever else moves the rect vertically.
    return Tweens::To([r] { return r ? r->anchoredPosition().x : 0.0f; },
                      [r](float x) {
                          if (r) r->SetAnchoredPositionX(x);
                      },
                      endValue, duration)
        .SetTarget(rect);
}

Tween UiTweens::AnchorPosY(RectTransform* rect, float endValue, float duration) {
    if (!Present(rect, "AnchorPosY")) return {};
    Ref<RectTransform> r(rect);
    return Tweens::To([r] { return r ? r->anchoredPosition().y : 0.0f; },
                      [r](float y) {
                          if (r) r->SetAnchoredPositionY(y);
                      },
                      endValue, duration)
        .SetTarget(rect);
}

Tween UiTweens::SizeDelta(RectTransform* rect, Vector2 endValue, float duration) {
    if (!Present(rect, "SizeDelta")) return {};
    Ref<RectTransform> r(rect);
    return Tweens::To([r] { return r ? r->sizeDelta() : Vector2(); },
                      [r](Vector2 s) {
                          if (r) r->SetSizeDelta(s);
                      },
                      endValue, duration)
        .SetTarget(rect);
}

Tween UiTweens::FillAmount(Image* image, float endValue, float duration) {
    if (!Present(image, "FillAmount")) return {};
    Ref<Image> i(image);
    return Tweens::To([i] { return i ? i->fillAmount() : 0.0f; },
                      [i](float f) {
                          if (i) i->SetFillAmount(f);
                      },
                      endValue, duration)
        .SetTarget(image);
}

Tween UiTweens::TypeText(Text* text, std::string endText, float duration) {
    if (!Present(text, "TypeText")) return {};
    Ref<Text> t(text);
    // Must be counted before the next line moves endText away. The length leaves out the rich-text
    // tags and stays fixed for the whole tween.
    int length = RichText::VisibleLength(endText);
    // Shared ownership keeps the string alive for as long as the setter exists, and copies of the
    // closure share one string instead of duplicating it.
    auto full = std::make_shared<const std::string>(std::move(endText));
    // The tween moves the eased progress from 0 to 1; the text shown follows from it.
    auto progress = std::make_shared<float>(0.0f);
    // The getter reads the shared progress and not the widget, so the start value is 0 whatever
    // the text held before.
    return Tweens::To([progress] { return *progress; },
                      [t, full, length, progress](float p) {
                          *progress = p;
                          // The prefix is cut from the full string each time, so no step depends
                          // on the one before. With 10 visible characters, p = 0.25 gives 2.5,
                          // which rounds to 2, and p = 0.75 gives 7.5, which rounds to 8.
                          if (t)
                              t->SetText(RichText::VisiblePrefix(*full, RichText::VisibleCountAt(length, p)));
                      },
                      1.0f, duration)
        .SetTarget(text);
}

} // namespace Engine
