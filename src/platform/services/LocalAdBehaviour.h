#pragma once

#include "platform/services/AdsMode.h"

namespace Engine {

// How the local ad network answers, every path settable: a load fills, finds no advert or
// fails; a loaded advert presents itself or fails to; cards stay for their seconds or one frame.
struct LocalAdBehaviour {
    enum class Load { Fill, NoFill, Error };

    Load Banner = Load::Fill;
    Load Interstitial = Load::Fill;
    Load Rewarded = Load::Fill;
    bool InterstitialFailsToShow = false;
    bool RewardedFailsToShow = false;
    // Every card shows for one frame and a rewarded video pays at once.
    bool Instant = false;
    // Seconds before an interstitial's close control appears.
    float CloseControlDelay = 3.0f;
    // Seconds of a rewarded video; it pays when they have run out.
    float RewardedSeconds = 6.0f;
    // Seconds the paid card stays before it closes itself.
    float RewardedThanksSeconds = 0.8f;

    static LocalAdBehaviour For(AdsMode mode) {
        LocalAdBehaviour b;
        switch (mode) {
        case AdsMode::Instant:
            b.Instant = true;
            break;
        case AdsMode::NoFill:
            b.Banner = b.Interstitial = b.Rewarded = Load::NoFill;
            break;
        case AdsMode::Error:
            b.Banner = b.Interstitial = b.Rewarded = Load::Error;
            break;
        case AdsMode::Off:
        case AdsMode::Normal:
            break;
        }
        return b;
    }
};

} // namespace Engine
