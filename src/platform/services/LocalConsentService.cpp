/*
 * Works out whether the player must be asked for consent, hands out the form and keeps the answer
 * in a small JSON file. RequestConsentInfoUpdate sets the status from the requirement and the
 * stored answer. A form from LoadConsentForm raises FormRequested when shown, and the function
 * passed with it leads back to Answer, which updates the status and writes the file. Callbacks are
 * posted, except when an update finds that consent is not required.
 */
#include "platform/services/LocalConsentService.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/LogText.h"
#include "platform/resources/Files.h"
#include "platform/services/ServiceCallbacks.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Engine {

namespace {
constexpr const char* FileName = "consent.json";

class LocalForm : public ConsentForm {
public:
    explicit LocalForm(std::weak_ptr<LocalConsentService> service) : _Service(std::move(service)) {}

    void Show(std::function<void(const std::string& error)> dismissed) override {
        // With no subscriber nobody could call the answer function, and the caller would wait for
        // dismissed without end.
        if (!LocalConsentService::FormRequested.HasSubscribers()) {
            ServiceCallbacks::Post([dismissed] {
                if (dismissed) dismissed("no consent form can be drawn here");
            });
            return;
        }
        // The closure copies the weak pointer instead of using this, so the form may be released
        // before the player answers.
        std::weak_ptr<LocalConsentService> service = _Service;
        // On the heap because the answer function can be copied; all its copies then see the same
        // flag.
        auto answered = std::make_shared<bool>(false);
        LocalConsentService::FormRequested.Raise([service, dismissed, answered](bool personalised) {
            // A form is answered once; a second tap on its way out changes nothing.
            if (*answered) return;
            *answered = true;
            // Runs before the dismissal is posted, so the new status is in place when dismissed is
            // called. If the service is gone, nothing is stored but dismissed still comes.
            if (auto s = service.lock()) s->Answer(personalised);
            ServiceCallbacks::Post([dismissed] {
                if (dismissed) dismissed("");
            });
        });
    }

private:
    std::weak_ptr<LocalConsentService> _Service;
};
} // namespace

LocalConsentService::LocalConsentService(bool required, std::string path)
    : _Required(required), _Path(std::move(path)) {
    if (!_Path.empty()) Files::RemoveStaleTemporaries(_Path);
}

std::string LocalConsentService::Path() const {
    return _Path.empty() ? Application::PersistentDataPath() + "/" + FileName : _Path;
}

std::optional<bool> LocalConsentService::StoredAnswer() const {
    const std::string path = Path();
    // A missing file means the player has not answered yet, so it is not logged as an error.
    if (!Files::Exists(path)) return std::nullopt;
    std::string bytes;
    std::string reason;
    if (Files::ReadAll(path, bytes, &reason)) {
        // The last argument turns exceptions off: broken text gives a discarded value, which fails
        // the is_object test below.
        const nlohmann::json root = nlohmann::json::parse(bytes, nullptr, false);
        if (root.is_object() && root.contains("personalised") && root["personalised"].is_boolean())
            return root["personalised"].get<bool>();
        reason = "not a stored answer";
    }
    // Asking again is the safe way out: nothing personalised is shown without an answer.
    Debug::LogError("Consent: '" + LogText::Excerpt(path, 1024) + "' cannot be used (" + reason +
                    "); the player will be asked again");
    return std::nullopt;
}

void LocalConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters&, UpdateCallback done) {
    std::string error;
    // The swap takes the planned error and clears it, so it fails one update only. That update
    // leaves _Status as it was.
    error.swap(_UpdateError);
    if (error.empty()) {
        if (!_Required) {
            _Status = ConsentStatus::NotRequired;
        } else if (std::optional<bool> answer = StoredAnswer()) {
            _Status = *answer ? ConsentStatus::Obtained : ConsentStatus::Refused;
        } else {
            _Status = ConsentStatus::Required;
        }
    }
    // Nothing to ask: the answer is known, and the game should not wait a frame for it.
    if (error.empty() && _Status == ConsentStatus::NotRequired) {
        if (done) done(error);
        return;
    }
    ServiceCallbacks::Post([done = std::move(done), error] {
        if (done) done(error);
    });
}

bool LocalConsentService::IsConsentFormAvailable() const {
    return _Required;
}

void LocalConsentService::LoadConsentForm(FormCallback loaded) {
    std::shared_ptr<ConsentForm> form;
    // The callback gets either a form and an empty error, or a null form and a reason.
    std::string error;
    if (_Required)
        form = std::make_shared<LocalForm>(weak_from_this());
    else
        error = "no consent form is needed here";
    ServiceCallbacks::Post([loaded = std::move(loaded), form, error] {
        if (loaded) loaded(form, error);
    });
}

void LocalConsentService::Answer(bool personalised) {
    // Set before the write, so the answer holds for this run even if the file cannot be written.
    _Status = personalised ? ConsentStatus::Obtained : ConsentStatus::Refused;
    nlohmann::json root;
    root["personalised"] = personalised;
    // WriteAtomic logs its own failure; the player is then simply asked again next launch.
    Files::WriteAtomic(Path(), root.dump(2) + "\n");
}

} // namespace Engine
