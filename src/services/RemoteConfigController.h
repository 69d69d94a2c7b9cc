#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneStatic.h"
#include "platform/core/Subscription.h"
#include "platform/services/RemoteConfigService.h"
#include "save/RemoteValues.h"

#include "services/Analytics.h"
#include <cstdint>
#include <optional>
#include <string>

namespace Varnet::Services {

// Talks to the remote configuration service: registers the defaults, fetches once the platform's
// services are ready, and announces the values when the fetch has finished, whatever its outcome
// (so the offline path is the defaults table). Every property asks the service at the moment it is
// read; an empty one means the service holds a value of the wrong kind for that key.
class RemoteConfigController : public Engine::Component {
public:
    static constexpr const char* FullName = "Varnet.Services.RemoteConfigController";

    // Raised once per launch when the platform's services report their dependencies available;
    // the analytics dependency check raises it, and the fetch starts then.
    static inline Engine::Event<>& ServicesDependenciesFixed = Analytics::OnServicesDependenciesFixed;
    // Raised when the fetch has finished, with the properties as read then. The settings asset
    // listens (GameData::HandleRemoteUpdate).
    static inline Engine::Event<const Gameplay::RemoteValues&>& OnFetch = Gameplay::RemoteValues::Fetched;

    // Starts on its own first frame instead of waiting for ServicesDependenciesFixed, for a scene
    // that has no dependency check.
    bool StartsOnItsOwn = false;

    bool Initialized() const { return _Initialized; }
    // The component, set when initialisation begins; empty before and once it is gone.
    static RemoteConfigController* Instance();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    std::string TypeName() const override { return "RemoteConfigController"; }

    void OnServicesDependenciesFixed();

    std::optional<bool> BackButtonPlacement() const;
    std::optional<bool> LevelSelectionPlacement() const;
    std::optional<bool> ResetButtonPlacement() const;
    std::optional<bool> ConfettiEnabled() const;
    std::optional<bool> RewardTextEnabled() const;
    std::optional<bool> BackgroundEffectEnabled() const;
    std::optional<bool> LevelFailInterstitialEnabled() const;
    std::optional<std::int64_t> FirstIACD() const;
    std::optional<std::int64_t> IACD() const;
    std::optional<std::int64_t> RateUsFrequency() const;
    std::optional<std::int64_t> ExtraMoves() const;
    std::optional<std::int64_t> ExtraTime() const;
    std::optional<std::int64_t> TimeModeLevelLockCriteria() const;
    std::optional<std::int64_t> MovesModeLevelLockCriteria() const;
    std::optional<std::int64_t> ChallengeTimerValue() const;
    std::optional<std::int64_t> Percentage3Star() const;
    std::optional<std::int64_t> Percentage2Star() const;
    std::optional<std::int64_t> Percentage1Star() const;
    std::optional<std::int64_t> Percentage3Star_Moves() const;
    std::optional<std::int64_t> Percentage2Star_Moves() const;
    std::optional<std::int64_t> Percentage1Star_Moves() const;
    std::optional<std::string> LevelsPack() const;
    std::optional<std::string> MovesMultiplier() const;

    // Every property at once, as OnFetch hands them over.
    Gameplay::RemoteValues ReadAll() const;

    // The defaults table, in the order of registration; "levels_pack" is the player's pack.
    static std::map<std::string, nlohmann::json> Defaults(const std::string& levelsPack);

private:
    void FetchComplete(Engine::RemoteConfigService::TaskStatus status);
    void Log(const std::string& message) const;
    std::optional<bool> Bool(const char* key) const;
    std::optional<std::int64_t> Long(const char* key) const;
    std::optional<std::string> Text(const char* key) const;

    bool _Initialized = false;
    bool _Fetching = false;
    Engine::Subscription _DependenciesFixed;
    static inline Engine::SceneStatic<Engine::Ref<RemoteConfigController>> _Instance;
};

} // namespace Varnet::Services
