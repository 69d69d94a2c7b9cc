#include "ui/ReviewCard.h"

#include "platform/services/LocalReviewService.h"
#include "platform/services/UrlOpener.h"
#include "services/StoreLinks.h"

#include <utility>

namespace Varnet::UserInterface {

void ReviewCard::OnEnable() {
    _Requested = Engine::LocalReviewService::CardRequested.Subscribe(
        [this](std::function<void()> closed) { Show(std::move(closed)); });
}

void ReviewCard::OnDisable() {
    _Requested.Reset();
    // A card that goes with its scene still ends the flow, so nobody waits for it forever.
    if (_Closed) std::exchange(_Closed, nullptr)();
}

void ReviewCard::Start() {
    if (RateButton) RateButton->onClick.AddListener([this] { Rate(); });
    if (LaterButton) LaterButton->onClick.AddListener([this] { Later(); });
}

void ReviewCard::Show(std::function<void()> closed) {
    // A second request while one is open ends the first.
    if (_Closed) std::exchange(_Closed, nullptr)();
    _Closed = std::move(closed);
    ShowCard();
}

void ReviewCard::Rate() {
    if (!_Closed) return;
    Engine::UrlOpener::Open(Services::StoreLinks::Android);
    Close();
}

void ReviewCard::Later() {
    if (!_Closed) return;
    Close();
}

void ReviewCard::Close() {
    HideCard();
    if (_Closed) std::exchange(_Closed, nullptr)();
}

} // namespace Varnet::UserInterface
