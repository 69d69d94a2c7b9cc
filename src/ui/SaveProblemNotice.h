#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/tweens/Tween.h"

#include <string>

namespace Engine {
class CanvasGroup;
class Text;
} // namespace Engine

namespace Varnet::UserInterface {

// A quiet banner that tells the player, once per run, that progress is not being saved. It never
// takes a touch and goes away by itself; the game keeps trying to save on every later save, so
// play goes on as if nothing happened. The component sits on an always-active holder; the banner
// below it starts inactive.
class SaveProblemNotice : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Banner;
    Engine::Ref<Engine::Text> Message;
    Engine::Ref<Engine::CanvasGroup> Group;
    // Long enough to read two lines at a calm pace.
    float ShowSeconds = 8.0f;

    // "progress cannot be saved: <reason>"
    static std::string NoticeText(const std::string& reason);

    // Shows the banner unless it was shown before in this run.
    void Show(const std::string& reason);
    bool WasShown() const { return _Shown; }

    void Awake() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "SaveProblemNotice"; }

private:
    Engine::Routine ShowForAWhile();

    bool _Shown = false;
    Engine::Tween _Fade;
    Engine::Subscription _SaveFailed;
};

} // namespace Varnet::UserInterface
