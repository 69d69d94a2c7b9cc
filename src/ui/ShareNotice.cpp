/*
 * Turns each result the share service publishes into banner text, then runs one coroutine that
 * fades the banner in, holds it and fades it out. The subscription lasts from OnEnable to
 * OnDisable, and OnDestroy kills the fade. Show ends an earlier run before starting its own.
 */
#include "ui/ShareNotice.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace Varnet::UserInterface {

namespace {
constexpr float FadeTime = 0.25f;
} // namespace

std::string ShareNotice::NoticeText(const Engine::LocalShareService::Result& result) {
    const std::string picture = result.ImagePath.empty() ? "The picture could not be saved" : "Picture saved";
    const std::string message =
        result.MessageCopied ? "message copied, paste it anywhere" : "no clipboard here, message not copied";
    return picture + " \xC2\xB7 " + message;
}

void ShareNotice::Awake() {
    if (Banner) Banner->SetActive(false);
}

void ShareNotice::OnEnable() {
    _Shared = Engine::LocalShareService::Shared.Subscribe(
        [this](const Engine::LocalShareService::Result& result) { Show(result); });
}

void ShareNotice::OnDisable() {
    _Shared.Reset();
}

void ShareNotice::OnDestroy() {
    _Fade.Kill();
}

void ShareNotice::Show(const Engine::LocalShareService::Result& result) {
    if (Message) Message->SetText(NoticeText(result));
    if (Banner && !Banner->activeSelf()) {
        // Only a hidden banner starts transparent; an active one keeps its present alpha.
        if (Group) Group->SetAlpha(0.0f);
        Banner->SetActive(true);
    }
    // An earlier run left going would deactivate the banner in the middle of this showing.
    StopAllCoroutines();
    StartCoroutine(ShowForAWhile());
}

Engine::Routine ShareNotice::ShowForAWhile() {
    Engine::CanvasGroup* group = Group.Get();
    auto fade = [this, group](float to) {
        _Fade.Kill();
        if (group != nullptr) _Fade = Engine::UiTweens::Fade(group, to, FadeTime).SetUpdate(true);
    };
    // From where it stands: a banner already showing stays, one fading away comes back.
    fade(1.0f);
    // The fade-in runs inside this wait: with ShowSeconds at 3.5 the banner is gone after about
    // 3.75 seconds.
    co_await Engine::WaitForSecondsRealtime(ShowSeconds);
    fade(0.0f);
    co_await Engine::WaitForSecondsRealtime(FadeTime);
    if (Banner) Banner->SetActive(false);
}

} // namespace Varnet::UserInterface
