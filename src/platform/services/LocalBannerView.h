/*
 * Declares a banner whose content and load outcome are fixed at construction, while three flags
 * record how far it has come. It must be owned by a shared_ptr: LoadAd answers through a weak
 * pointer to itself, which would otherwise be empty.
 */
#pragma once

#include "platform/services/AdSize.h"
#include "platform/services/BannerView.h"
#include "platform/services/HouseAdCreative.h"
#include "platform/services/HouseAdLook.h"
#include "platform/services/LocalAdBehaviour.h"

#include <memory>

namespace Engine {

// The local network's banner: a house-advert strip drawn by HouseAdPresenter. A loaded banner
// stays hidden until Show.
class LocalBannerView : public BannerView, public std::enable_shared_from_this<LocalBannerView> {
public:
    LocalBannerView(AdSize size, HouseAdCreative creative, HouseAdLook look, LocalAdBehaviour::Load fill);

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    float GetHeightInPixels() const override;

    bool IsLoaded() const { return _Loaded; }
    bool IsShown() const { return _Shown; }

private:
    float HeightUnits() const;

    AdSize _Size;
    HouseAdCreative _Creative;
    HouseAdLook _Look;
    LocalAdBehaviour::Load _Fill;
    // Set by a load that fills, cleared by Destroy.
    bool _Loaded = false;
    bool _Shown = false;
    // Once set it stays set, and later loads and shows do nothing.
    bool _Destroyed = false;
};

} // namespace Engine
