/*
 * Listens for failed saves and shows the first one as a banner that fades in, waits and fades out
 * in a coroutine. Awake also looks for failures that came before it subscribed, and both routes
 * end in Show, which lets one through.
 */
#include "ui/SaveProblemNotice.h"

#include "platform/core/GameObject.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "save/Local.h"

namespace Varnet::UserInterface {

namespace {
constexpr float FadeTime = 0.25f;
} // namespace

std::string SaveProblemNotice::NoticeText(const std::string& reason) {
    return "progress cannot be saved: " + (reason.empty() ? std::string("unknown error") : reason);
}

void SaveProblemNotice::Awake() {
    // Subscribed for the whole life of the object, not only while the banner is shown.
    _SaveFailed = Save::Local::SaveFailed.Subscribe([this](const std::string& reason) { Show(reason); });
    // The save component's first save runs while the scene is built, before this one exists.
    if (Save::Local::FailedSaves() > 0) Show(Save::Local::LastFailure());
}

void SaveProblemNotice::OnDestroy() {
    _SaveFailed.Reset();
    _Fade.Kill();
}

void SaveProblemNotice::Show(const std::string& reason) {
    // Nothing here lowers the flag again, so a later failure neither restarts the fade nor
    // replaces the text.
    if (_Shown) return;
    _Shown = true;
    if (Message) Message->SetText(NoticeText(reason));
    if (Banner) Banner->SetActive(true);
    StartCoroutine(ShowForAWhile());
}

Engine::Routine SaveProblemNotice::ShowForAWhile() {
    Engine::CanvasGroup* group = Group.Get();
    auto fade = [this, group](float to) {
        // The previous fade must stop first, or two tweens would write the same alpha.
        _Fade.Kill();
        if (group == nullptr) return;
        _Fade = Engine::Tweens::To([group] { return group->alpha(); },
                                   [group](float a) { group->SetAlpha(a); }, to, FadeTime)
                    .SetTarget(group)
                    .SetUpdate(true);
    };
    if (group != nullptr) group->SetAlpha(0.0f);
    fade(1.0f);
    // Counted from the start of the fade-in: by default the fade-out begins at 8 s and the banner
    // goes off at 8.25 s.
    co_await Engine::WaitForSecondsRealtime(ShowSeconds);
    fade(0.0f);
    co_await Engine::WaitForSecondsRealtime(FadeTime);
    if (Banner) Banner->SetActive(false);
}

} // namespace Varnet::UserInterface
