#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Varnet::UserInterface {

// A popup card that a platform service asks the game to draw (the consent form, the review card):
// a dimmed backdrop and a white card that fades and scales in, and fades out again. The component
// sits on an always-active holder; Card (backdrop and panel) starts inactive. Real time, so the
// card appears over a paused level too.
class ServiceCard : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Card;
    Engine::Ref<Engine::CanvasGroup> Group;
    Engine::Ref<Engine::RectTransform> Panel;

    bool IsShown() const { return _Shown; }

    void Awake() override;
    void OnDestroy() override;

protected:
    void ShowCard();
    void HideCard();

private:
    bool _Shown = false;
    Engine::Tween _Fade, _Scale;
};

} // namespace Varnet::UserInterface
