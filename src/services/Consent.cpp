/*
 * Runs the consent check as a chain of service callbacks, each step either starting the next or
 * ending in OpenGame. Awake asks for the consent information, LoadForm fetches a form, and
 * OnFormLoaded shows it only while the status is Required. A dismissed form leads back to
 * LoadForm, so the chain loops until the status changes or a step fails.
 */
#include "services/Consent.h"

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/resources/PlayerPrefs.h"
#include "save/PrefConsts.h"

#include <utility>

namespace Varnet::Services {

namespace {
constexpr const char* FullName = "Varnet::Services::Consent";

void LogError(const std::string& message) {
    Engine::Debug::LogError(Engine::Debug::FormatQualified(FullName, message));
}
} // namespace

bool Consent::ConsentObtained() {
    // Asks the service afresh on each call; any status but Obtained, Required included, gives
    // false.
    return Engine::ConsentService::Current().Status() == Engine::ConsentStatus::Obtained;
}

void Consent::Awake() {
    Engine::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = false;
    parameters.DebugSettings.Geography = Engine::DebugGeography::EEA;
    parameters.DebugSettings.TestDeviceHashedIds = {""};
    // The callbacks may come after this object is gone, so each one holds a Ref and tests it
    // first.
    Engine::Ref<Consent> self = this;
    Engine::ConsentService::Current().RequestConsentInfoUpdate(parameters, [self](const std::string& error) {
        if (self) self->OnConsentInfoUpdated(error);
    });
}

void Consent::OnConsentInfoUpdated(const std::string& error) {
    if (!error.empty()) {
        LogError("Consent information could not be updated: " + error);
        OpenGame();
        return;
    }
    if (Engine::ConsentService::Current().IsConsentFormAvailable())
        LoadForm();
    else
        OpenGame();
}

void Consent::LoadForm() {
    Engine::Ref<Consent> self = this;
    Engine::ConsentService::Current().LoadConsentForm(
        [self](std::shared_ptr<Engine::ConsentForm> form, const std::string& error) {
            if (self) self->OnFormLoaded(std::move(form), error);
        });
}

void Consent::OnFormLoaded(std::shared_ptr<Engine::ConsentForm> form, const std::string& error) {
    // A missing form counts as a failure even without an error text.
    if (!error.empty() || !form) {
        LogError("The consent form could not be loaded: " + (error.empty() ? std::string("no form") : error));
        OpenGame();
        return;
    }
    // Kept in a member so the form outlives this call while it is on screen.
    ConsentForm = std::move(form);
    // The way out of the loop: after the player's answer the form is loaded once more, and a
    // status other than Required opens the game instead of showing it.
    if (Engine::ConsentService::Current().Status() != Engine::ConsentStatus::Required) {
        OpenGame();
        return;
    }
    Engine::Ref<Consent> self = this;
    ConsentForm->Show([self](const std::string& dismissError) {
        if (self) self->OnFormDismissed(dismissError);
    });
}

void Consent::OnFormDismissed(const std::string& error) {
    if (!error.empty()) {
        LogError("The consent form failed: " + error);
        OpenGame();
        return;
    }
    // Stored before the next load, since that load may lead straight to OpenGame and the game
    // scene.
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::PERSONALIZED_AD_CONSENT, ConsentObtained() ? 1 : 0);
    // A fresh form, shown again only while consent is still required.
    LoadForm();
}

void Consent::OpenGame() {
    // Several paths end here; the flag lets only the first one request the scene.
    if (_GameRequested) return;
    _GameRequested = true;
    if (Engine::Runtime* runtime = Engine::Runtime::Current()) runtime->LoadScene(GameScene);
}

} // namespace Varnet::Services
