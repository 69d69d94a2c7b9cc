#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Varnet::Gameplay {

// The remote configuration's values as read when a fetch finished, one per remote key. A value
// the service held but that could not be read as its type is empty: the setting it feeds keeps
// what it had. Declared here, below the services, so the settings asset can hear the fetch.
struct RemoteValues {
    std::optional<bool> BackButtonPlacement;
    std::optional<bool> LevelSelectionPlacement;
    std::optional<bool> ResetButtonPlacement;
    std::optional<std::int64_t> FirstIACD;
    std::optional<std::int64_t> IACD;
    std::optional<std::int64_t> TimeModeLevelLockCriteria;
    std::optional<std::int64_t> MovesModeLevelLockCriteria;
    std::optional<std::int64_t> ChallengeTimerValue;
    std::optional<std::int64_t> ExtraMoves;
    std::optional<std::int64_t> ExtraTime;
    std::optional<std::int64_t> Percentage3Star;
    std::optional<std::int64_t> Percentage2Star;
    std::optional<std::int64_t> Percentage1Star;
    std::optional<std::string> MovesMultiplier; // text, read locale-free
    std::optional<std::int64_t> Percentage3Star_Moves;
    std::optional<std::int64_t> Percentage2Star_Moves;
    std::optional<std::int64_t> Percentage1Star_Moves;
    std::optional<std::int64_t> RateUsFrequency;
    std::optional<bool> ConfettiEnabled;
    std::optional<bool> RewardTextEnabled;
    std::optional<bool> BackgroundEffectEnabled;
    std::optional<bool> LevelFailInterstitialEnabled;
    std::optional<std::string> LevelsPack;

    // Raised by the remote configuration once its fetch has finished, whatever the outcome.
    static inline Engine::Event<const RemoteValues&> Fetched;
};

} // namespace Varnet::Gameplay
