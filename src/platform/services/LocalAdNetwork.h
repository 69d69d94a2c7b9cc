#pragma once

#include "platform/services/AdNetwork.h"
#include "platform/services/HouseAdCreative.h"
#include "platform/services/HouseAdLook.h"
#include "platform/services/LocalAdBehaviour.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

// Our own ad network: it serves the game's house adverts, drawn by HouseAdPresenter, and answers
// every call on a later frame on the main thread, as a vendor's SDK does. What it answers is
// settable (Behaviour), read when each load or show is asked, so every path of the game's
// advertising can be reached: fill, no fill, load errors, a failed show, a video closed early.
class LocalAdNetwork : public AdNetwork {
public:
    explicit LocalAdNetwork(LocalAdBehaviour behaviour = {});

    LocalAdBehaviour Behaviour;
    HouseAdLook Look;
    // Served in turn; with none, cards carry only their "Ad" mark.
    std::vector<HouseAdCreative> Creatives;

    void SetRaiseAdEventsOnMainThread(bool on) override { _MainThreadEvents = on; }
    void SetSameAppKeyEnabled(bool on) override { _SameAppKey = on; }
    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          InterstitialLoaded onLoaded) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                      RewardedLoaded onLoaded) override;

    bool RaisesEventsOnMainThread() const { return _MainThreadEvents; }
    bool SameAppKeyEnabled() const { return _SameAppKey; }
    bool IsInitialized() const { return _Initialized; }
    // Loads asked for so far, by kind, and the keywords of the last request.
    int BannerLoads() const { return _BannerLoads; }
    int InterstitialLoads() const { return _InterstitialLoads; }
    int RewardedLoads() const { return _RewardedLoads; }
    const std::vector<std::string>& LastKeywords() const { return _LastKeywords; }

private:
    HouseAdCreative NextCreative();

    std::size_t _NextCreative = 0;
    bool _MainThreadEvents = false;
    bool _SameAppKey = false;
    bool _Initialized = false;
    int _BannerLoads = 0;
    int _InterstitialLoads = 0;
    int _RewardedLoads = 0;
    std::vector<std::string> _LastKeywords;
};

} // namespace Engine
