#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/services/LocalConsentService.h"
#include "platform/ui/Button.h"
#include "ui/ServiceCard.h"

#include <string>

namespace Varnet::UserInterface {

// The consent form of the local consent service, drawn in the game's look: a short question about
// personalised adverts with "Yes, personalise" and "No, thanks". The answer goes back to the
// service once, and the card closes.
class ConsentPopup : public ServiceCard {
public:
    Engine::Ref<Engine::Button> YesButton;
    Engine::Ref<Engine::Button> NoButton;

    static constexpr const char* Title = "Adverts that fit you?";
    static constexpr const char* Body =
        "Prismory is free thanks to adverts. May our advert partners use what they learn on this phone "
        "to show you ones that suit you? Either way you get the same number of adverts.";
    static constexpr const char* YesLabel = "Yes, personalise";
    static constexpr const char* NoLabel = "No, thanks";

    void Show(Engine::LocalConsentService::AnswerFunction answer);
    void Answer(bool personalised);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    std::string TypeName() const override { return "ConsentPopup"; }

private:
    Engine::LocalConsentService::AnswerFunction _Answer;
    Engine::Subscription _Requested;
};

} // namespace Varnet::UserInterface
