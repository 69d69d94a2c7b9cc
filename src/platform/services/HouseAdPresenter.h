#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/services/HouseAdCreative.h"
#include "platform/services/HouseAdLook.h"
#include "platform/services/LocalAdBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace Engine {

// Draws the local ad network's house adverts with the engine's own widgets, on a canvas above
// every other: the banner strip at the top, and the full-screen interstitial and rewarded cards.
// It also carries the network's answers to a later frame. It lives in the scene it was made in
// and goes with it; the network makes a new one in the next scene.
class HouseAdPresenter : public Component {
public:
    static constexpr int SortingOrder = 1000;

    struct Callbacks {
        std::function<void()> Opened;
        std::function<void()> Earned; // rewarded only: watched to the end
        std::function<void()> Closed;
    };

    // The scene's presenter, made (with that look) when the scene has none; null without a scene.
    static HouseAdPresenter* Find(const HouseAdLook& look);

    // Runs the call on the next frame, from this component (so it is dropped with the scene).
    void Later(std::function<void()> call);

    // The banner strip, `height` canvas units tall, at the top of the screen.
    void ShowBanner(const HouseAdCreative& creative, float height);
    void HideBanner();
    bool IsBannerShown() const;
    float CanvasScale() const;

    // A full-screen card; its callbacks come on later frames, Closed exactly once at the end.
    void PresentInterstitial(const HouseAdCreative& creative, const LocalAdBehaviour& behaviour,
                             Callbacks callbacks);
    void PresentRewarded(const HouseAdCreative& creative, const LocalAdBehaviour& behaviour,
                         Callbacks callbacks);
    bool IsShowingFullScreen() const { return static_cast<bool>(_Card); }

    // The live parts of the card on screen (empty when none), for tests and scripts.
    Ref<Button> CloseControl() const { return _Close; }
    Ref<Text> CountdownText() const { return _Countdown; }

    void Awake() override;
    std::string TypeName() const override { return "HouseAdPresenter"; }

    HouseAdLook Look;

private:
    Routine Deliver(std::function<void()> call);
    Routine RunInterstitial(HouseAdCreative creative, LocalAdBehaviour behaviour, Callbacks callbacks);
    Routine RunRewarded(HouseAdCreative creative, LocalAdBehaviour behaviour, Callbacks callbacks);
    // Builds the full-screen card; the rewarded one has the countdown.
    void BuildCard(const HouseAdCreative& creative, bool rewarded);
    void CloseCard();
    void SetProgress(float fraction); // the rewarded countdown's bar, 0 to 1

    Ref<Canvas> _Canvas;
    Ref<GameObject> _Banner;
    Ref<GameObject> _Card;
    Ref<Button> _Close;
    Ref<Text> _CloseCaption;
    Ref<Text> _Countdown;
    Ref<Text> _Caption;
    Ref<Image> _Fill;
    bool _CloseRequested = false;
};

} // namespace Engine
