#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

namespace Varnet::UserInterface {

// Keeps a screen's top row clear of the advert banner: while the banner shows, every child of
// this object that it would cover moves down by the banner's height, and back when it goes. The
// top row is every child anchored to the top edge, and whatever else was laid out reaching into
// the banner's strip (the level caption, which the mode display places over the board). A child
// its owner lays out again (a new level) is moved from its new place.
class BannerInset : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    std::string TypeName() const override { return "BannerInset"; }

    // Moves the top row for a banner of `heightPixels` screen pixels (shown) or back (hidden).
    void BannerShown(bool shown, float heightPixels);
    float Offset() const { return _Offset; } // canvas units the top row sits lower now

private:
    struct Laid {
        Engine::Ref<Engine::RectTransform> Rect;
        float LaidY = 0.0f;    // where its owner put it
        float AppliedY = 0.0f; // where this component left it
    };
    void Apply();

    Engine::Subscription _BannerShown;
    float _Offset = 0.0f;
    float _BannerPixels = 0.0f;
    std::vector<Laid> _Laid;
};

} // namespace Varnet::UserInterface
