#include "ui/BannerInset.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "services/ads/AdMobController.h"

#include <algorithm>
#include <cmath>

namespace Varnet::UserInterface {

void BannerInset::OnEnable() {
    _BannerShown = Services::AdMobController::BannerShown.Subscribe(
        [this](bool shown, float height) { BannerShown(shown, height); });
}

void BannerInset::OnDisable() {
    _BannerShown.Reset();
}

void BannerInset::BannerShown(bool shown, float heightPixels) {
    float scale = 1.0f;
    if (auto* canvas = GetComponentInParent<Engine::Canvas>()) scale = canvas->rootCanvas()->scaleFactor();
    // A height that is no number, or none, leaves the row where it was laid out.
    const bool usable = std::isfinite(heightPixels) && heightPixels > 0.0f && scale > 0.0f;
    _Offset = shown && usable ? heightPixels / scale : 0.0f;
    Apply();
}

void BannerInset::Apply() {
    Engine::Transform* own = transform();
    for (int i = 0; i < own->childCount(); ++i) {
        auto* rect = own->GetChild(i)->gameObject()->GetComponent<Engine::RectTransform>();
        if (rect == nullptr || rect->anchorMin().y != 1.0f || rect->anchorMax().y != 1.0f) continue;
        auto it =
            std::find_if(_Laid.begin(), _Laid.end(), [rect](const auto& laid) { return laid.first == rect; });
        if (it == _Laid.end()) {
            _Laid.emplace_back(rect, rect->anchoredPosition().y);
            it = std::prev(_Laid.end());
        }
        rect->SetAnchoredPositionY(it->second - _Offset);
    }
}

} // namespace Varnet::UserInterface
