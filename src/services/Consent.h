#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/services/ConsentService.h"

#include <memory>
#include <string>

namespace Varnet::Services {

// The start-up scene's one job: ask the consent service whether the player must agree before
// adverts may be personalised, show the consent form while that is so, then open the game scene.
// The game scene opens only once the check is over (at once when no consent is needed), so the
// advertising controller, which reads the outcome on its first frame, always reads the answer
// the player has just given, and loading the game never takes the form away from under a finger.
// Whatever goes wrong is logged and the game opens all the same.
class Consent : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> DialogBox; // set by the scene; the form is drawn by the service
    std::shared_ptr<Engine::ConsentForm> ConsentForm;
    std::string GameScene = "Game";

    // The player agreed to personalised adverts (the advertising controller asks this).
    static bool ConsentObtained();

    void OnClickYes() {}
    void OnClickNo() {}

    void Awake() override;
    std::string TypeName() const override { return "Consent"; }

    bool GameRequested() const { return _GameRequested; }

private:
    void OnConsentInfoUpdated(const std::string& error);
    void LoadForm();
    void OnFormLoaded(std::shared_ptr<Engine::ConsentForm> form, const std::string& error);
    void OnFormDismissed(const std::string& error);
    void OpenGame();

    bool _GameRequested = false;
};

} // namespace Varnet::Services
