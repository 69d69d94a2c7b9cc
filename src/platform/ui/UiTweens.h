#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/tweens/Tween.h"

#include <string>

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;

// Tweens of widgets, made with Tweens::To and bound to the widget (SetTarget), so a tween whose
// widget is destroyed ends quietly. A null widget makes no tween (one warning; empty handle).
// Like every tween, each captures its start value on its first update.
class UiTweens {
public:
    // Colour, or alpha only, of an image, a text or any graphic.
    static Tween ColorTo(Graphic* graphic, Color endValue, float duration);
    static Tween Fade(Graphic* graphic, float endAlpha, float duration);
    static Tween Fade(CanvasGroup* group, float endAlpha, float duration);
    static Tween AnchorPos(RectTransform* rect, Vector2 endValue, float duration);
    static Tween AnchorPosX(RectTransform* rect, float endValue, float duration);
    static Tween AnchorPosY(RectTransform* rect, float endValue, float duration);
    static Tween SizeDelta(RectTransform* rect, Vector2 endValue, float duration);
    static Tween FillAmount(Image* image, float endValue, float duration);
    // Types endText letter by letter: round-half-to-even(tag-free length × eased progress)
    // characters show; rich-text tags count for nothing, are copied whole, and those still open
    // are closed. The text starts empty on the tween's first update.
    static Tween TypeText(Text* text, std::string endText, float duration);
};

} // namespace Engine
