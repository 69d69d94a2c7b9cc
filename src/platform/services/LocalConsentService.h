#pragma once

#include "platform/core/Event.h"
#include "platform/services/ConsentService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

// The consent service of this machine. Whether consent is required is set from outside (the
// command line: not required unless asked for); the player's answer is kept in consent.json in
// the data folder, so a player who answered is not asked again. The form itself is drawn by the
// game: showing it raises FormRequested with the function that takes the answer, and without
// anyone to draw it the form reports an error instead.
class LocalConsentService : public ConsentService, public std::enable_shared_from_this<LocalConsentService> {
public:
    // The answer function takes true for personalised adverts, false for none.
    using AnswerFunction = std::function<void(bool personalised)>;
    static inline Event<AnswerFunction> FormRequested;

    // An empty path means "consent.json" in the data folder at the time of each call. With a path,
    // the temporary files an interrupted write left beside it are removed at once.
    explicit LocalConsentService(bool required = false, std::string path = {});

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, UpdateCallback done) override;
    bool IsConsentFormAvailable() const override;
    void LoadConsentForm(FormCallback loaded) override;
    ConsentStatus Status() const override { return _Status; }

    // The answer a shown form takes; stored at once.
    void Answer(bool personalised);
    // The next update fails with this error (tests of the error path); empty: no failure.
    void FailNextUpdate(std::string error) { _UpdateError = std::move(error); }
    std::string Path() const;

private:
    std::optional<bool> StoredAnswer() const;

    bool _Required;
    std::string _Path;
    std::string _UpdateError;
    ConsentStatus _Status = ConsentStatus::Unknown;
};

} // namespace Engine
