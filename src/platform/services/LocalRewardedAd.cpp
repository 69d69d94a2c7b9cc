/*
 * Plays one house advert through the presenter found for its look, turning the presenter's
 * callbacks into the advert's events and the reward. An advert can be spent once: a Show that
 * finds a presenter spends it whether it plays or fails, and so does Destroy.
 */
#include "platform/services/LocalRewardedAd.h"

#include "platform/services/HouseAdPresenter.h"
#include "platform/services/LocalAdErrors.h"

namespace Engine {

LocalRewardedAd::LocalRewardedAd(HouseAdCreative creative, HouseAdLook look, LocalAdBehaviour behaviour,
                                 std::string adUnitId)
    : _Creative(std::move(creative)), _Look(std::move(look)), _Behaviour(behaviour),
      _AdUnitId(std::move(adUnitId)) {}

std::string LocalRewardedAd::GetResponseInfo() const {
    return "local house video '" + _Creative.Title + "' for unit '" + _AdUnitId + "'";
}

void LocalRewardedAd::Show(std::function<void(const AdReward&)> onUserEarnedReward) {
    HouseAdPresenter* presenter = HouseAdPresenter::Find(_Look);
    // Nothing is raised and the advert is not spent here, so a later Show can still play it.
    if (presenter == nullptr) return;
    // Held by the pending answers, so they come even if the game has let the advert go.
    std::shared_ptr<LocalRewardedAd> self = shared_from_this();
    if (_Used || _Behaviour.RewardedFailsToShow) {
        // Chosen before _Used is set, or a first showing made to fail would report AlreadyUsed.
        const AdError error = _Used ? LocalAdErrors::AlreadyUsed() : LocalAdErrors::CannotShow();
        _Used = true;
        presenter->Later([self, error] { self->OnAdFullScreenContentFailed.Raise(error); });
        return;
    }
    _Used = true;
    HouseAdPresenter::Callbacks callbacks;
    callbacks.Opened = [self] { self->OnAdFullScreenContentOpened.Raise(); };
    callbacks.Earned = [onUserEarnedReward] {
        if (onUserEarnedReward) onUserEarnedReward(AdReward{"reward", 1.0});
    };
    callbacks.Closed = [self] { self->OnAdFullScreenContentClosed.Raise(); };
    presenter->PresentRewarded(_Creative, _Behaviour, std::move(callbacks));
}

} // namespace Engine
