#pragma once

#include "platform/services/HouseAdCreative.h"
#include "platform/services/HouseAdLook.h"
#include "platform/services/LocalAdBehaviour.h"
#include "platform/services/RewardedAd.h"

#include <memory>
#include <string>

namespace Engine {

// The local network's rewarded video: a card with a countdown that pays when it runs out.
class LocalRewardedAd : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
public:
    LocalRewardedAd(HouseAdCreative creative, HouseAdLook look, LocalAdBehaviour behaviour,
                    std::string adUnitId);

    void Show(std::function<void(const AdReward&)> onUserEarnedReward) override;
    void Destroy() override { _Used = true; }
    bool CanShowAd() const override { return !_Used; }
    std::string GetResponseInfo() const override;

private:
    HouseAdCreative _Creative;
    HouseAdLook _Look;
    LocalAdBehaviour _Behaviour;
    std::string _AdUnitId;
    bool _Used = false;
};

} // namespace Engine
