#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <utility>
#include <vector>

namespace Varnet::UserInterface {

// Keeps a screen's top row clear of the advert banner: while the banner shows, every child of
// this object anchored to the top edge moves down by the banner's height, and back when it goes.
// Children added later are moved too, from where they were laid out.
class BannerInset : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "BannerInset"; }

    // Moves the top row for a banner of `heightPixels` screen pixels (shown) or back (hidden).
    void BannerShown(bool shown, float heightPixels);
    float Offset() const { return _Offset; } // canvas units the top row sits lower now

private:
    void Apply();

    Engine::Subscription _BannerShown;
    float _Offset = 0.0f;
    // Each moved child with the height it was laid out at.
    std::vector<std::pair<Engine::Ref<Engine::RectTransform>, float>> _Laid;
};

} // namespace Varnet::UserInterface
