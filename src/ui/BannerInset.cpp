#include "ui/BannerInset.h"

#include "gameplay/level/ScreenEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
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
    _BannerPixels = shown && usable ? heightPixels : 0.0f;
    _Offset = _BannerPixels / scale;
    Apply();
    // The board and its caption make room too (they are laid out in screen pixels).
    if (Gameplay::ScreenEvents::TopInset != _BannerPixels) {
        Gameplay::ScreenEvents::TopInset = _BannerPixels;
        Gameplay::ScreenEvents::TopInsetChanged.Raise();
    }
}

// Owners lay their widgets out in their own Update or event handlers; this runs after them.
void BannerInset::LateUpdate() {
    Apply();
}

void BannerInset::Apply() {
    Engine::Transform* own = transform();
    const float screenTop = static_cast<float>(Engine::Screen::height());
    float scale = 1.0f;
    if (auto* canvas = GetComponentInParent<Engine::Canvas>()) scale = canvas->rootCanvas()->scaleFactor();
    for (int i = 0; i < own->childCount(); ++i) {
        auto* rect = own->GetChild(i)->gameObject()->GetComponent<Engine::RectTransform>();
        if (rect == nullptr) continue;
        const float y = rect->anchoredPosition().y;
        auto it = std::find_if(_Laid.begin(), _Laid.end(), [rect](const Laid& l) { return l.Rect == rect; });
        if (it == _Laid.end()) {
            _Laid.push_back({rect, y, y});
            it = std::prev(_Laid.end());
        } else if (y != it->AppliedY) {
            it->LaidY = y; // laid out again by its owner
        }
        const bool topAnchored = rect->anchorMin().y == 1.0f && rect->anchorMax().y == 1.0f;
        // Where its top edge would be without the banner, in screen pixels from the top.
        const float laidTop = screenTop - (rect->screenRect().yMax() + (it->LaidY - y) * scale);
        const bool covered = _BannerPixels > 0.0f && laidTop < _BannerPixels;
        const float target = topAnchored || covered ? it->LaidY - _Offset : it->LaidY;
        if (target != y) rect->SetAnchoredPositionY(target);
        it->AppliedY = target;
    }
}

} // namespace Varnet::UserInterface
