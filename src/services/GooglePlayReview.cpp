/*
 * Prepares a store review request at start and launches it after a level that passes the
 * conditions. Start runs RequestFlow, which keeps the service's answer in PlayReviewInfo and sets
 * ReviewFlowReady. Completed levels and the player's consent both lead to AskForReview, which
 * checks that flag, the saved preferences and the level frequency before starting LaunchFlow. Both
 * routines wait by polling an answer object that the service callback fills in.
 */
#include "services/GooglePlayReview.h"

#include "gameplay/level/LevelManager.h"
#include "platform/core/Debug.h"
#include "platform/resources/PlayerPrefs.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"

#include <functional>
#include <memory>

namespace Varnet::Services {

namespace {
constexpr const char* FullName = "Varnet::Services::GooglePlayReview";
} // namespace

void GooglePlayReview::Log(const std::string& message) {
    if (Utils::Persistent::GameData()->Testing)
        Engine::Debug::Log(Engine::Debug::FormatQualified(FullName, message));
}

bool GooglePlayReview::FrequencyAllows(int levelID, int rateUsFrequency) {
    // Tested first, because a modulo by zero is undefined.
    if (rateUsFrequency == 0) return false;
    // 1 and -1 pass every level; taken apart, since the smallest int modulo -1 traps.
    if (rateUsFrequency == 1 || rateUsFrequency == -1) return true;
    // With a frequency of 3, levels 3 and 6 pass and level 4 leaves 1 and fails. A negative
    // frequency picks the same levels as its positive value.
    return levelID % rateUsFrequency == 0;
}

void GooglePlayReview::OnEnable() {
    _LevelComplete = Gameplay::LevelManager::LevelComplete.Subscribe([this](int id) { AskForReview(id); });
    // Consent given for a level retries the same checks with that level's ID, so the frequency
    // rule applies here too.
    _ReviewConsentGranted = ReviewConsentGranted.Subscribe([this](int id) { AskForReview(id); });
}

void GooglePlayReview::OnDisable() {
    _LevelComplete.Reset();
    _ReviewConsentGranted.Reset();
}

void GooglePlayReview::Start() {
    // The flag is stored in the preferences and would otherwise carry over from the previous
    // launch.
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::HAS_ASKED_FOR_REVIEW_THIS_SESSION, 0);
    StartCoroutine(RequestFlow());
}

Engine::Routine GooglePlayReview::RequestFlow() {
    Log("requestFlowOperation called");
    struct Answer {
        bool done = false;
        std::optional<Engine::ReviewInfo> info;
        Engine::ReviewErrorCode error = Engine::ReviewErrorCode::NoError;
    };
    // Shared with the callback, which may outlive this routine when the component goes first.
    auto answer = std::make_shared<Answer>();
    Engine::ReviewService::Current().RequestReviewFlow(
        [answer](std::optional<Engine::ReviewInfo> info, Engine::ReviewErrorCode error) {
            answer->done = true;
            answer->info = info;
            answer->error = error;
        });
    // Named, not a temporary of the co_await: the compiler destroys such captures twice.
    std::function<bool()> answered = [answer] { return answer->done; };
    co_await Engine::WaitUntil(answered);
    // An answer with no error but no info is a failure too; ReviewFlowReady then stays false and
    // AskForReview returns at its first test.
    if (answer->error != Engine::ReviewErrorCode::NoError || !answer->info) {
        Log(std::string("Review flow error: ") + Engine::ReviewErrorCodeName(answer->error));
        co_return;
    }
    PlayReviewInfo = answer->info;
    ReviewFlowReady = true;
    Log("Review flow ready");
}

void GooglePlayReview::AskForReview(int levelID) {
    if (!ReviewFlowReady) return;
    // The defaults matter: a missing session count reads as 0 and a missing agreement as 0, so
    // both refuse the prompt.
    if (Engine::PlayerPrefs::GetInt(Save::PrefConsts::SESSION, 0) < 2) return;
    if (Engine::PlayerPrefs::GetInt(Save::PrefConsts::PLAYER_AGREED_TO_REVIEW, 0) != 1) return;
    if (Engine::PlayerPrefs::GetInt(Save::PrefConsts::HAS_ASKED_FOR_REVIEW_THIS_SESSION, 0) != 0) return;
    if (!FrequencyAllows(levelID, Utils::Persistent::GameData()->RateUsFrequency)) return;
    Log("Asking for review");
    // Raised before the launch routine starts, so listeners can react before the prompt is
    // requested.
    ReviewAppFlowLaunched.Raise(true);
    StartCoroutine(LaunchFlow());
    // The prepared request is spent now, not when the flow ends, so a second completion during the
    // prompt cannot launch it again.
    ReviewFlowReady = false;
}

Engine::Routine GooglePlayReview::LaunchFlow() {
    Log("launchFlowOperation called");
    if (!PlayReviewInfo) co_return;
    struct Answer {
        bool done = false;
        Engine::ReviewErrorCode error = Engine::ReviewErrorCode::NoError;
    };
    // Shared ownership and the named predicate below serve the same purpose as in RequestFlow.
    auto answer = std::make_shared<Answer>();
    Engine::ReviewService::Current().LaunchReviewFlow(*PlayReviewInfo,
                                                      [answer](Engine::ReviewErrorCode error) {
                                                          answer->done = true;
                                                          answer->error = error;
                                                      });
    std::function<bool()> answered = [answer] { return answer->done; };
    co_await Engine::WaitUntil(answered);
    // Dropped on success and failure alike; a further launch would need a new request.
    PlayReviewInfo.reset();
    if (answer->error != Engine::ReviewErrorCode::NoError) {
        Log(std::string("Review launch error: ") + Engine::ReviewErrorCodeName(answer->error));
        co_return;
    }
    // Reached only after a launch without error, so a failed one leaves the flag at 0.
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::HAS_ASKED_FOR_REVIEW_THIS_SESSION, 1);
    co_await Engine::NextFrame{};
}

} // namespace Varnet::Services
