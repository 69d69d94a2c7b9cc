#include "platform/services/LocalInterstitialAd.h"

#include "platform/services/HouseAdPresenter.h"
#include "platform/services/LocalAdErrors.h"

namespace Engine {

LocalInterstitialAd::LocalInterstitialAd(HouseAdCreative creative, HouseAdLook look,
                                         LocalAdBehaviour behaviour, std::string adUnitId)
    : _Creative(std::move(creative)), _Look(std::move(look)), _Behaviour(behaviour),
      _AdUnitId(std::move(adUnitId)) {}

std::string LocalInterstitialAd::GetResponseInfo() const {
    return "local house advert '" + _Creative.Title + "' for unit '" + _AdUnitId + "'";
}

void LocalInterstitialAd::Show() {
    HouseAdPresenter* presenter = HouseAdPresenter::Find(_Look);
    if (presenter == nullptr) return;
    // Held by the pending answers, so they come even if the game has let the advert go.
    std::shared_ptr<LocalInterstitialAd> self = shared_from_this();
    // Shown or failing, the answer comes on a later frame; a used advert cannot be shown again.
    if (_Used || _Behaviour.InterstitialFailsToShow) {
        const AdError error = _Used ? LocalAdErrors::AlreadyUsed() : LocalAdErrors::CannotShow();
        _Used = true;
        presenter->Later([self, error] { self->OnAdFullScreenContentFailed.Raise(error); });
        return;
    }
    _Used = true;
    HouseAdPresenter::Callbacks callbacks;
    callbacks.Opened = [self] { self->OnAdFullScreenContentOpened.Raise(); };
    callbacks.Closed = [self] { self->OnAdFullScreenContentClosed.Raise(); };
    presenter->PresentInterstitial(_Creative, _Behaviour, std::move(callbacks));
}

} // namespace Engine
