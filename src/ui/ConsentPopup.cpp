/*
 * Listens for consent requests while enabled, shows the card for each one and passes the pressed
 * button's answer to the callback that came with the request.
 */
#include "ui/ConsentPopup.h"

#include <utility>

namespace Varnet::UserInterface {

void ConsentPopup::OnEnable() {
    _Requested = Engine::LocalConsentService::FormRequested.Subscribe(
        [this](Engine::LocalConsentService::AnswerFunction answer) { Show(std::move(answer)); });
}

void ConsentPopup::OnDisable() {
    _Requested.Reset();
}

void ConsentPopup::Start() {
    if (YesButton) YesButton->onClick.AddListener([this] { Answer(true); });
    if (NoButton) NoButton->onClick.AddListener([this] { Answer(false); });
}

void ConsentPopup::Show(Engine::LocalConsentService::AnswerFunction answer) {
    _Answer = std::move(answer);
    ShowCard();
}

void ConsentPopup::Answer(bool personalised) {
    if (!_Answer) return;
    // Emptied before the call, so a second press does nothing and a request made from inside the
    // callback keeps its own answer function.
    auto answer = std::exchange(_Answer, nullptr);
    HideCard();
    answer(personalised);
}

} // namespace Varnet::UserInterface
