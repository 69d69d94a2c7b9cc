#pragma once

#include "platform/core/Event.h"
#include "platform/core/Subscription.h"
#include "platform/math/Color.h"
#include "save/RemoteValues.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace Varnet::Gameplay {

// Every tunable number and switch of the game, authored in the data asset
// "Scriptable Objects/Game Data" and shared by everyone through Persistent::GameData(). The
// remote configuration overwrites some fields in memory once per launch; nothing written here at
// run time is ever saved, so each launch starts from the authored values again.
//
// The defaults below are the shipped values too: a missing or broken asset still gives the game
// it was tuned for (a test keeps the two equal).
class GameData {
public:
    static constexpr const char* ResourcePath = "Scriptable Objects/Game Data";

    bool IsRemote = true;
    bool Testing = false;
    float LevelCompleteAnimationTime = 2.0f;
    int RateUsFrequency = 10;
    bool IABackButtonPlacement = false;
    bool IALevelSelectionPlacement = false;
    bool IAResetButtonPlacement = true;
    float FirstIACD = 9999.0f;
    float IACD = 120.0f;
    float TimeModeLevelLockCriteria = 4.0f;
    float MovesModeLevelLockCriteria = 10.0f;
    float ChallengeTimerValue = 4.0f;
    int ExtraTime = 60;
    int ExtraMoves = 20;
    float Percentage3Star = 40.0f;
    float Percentage2Star = 20.0f;
    float Percentage1Star = 0.0f;
    float MovesMultiplier = 2.5f;
    float Percentage3Star_Moves = 40.0f;
    float Percentage2Star_Moves = 20.0f;
    float Percentage1Star_Moves = 0.0f;
    bool ConfettiEnable = true;
    bool RewardTextEnable = true;
    bool BackgroundEffectEnable = true;
    Engine::Color CorrectOutLineColor{1.0f, 1.0f, 1.0f, 0.85f};
    int IncorrectPlacementOccurrence = 2;
    int IncorrectBoardOccurrence = 2;
    // Resource path of the nine-slice sprite behind the board cells.
    std::string BoardBackgroundSprite = "Sprites/Board Background";
    Engine::Color BoardBackgroundColor{0.88f, 0.88f, 0.9f, 1.0f};
    std::string PackVariant = "A";
    std::string LevelSheetID;
    bool LevelFailIAd = true;

    // Raised once the remote values have been applied.
    static inline Engine::Event<> FetchComplete;

    // Run when the asset is loaded and when it is let go. While IsRemote is set, OnBegin hooks
    // HandleRemoteUpdate to the remote configuration's fetch.
    void OnBegin();
    void OnEnd();

    // Copies the fetched values into their fields, once per load of the asset: it unhooks itself,
    // so a second fetch in the same launch changes nothing. A value that is missing, of the wrong
    // kind or outside its sane range (a negative time, a threshold above 100, a multiplier of 0)
    // leaves that one field as it was, with a warning, and the rest still apply.
    void HandleRemoteUpdate(const RemoteValues& values);

    // "<Varnet.Gameplay.GameData>: message", only while Testing is set.
    void Log(const std::string& message) const;

    bool operator==(const GameData&) const = default;

    // Fields by their own names, colours as {"r", "g", "b", "a"} floats.
    nlohmann::json ToJson() const;
    // The defaults overwritten by every key present; unknown keys are ignored. A value of the
    // wrong kind gives nothing, with the field named in error.
    static std::optional<GameData> FromJson(const nlohmann::json& json, std::string& error);

    // The asset as the game holds it: OnBegin has run, and OnEnd runs when the last holder lets go.
    static std::shared_ptr<GameData> CreateAsset(GameData values);

    // Teaches Resources to read the asset from its JSON file. Registering drops the resource
    // cache, so it belongs at start-up, before anything is loaded; Persistent registers it on
    // first use when start-up has not.
    static void RegisterAssetType();
    // Asks Resources itself, so dropping its loaders (a test's reset) is seen here too.
    static bool IsAssetTypeRegistered();

    static constexpr const char* FullName = "Varnet.Gameplay.GameData";

private:
    // The hook to the fetch. Not one of the values: two assets compare by their values alone.
    struct RemoteHook {
        RemoteHook() = default;
        // A copy starts unhooked, and assigning values keeps the hook the asset has.
        RemoteHook(const RemoteHook&) {}
        RemoteHook& operator=(const RemoteHook&) { return *this; }
        bool operator==(const RemoteHook&) const { return true; }
        Engine::Subscription Connection;
    };
    RemoteHook _RemoteHook;
};

} // namespace Varnet::Gameplay
