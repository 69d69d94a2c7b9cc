/*
 * Registers default settings with the remote configuration service, starts one fetch and hands the
 * outcome to OnFetch listeners as a single snapshot. Control enters through Start or the
 * ServicesDependenciesFixed signal, both leading to OnServicesDependenciesFixed, and resumes in
 * FetchComplete when the service answers. The flags _Fetching and _Initialized keep that path to
 * one run per component. The getters hold no values themselves: they pair a key with a kind and
 * ask the service through Bool, Long or Text.
 */
#include "services/RemoteConfigController.h"

#include "platform/core/Debug.h"
#include "save/Game.h"
#include "save/Persistent.h"

namespace Varnet::Services {

namespace {
// Defaults and the getters share these constants, so a key renamed here changes in both places at
// once. The text must match the name the service uses for the value.
constexpr const char* BackButtonKey = "interstitial_back_button_placement";
constexpr const char* ResetButtonKey = "interstitial_reset_button_placement";
constexpr const char* TimeLockKey = "time_mode_level_lock_criteria";
constexpr const char* MovesLockKey = "moves_mode_level_lock_criteria";
constexpr const char* ChallengeTimerKey = "challenge_timer_value";
constexpr const char* ExtraTimeKey = "extra_time";
constexpr const char* ExtraMovesKey = "extra_moves";
constexpr const char* Star3Key = "percentage_3_star";
constexpr const char* Star2Key = "percentage_2_star";
constexpr const char* Star1Key = "percentage_1_star";
constexpr const char* MovesMultiplierKey = "moves_multiplier";
constexpr const char* Star3MovesKey = "percentage_3_star_moves";
constexpr const char* Star2MovesKey = "percentage_2_star_moves";
constexpr const char* Star1MovesKey = "percentage_1_star_moves";
constexpr const char* FirstIACDKey = "first_session_interstitial_ad_cooldown";
constexpr const char* ConfettiKey = "enable_confetti";
constexpr const char* RewardTextKey = "enable_reward_text";
constexpr const char* BokehKey = "enable_bokeh_effect";
constexpr const char* LevelFailKey = "enable_level_fail_interstitial";
constexpr const char* LevelsPackKey = "levels_pack";
// No default is registered for these three: until a fetch brings them they read false, 0, 0.
constexpr const char* LevelSelectionKey = "interstitial_level_selection_placement";
constexpr const char* IACDKey = "interstitial_ad_cooldown";
constexpr const char* RateUsKey = "rate_us_frequency";

// An unreadable value gets its own word, so the log tells it apart from a real false or 0.
std::string Show(const std::optional<bool>& v) {
    return v ? (*v ? "True" : "False") : "(unreadable)";
}
std::string Show(const std::optional<std::int64_t>& v) {
    return v ? std::to_string(*v) : "(unreadable)";
}
} // namespace

// Null until OnServicesDependenciesFixed has run, so callers must check. A non-null result does
// not mean the fetch has finished; Initialized() tells that.
RemoteConfigController* RemoteConfigController::Instance() {
    return _Instance->Get();
}

// The kind of each default must suit the getter that reads the key: true or false for Bool, a
// whole number for Long, a string for Text. That is why the multiplier is "2.5" in quotes:
// MovesMultiplier reads it as text.
std::map<std::string, nlohmann::json> RemoteConfigController::Defaults(const std::string& levelsPack) {
    return {{BackButtonKey, false},
            {ResetButtonKey, true},
            {TimeLockKey, 4},
            {MovesLockKey, 10},
            {ChallengeTimerKey, 4},
            {ExtraTimeKey, 60},
            {ExtraMovesKey, 20},
            {Star3Key, 40},
            {Star2Key, 20},
            {Star1Key, 0},
            {MovesMultiplierKey, "2.5"},
            {Star3MovesKey, 40},
            {Star2MovesKey, 20},
            {Star1MovesKey, 0},
            {FirstIACDKey, 9999},
            {ConfettiKey, true},
            {RewardTextKey, true},
            {BokehKey, true},
            {LevelFailKey, true},
            {LevelsPackKey, levelsPack}};
}

void RemoteConfigController::OnEnable() {
    _DependenciesFixed = ServicesDependenciesFixed.Subscribe([this] { OnServicesDependenciesFixed(); });
}

void RemoteConfigController::Start() {
    // If the signal arrives as well, the guard in OnServicesDependenciesFixed makes the second
    // call return at once.
    if (StartsOnItsOwn) OnServicesDependenciesFixed();
}

// Only the signal is dropped here. A fetch already under way is not cancelled, and its answer
// still reaches FetchComplete while the component exists.
void RemoteConfigController::OnDisable() {
    _DependenciesFixed.Reset();
}

void RemoteConfigController::OnServicesDependenciesFixed() {
    // One fetch per launch of the component: a second signal while one runs, or after, is not
    // a second chance to change the settings.
    if (_Fetching || _Initialized) return;
    Log("Initializing!");
    _Instance = Engine::Ref<RemoteConfigController>(this);
    Save::Game* game = Utils::Persistent::Game();
    // Copied at this moment: a pack changed in the save later does not alter the registered
    // default. Without a Game the default is "A".
    const std::string pack = game != nullptr ? game->Data.LevelsPack : std::string("A");
    auto service = Engine::RemoteConfigService::Current();
    // Must come before the fetch, since these are the values the getters fall back on when the
    // fetch brings nothing.
    service->SetDefaults(Defaults(pack));
    // Set before the request, so that an answer delivered inside the call finds it true and clears
    // it; set afterwards, it would stay true with no fetch running.
    _Fetching = true;
    service->FetchAndActivate([self = Engine::Ref<RemoteConfigController>(this)](auto status) {
        // The scene may be gone by the time the answer comes.
        if (self) self->FetchComplete(status);
    });
}

// Runs to the end for every outcome. The task status and the service's own fetch status only
// choose what is logged; neither stops the values from being announced.
void RemoteConfigController::FetchComplete(Engine::RemoteConfigService::TaskStatus status) {
    using Status = Engine::RemoteConfigService::TaskStatus;
    using Info = Engine::RemoteConfigInfo;
    _Fetching = false;
    if (status == Status::Cancelled)
        Log("Fetch canceled.");
    else if (status == Status::Faulted)
        Log("Fetch encountered an error.");
    else
        Log("Fetch completed successfully!");

    const Info info = Engine::RemoteConfigService::Current()->Info();
    switch (info.LastFetchStatus) {
    case Info::Status::Success:
        Log("Remote data loaded and ready (last fetch time " + info.FetchTime.ToString() + ").");
        break;
    case Info::Status::Failure:
        if (info.LastFetchFailureReason == Info::FailureReason::Throttled) {
            Log("Fetch throttled until " + info.ThrottledEndTime.ToString());
        } else {
            Log("Fetch failed for unknown reason");
            // The reason is ours to know even when the log is quiet: a broken document is a fault.
            if (!info.LastError.empty())
                Engine::Debug::LogWarning(Engine::Debug::FormatQualified(
                    FullName, "remote configuration not used: " + info.LastError));
        }
        break;
    case Info::Status::Pending:
    case Info::Status::NoFetchYet:
        Log("Latest Fetch call still pending.");
        break;
    }

    // Set before the event is raised: listeners see Initialized() as true, and a dependency signal
    // raised from a listener cannot start a second fetch, which _Fetching, already cleared, would
    // no longer prevent.
    _Initialized = true;
    // Read once: a value of the wrong kind is reported once, and everyone sees the same values.
    const Gameplay::RemoteValues values = ReadAll();
    // The snapshot is a local passed by reference, so a listener that needs it after its handler
    // returns must keep a copy.
    OnFetch.Raise(values);

    Log("BackButtonPlacement: " + Show(values.BackButtonPlacement));
    Log("LevelSelectionPlacement: " + Show(values.LevelSelectionPlacement));
    Log("ResetButtonPlacement: " + Show(values.ResetButtonPlacement));
    Log("GetFirstIACD: " + Show(values.FirstIACD));
    Log("IACD: " + Show(values.IACD));
    Log("RateUsFrequency: " + Show(values.RateUsFrequency));
    Log("LevelsPack: " + values.LevelsPack.value_or("(unreadable)"));
}

// One service lookup per field. An unreadable key leaves its own field empty and the others
// unaffected. A new setting needs a line here too, or OnFetch listeners will not receive it.
Gameplay::RemoteValues RemoteConfigController::ReadAll() const {
    Gameplay::RemoteValues v;
    v.BackButtonPlacement = BackButtonPlacement();
    v.LevelSelectionPlacement = LevelSelectionPlacement();
    v.ResetButtonPlacement = ResetButtonPlacement();
    v.FirstIACD = FirstIACD();
    v.IACD = IACD();
    v.TimeModeLevelLockCriteria = TimeModeLevelLockCriteria();
    v.MovesModeLevelLockCriteria = MovesModeLevelLockCriteria();
    v.ChallengeTimerValue = ChallengeTimerValue();
    v.ExtraMoves = ExtraMoves();
    v.ExtraTime = ExtraTime();
    v.Percentage3Star = Percentage3Star();
    v.Percentage2Star = Percentage2Star();
    v.Percentage1Star = Percentage1Star();
    v.MovesMultiplier = MovesMultiplier();
    v.Percentage3Star_Moves = Percentage3Star_Moves();
    v.Percentage2Star_Moves = Percentage2Star_Moves();
    v.Percentage1Star_Moves = Percentage1Star_Moves();
    v.RateUsFrequency = RateUsFrequency();
    v.ConfettiEnabled = ConfettiEnabled();
    v.RewardTextEnabled = RewardTextEnabled();
    v.BackgroundEffectEnabled = BackgroundEffectEnabled();
    v.LevelFailInterstitialEnabled = LevelFailInterstitialEnabled();
    v.LevelsPack = LevelsPack();
    return v;
}

// Speaks only while the Testing setting is on, checked anew for each message. The warnings in
// Bool, Long and Text bypass this and appear regardless.
void RemoteConfigController::Log(const std::string& message) const {
    if (Utils::Persistent::GameData()->Testing)
        Engine::Debug::Log(Engine::Debug::FormatQualified(FullName, message));
}

// Returns empty, not false, when the value cannot be read as a bool, leaving the fallback to the
// caller. The warning is repeated on every such read.
std::optional<bool> RemoteConfigController::Bool(const char* key) const {
    Engine::RemoteConfigValue value = Engine::RemoteConfigService::Current()->GetValue(key);
    std::optional<bool> read = value.AsBool();
    if (!read)
        Engine::Debug::LogWarning(Engine::Debug::FormatQualified(
            FullName, std::string("\"") + key + "\" is not true or false: " + value.Describe()));
    return read;
}

// Checks the kind, not the range: a negative or very large number is passed on as it came.
std::optional<std::int64_t> RemoteConfigController::Long(const char* key) const {
    Engine::RemoteConfigValue value = Engine::RemoteConfigService::Current()->GetValue(key);
    std::optional<std::int64_t> read = value.AsLong();
    if (!read)
        Engine::Debug::LogWarning(Engine::Debug::FormatQualified(
            FullName, std::string("\"") + key + "\" is not a whole number: " + value.Describe()));
    return read;
}

// The content is not checked, so "2.5" comes back as those three characters and parsing is left to
// the reader.
std::optional<std::string> RemoteConfigController::Text(const char* key) const {
    Engine::RemoteConfigValue value = Engine::RemoteConfigService::Current()->GetValue(key);
    std::optional<std::string> read = value.AsString();
    if (!read)
        Engine::Debug::LogWarning(Engine::Debug::FormatQualified(
            FullName, std::string("\"") + key + "\" is not text: " + value.Describe()));
    return read;
}

std::optional<bool> RemoteConfigController::BackButtonPlacement() const {
    return Bool(BackButtonKey);
}
// With no default behind it, false may mean switched off or simply not delivered yet.
std::optional<bool> RemoteConfigController::LevelSelectionPlacement() const {
    return Bool(LevelSelectionKey);
}
std::optional<bool> RemoteConfigController::ResetButtonPlacement() const {
    return Bool(ResetButtonKey);
}
std::optional<bool> RemoteConfigController::ConfettiEnabled() const {
    return Bool(ConfettiKey);
}
std::optional<bool> RemoteConfigController::RewardTextEnabled() const {
    return Bool(RewardTextKey);
}
std::optional<bool> RemoteConfigController::BackgroundEffectEnabled() const {
    return Bool(BokehKey);
}
std::optional<bool> RemoteConfigController::LevelFailInterstitialEnabled() const {
    return Bool(LevelFailKey);
}
// Has a registered default of 9999, so unlike IACD it does not read 0 before a fetch.
std::optional<std::int64_t> RemoteConfigController::FirstIACD() const {
    return Long(FirstIACDKey);
}
std::optional<std::int64_t> RemoteConfigController::IACD() const {
    return Long(IACDKey);
}
// As with IACD, 0 can mean that no fetch has brought the key, so treat it with care as a divisor
// or interval.
std::optional<std::int64_t> RemoteConfigController::RateUsFrequency() const {
    return Long(RateUsKey);
}
std::optional<std::int64_t> RemoteConfigController::ExtraMoves() const {
    return Long(ExtraMovesKey);
}
std::optional<std::int64_t> RemoteConfigController::ExtraTime() const {
    return Long(ExtraTimeKey);
}
std::optional<std::int64_t> RemoteConfigController::TimeModeLevelLockCriteria() const {
    return Long(TimeLockKey);
}
std::optional<std::int64_t> RemoteConfigController::MovesModeLevelLockCriteria() const {
    return Long(MovesLockKey);
}
std::optional<std::int64_t> RemoteConfigController::ChallengeTimerValue() const {
    return Long(ChallengeTimerKey);
}
std::optional<std::int64_t> RemoteConfigController::Percentage3Star() const {
    return Long(Star3Key);
}
std::optional<std::int64_t> RemoteConfigController::Percentage2Star() const {
    return Long(Star2Key);
}
std::optional<std::int64_t> RemoteConfigController::Percentage1Star() const {
    return Long(Star1Key);
}
// The _Moves trio has keys of its own, so it can be tuned apart from the three above, though both
// sets default to 40, 20 and 0.
std::optional<std::int64_t> RemoteConfigController::Percentage3Star_Moves() const {
    return Long(Star3MovesKey);
}
std::optional<std::int64_t> RemoteConfigController::Percentage2Star_Moves() const {
    return Long(Star2MovesKey);
}
std::optional<std::int64_t> RemoteConfigController::Percentage1Star_Moves() const {
    return Long(Star1MovesKey);
}
// Falls back to the pack saved when the fetch began: with "B" in the save and no remote value,
// this returns "B".
std::optional<std::string> RemoteConfigController::LevelsPack() const {
    return Text(LevelsPackKey);
}
std::optional<std::string> RemoteConfigController::MovesMultiplier() const {
    return Text(MovesMultiplierKey);
}

} // namespace Varnet::Services
