#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/services/LocalShareService.h"
#include "platform/tweens/Tween.h"

#include <string>

namespace Engine {
class CanvasGroup;
class Text;
} // namespace Engine

namespace Varnet::UserInterface {

// What the local share sheet did, said in a short banner that never takes a touch and fades by
// itself: where the picture went and whether the message is on the clipboard. A new share while
// it shows replaces the text and starts the time again.
class ShareNotice : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Banner;
    Engine::Ref<Engine::Text> Message;
    Engine::Ref<Engine::CanvasGroup> Group;
    float ShowSeconds = 3.5f;

    static std::string NoticeText(const Engine::LocalShareService::Result& result);

    void Show(const Engine::LocalShareService::Result& result);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "ShareNotice"; }

private:
    Engine::Routine ShowForAWhile();

    Engine::Tween _Fade;
    Engine::Subscription _Shared;
};

} // namespace Varnet::UserInterface
