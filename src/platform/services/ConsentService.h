#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Whether the player must be asked before adverts may be personalised, and what they answered.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained, Refused };
enum class DebugGeography { Disabled, EEA, NotEEA };

const char* ConsentStatusName(ConsentStatus status);

struct ConsentDebugSettings {
    DebugGeography Geography = DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    ConsentDebugSettings DebugSettings;
};

// A consent form ready to be shown; the callback follows its dismissal (empty error: none).
class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    virtual void Show(std::function<void(const std::string& error)> dismissed) = 0;
};

// The consent service of the ad network: refreshes what it knows of the player's consent, tells
// whether a form is available and loads one. Every callback arrives on the main thread: on a later
// frame, except an update that needs nobody asked (no consent required here), which may answer
// inside the call so the game opens at once. A production build puts the vendor's consent SDK
// behind the same calls.
class ConsentService {
public:
    using UpdateCallback = std::function<void(const std::string& error)>;
    using FormCallback = std::function<void(std::shared_ptr<ConsentForm> form, const std::string& error)>;

    virtual ~ConsentService() = default;

    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          UpdateCallback done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void LoadConsentForm(FormCallback loaded) = 0;
    virtual ConsentStatus Status() const = 0;

    // Never null: a local service that needs no consent, until one is set.
    static ConsentService& Current();
    // Null goes back to a fresh local service.
    static void Set(std::shared_ptr<ConsentService> service);
};

} // namespace Engine
