/*
 * Takes a banner through load, show, hide and destroy, drawing through the presenter found for its
 * look. LoadAd answers later by setting _Loaded or raising a failure, Show needs _Loaded, and
 * Destroy ends both for good.
 */
#include "platform/services/LocalBannerView.h"

#include "platform/services/HouseAdPresenter.h"
#include "platform/services/LocalAdErrors.h"

namespace Engine {

namespace {
constexpr float UnitsPerDp = 3.0f; // on the 1080-wide reference canvas
} // namespace

LocalBannerView::LocalBannerView(AdSize size, HouseAdCreative creative, HouseAdLook look,
                                 LocalAdBehaviour::Load fill)
    : _Size(size), _Creative(std::move(creative)), _Look(std::move(look)), _Fill(fill) {}

void LocalBannerView::LoadAd(const AdRequest& /*request*/) {
    HouseAdPresenter* presenter = HouseAdPresenter::Find(_Look);
    if (presenter == nullptr || _Destroyed) return;
    // Held weakly, so the pending answer does not keep alive a banner the game has let go.
    std::weak_ptr<LocalBannerView> weak = weak_from_this();
    presenter->Later([weak] {
        auto self = weak.lock();
        // Destroy may have come between the request and this answer; neither event is raised then.
        if (!self || self->_Destroyed) return;
        if (self->_Fill == LocalAdBehaviour::Load::Fill) {
            self->_Loaded = true;
            self->OnBannerAdLoaded.Raise();
        } else {
            self->OnBannerAdLoadFailed.Raise(LocalAdErrors::For(self->_Fill));
        }
    });
}

float LocalBannerView::HeightUnits() const {
    // A 50 dp banner gives 50 * 3 = 150 canvas units.
    return static_cast<float>(_Size.HeightDp) * UnitsPerDp;
}

void LocalBannerView::Show() {
    if (!_Loaded || _Destroyed) return;
    if (HouseAdPresenter* presenter = HouseAdPresenter::Find(_Look)) {
        presenter->ShowBanner(_Creative, HeightUnits());
        _Shown = true;
    }
}

void LocalBannerView::Hide() {
    // A banner that is not shown leaves the presenter's strip alone.
    if (!_Shown) return;
    _Shown = false;
    if (HouseAdPresenter* presenter = HouseAdPresenter::Find(_Look)) presenter->HideBanner();
}

void LocalBannerView::Destroy() {
    Hide();
    _Destroyed = true;
    _Loaded = false;
}

float LocalBannerView::GetHeightInPixels() const {
    HouseAdPresenter* presenter = HouseAdPresenter::Find(_Look);
    // Without a presenter the scale is 1, so 150 units count as 150 pixels.
    return HeightUnits() * (presenter != nullptr ? presenter->CanvasScale() : 1.0f);
}

} // namespace Engine
