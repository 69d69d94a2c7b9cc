/*
 * Loads the game's tunable values from a JSON asset and lays fetched remote values over them. The
 * registered loader parses the file into a plain value, which CreateAsset moves into a shared
 * object that runs OnBegin at creation and OnEnd at release. OnBegin subscribes to the fetch when
 * remote values are wanted; the first fetch ends that subscription, applies the values one by one
 * and raises FetchComplete. The file is read strictly, so one bad field rejects it, whereas a bad
 * remote value costs only its own field.
 */
#include "save/GameData.h"

#include "platform/core/Debug.h"
#include "platform/core/InvariantNumber.h"
#include "platform/resources/Files.h"
#include "platform/resources/Resources.h"
#include "save/RecordJson.h"

#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>

namespace Varnet::Gameplay {

namespace {

using Save::RecordJson::Read;

nlohmann::json WriteColor(const Engine::Color& c) {
    return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
}

// Preferred over the template below for a bool, which a stream would print as 1 or 0.
std::string Describe(bool v) {
    return v ? "true" : "false";
}
// At most 40 bytes of the text are shown, which keeps the log line short, and the quotes make an
// empty text visible.
std::string Describe(const std::string& v) {
    return "'" + v.substr(0, 40) + "'";
}
// The classic locale keeps "." as the decimal mark and adds no digit grouping, so 2.5 looks the
// same in the log on every device.
template <typename T> std::string Describe(T v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << v;
    return out.str();
}

bool ReadColor(const nlohmann::json& object, std::string_view key, Engine::Color& field, std::string& error) {
    const nlohmann::json* it = Save::RecordJson::Find(object, key);
    // A missing colour is no error; the field keeps what it had.
    if (it == nullptr) return true;
    if (!it->is_object()) {
        error = Save::RecordJson::Mismatch(key, "an object of r, g, b, a", *it);
        return false;
    }
    // Starts from the current colour and is assigned back only after all four parts are read, so a
    // bad part cannot leave the field half changed.
    Engine::Color read = field;
    if (!Read(*it, "r", key, read.r, error) || !Read(*it, "g", key, read.g, error) ||
        !Read(*it, "b", key, read.b, error) || !Read(*it, "a", key, read.a, error))
        return false;
    field = read;
    return true;
}

// One remote value into its field: kept as it was when the value is missing or not sane.
template <typename Field, typename Value>
void Apply(Field& field, const std::optional<Value>& value, const char* name, bool (*sane)(Value)) {
    if (!value) {
        Engine::Debug::LogWarning(Engine::Debug::FormatQualified(
            GameData::FullName,
            std::string(name) + ": the remote value cannot be read; it stays " + Describe(field)));
        return;
    }
    // The check runs on the wide remote type, before the cast. Narrowing first could make a bad
    // number look valid: 4294967297 cast to a 32-bit int would become 1.
    if (!sane(*value)) {
        Engine::Debug::LogWarning(Engine::Debug::FormatQualified(
            GameData::FullName, std::string(name) + ": the remote value " + Describe(*value) +
                                    " is out of range; it stays " + Describe(field)));
        return;
    }
    // Several float fields are fed by whole numbers, so 120 becomes 120.0f; above 16777216 the
    // cast may round.
    field = static_cast<Field>(*value);
}

// Apply deduces its value type from both the remote value and the check, so the two must match
// exactly. Kinds that accept every value therefore still need a check of their own.
bool AnyBool(bool) {
    return true;
}
bool AnyText(std::string) {
    return true;
}
// Whole numbers arrive as 64 bits and the fields hold 32.
bool FitsInt(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}
bool NotNegative(std::int64_t v) {
    return FitsInt(v) && v >= 0;
}
bool Positive(std::int64_t v) {
    return FitsInt(v) && v > 0;
}
// Needs no FitsInt, since 0..100 lies well inside 32 bits.
bool Percent(std::int64_t v) {
    return v >= 0 && v <= 100;
}
// The limits let 1000 through but not 0. NaN fails as well, because every comparison with it is
// false.
bool Multiplier(double v) {
    return v > 0.0 && v <= 1000.0;
}

} // namespace

void GameData::OnBegin() {
    Log("OnBegin");
    // Without IsRemote no hook is made, so a fetch leaves this asset's authored values alone.
    if (!IsRemote) return;
    // The handler captures this, so the connection must end before the object does. OnEnd sees to
    // that, which is why the deleter in CreateAsset calls it before the delete.
    _RemoteHook.Connection =
        RemoteValues::Fetched.Subscribe([this](const RemoteValues& values) { HandleRemoteUpdate(values); });
}

void GameData::OnEnd() {
    Log("OnEnd");
    _RemoteHook.Connection.Reset();
}

void GameData::Log(const std::string& message) const {
    if (Testing) Engine::Debug::Log(Engine::Debug::FormatQualified(FullName, message));
}

void GameData::HandleRemoteUpdate(const RemoteValues& v) {
    // At most once per load of the asset.
    _RemoteHook.Connection.Reset();
    Apply(IABackButtonPlacement, v.BackButtonPlacement, "IABackButtonPlacement", &AnyBool);
    Apply(IALevelSelectionPlacement, v.LevelSelectionPlacement, "IALevelSelectionPlacement", &AnyBool);
    Apply(IAResetButtonPlacement, v.ResetButtonPlacement, "IAResetButtonPlacement", &AnyBool);
    Apply(FirstIACD, v.FirstIACD, "FirstIACD", &NotNegative);
    Apply(IACD, v.IACD, "IACD", &NotNegative);
    Apply(TimeModeLevelLockCriteria, v.TimeModeLevelLockCriteria, "TimeModeLevelLockCriteria", &NotNegative);
    Apply(MovesModeLevelLockCriteria, v.MovesModeLevelLockCriteria, "MovesModeLevelLockCriteria",
          &NotNegative);
    Apply(ChallengeTimerValue, v.ChallengeTimerValue, "ChallengeTimerValue", &Positive);
    Apply(ExtraMoves, v.ExtraMoves, "ExtraMoves", &NotNegative);
    Apply(ExtraTime, v.ExtraTime, "ExtraTime", &NotNegative);
    // Each percentage is checked on its own; the three are not compared with each other.
    Apply(Percentage3Star, v.Percentage3Star, "Percentage3Star", &Percent);
    Apply(Percentage2Star, v.Percentage2Star, "Percentage2Star", &Percent);
    Apply(Percentage1Star, v.Percentage1Star, "Percentage1Star", &Percent);
    // Written as text, with "." as the decimal mark whatever the device's locale.
    std::optional<double> multiplier;
    if (v.MovesMultiplier) multiplier = Engine::InvariantNumber::ParseDecimal(*v.MovesMultiplier);
    // There are three cases. Text that does not parse is logged here, where the text itself can be
    // shown. No text at all leaves the optional empty, and Apply logs that. Text such as "2.5"
    // parses and goes on to the range check.
    if (v.MovesMultiplier && !multiplier)
        Engine::Debug::LogWarning(Engine::Debug::FormatQualified(
            FullName, "MovesMultiplier: the remote text '" + v.MovesMultiplier->substr(0, 40) +
                          "' is not a number; it stays " + Describe(MovesMultiplier)));
    else
        Apply(MovesMultiplier, multiplier, "MovesMultiplier", &Multiplier);
    Apply(Percentage3Star_Moves, v.Percentage3Star_Moves, "Percentage3Star_Moves", &Percent);
    Apply(Percentage2Star_Moves, v.Percentage2Star_Moves, "Percentage2Star_Moves", &Percent);
    Apply(Percentage1Star_Moves, v.Percentage1Star_Moves, "Percentage1Star_Moves", &Percent);
    Apply(RateUsFrequency, v.RateUsFrequency, "RateUsFrequency", &NotNegative);
    Apply(ConfettiEnable, v.ConfettiEnabled, "ConfettiEnable", &AnyBool);
    Apply(RewardTextEnable, v.RewardTextEnabled, "RewardTextEnable", &AnyBool);
    Apply(BackgroundEffectEnable, v.BackgroundEffectEnabled, "BackgroundEffectEnable", &AnyBool);
    Apply(LevelFailIAd, v.LevelFailInterstitialEnabled, "LevelFailIAd", &AnyBool);
    Apply(PackVariant, v.LevelsPack, "PackVariant", &AnyText);
    Log("Configs updated");
    // Raised last, so listeners see the full set of new values. It is raised even when some or all
    // of them were refused.
    FetchComplete.Raise();
}

// These keys must match the ones FromJson reads. A new field needs a line in both, or its value is
// lost on the way through JSON.
nlohmann::json GameData::ToJson() const {
    return {{"IsRemote", IsRemote},
            {"Testing", Testing},
            {"LevelCompleteAnimationTime", LevelCompleteAnimationTime},
            {"RateUsFrequency", RateUsFrequency},
            {"IABackButtonPlacement", IABackButtonPlacement},
            {"IALevelSelectionPlacement", IALevelSelectionPlacement},
            {"IAResetButtonPlacement", IAResetButtonPlacement},
            {"FirstIACD", FirstIACD},
            {"IACD", IACD},
            {"TimeModeLevelLockCriteria", TimeModeLevelLockCriteria},
            {"MovesModeLevelLockCriteria", MovesModeLevelLockCriteria},
            {"ChallengeTimerValue", ChallengeTimerValue},
            {"ExtraTime", ExtraTime},
            {"ExtraMoves", ExtraMoves},
            {"Percentage3Star", Percentage3Star},
            {"Percentage2Star", Percentage2Star},
            {"Percentage1Star", Percentage1Star},
            {"MovesMultiplier", MovesMultiplier},
            {"Percentage3Star_Moves", Percentage3Star_Moves},
            {"Percentage2Star_Moves", Percentage2Star_Moves},
            {"Percentage1Star_Moves", Percentage1Star_Moves},
            {"ConfettiEnable", ConfettiEnable},
            {"RewardTextEnable", RewardTextEnable},
            {"BackgroundEffectEnable", BackgroundEffectEnable},
            {"CorrectOutLineColor", WriteColor(CorrectOutLineColor)},
            {"IncorrectPlacementOccurrence", IncorrectPlacementOccurrence},
            {"IncorrectBoardOccurrence", IncorrectBoardOccurrence},
            {"BoardBackgroundSprite", BoardBackgroundSprite},
            {"BoardBackgroundColor", WriteColor(BoardBackgroundColor)},
            {"PackVariant", PackVariant},
            {"LevelSheetID", LevelSheetID},
            {"LevelFailIAd", LevelFailIAd}};
}

std::optional<GameData> GameData::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = Save::RecordJson::Mismatch("Game Data", "an object", json);
        return std::nullopt;
    }
    GameData d;
    // The chain stops at the first failing read, so error describes that field. Whatever was read
    // before it stays in d, which is then thrown away.
    const bool ok =
        Read(json, "IsRemote", "", d.IsRemote, error) && Read(json, "Testing", "", d.Testing, error) &&
        Read(json, "LevelCompleteAnimationTime", "", d.LevelCompleteAnimationTime, error) &&
        Read(json, "RateUsFrequency", "", d.RateUsFrequency, error) &&
        Read(json, "IABackButtonPlacement", "", d.IABackButtonPlacement, error) &&
        Read(json, "IALevelSelectionPlacement", "", d.IALevelSelectionPlacement, error) &&
        Read(json, "IAResetButtonPlacement", "", d.IAResetButtonPlacement, error) &&
        Read(json, "FirstIACD", "", d.FirstIACD, error) && Read(json, "IACD", "", d.IACD, error) &&
        Read(json, "TimeModeLevelLockCriteria", "", d.TimeModeLevelLockCriteria, error) &&
        Read(json, "MovesModeLevelLockCriteria", "", d.MovesModeLevelLockCriteria, error) &&
        Read(json, "ChallengeTimerValue", "", d.ChallengeTimerValue, error) &&
        Read(json, "ExtraTime", "", d.ExtraTime, error) &&
        Read(json, "ExtraMoves", "", d.ExtraMoves, error) &&
        Read(json, "Percentage3Star", "", d.Percentage3Star, error) &&
        Read(json, "Percentage2Star", "", d.Percentage2Star, error) &&
        Read(json, "Percentage1Star", "", d.Percentage1Star, error) &&
        Read(json, "MovesMultiplier", "", d.MovesMultiplier, error) &&
        Read(json, "Percentage3Star_Moves", "", d.Percentage3Star_Moves, error) &&
        Read(json, "Percentage2Star_Moves", "", d.Percentage2Star_Moves, error) &&
        Read(json, "Percentage1Star_Moves", "", d.Percentage1Star_Moves, error) &&
        Read(json, "ConfettiEnable", "", d.ConfettiEnable, error) &&
        Read(json, "RewardTextEnable", "", d.RewardTextEnable, error) &&
        Read(json, "BackgroundEffectEnable", "", d.BackgroundEffectEnable, error) &&
        ReadColor(json, "CorrectOutLineColor", d.CorrectOutLineColor, error) &&
        Read(json, "IncorrectPlacementOccurrence", "", d.IncorrectPlacementOccurrence, error) &&
        Read(json, "IncorrectBoardOccurrence", "", d.IncorrectBoardOccurrence, error) &&
        Read(json, "BoardBackgroundSprite", "", d.BoardBackgroundSprite, error) &&
        ReadColor(json, "BoardBackgroundColor", d.BoardBackgroundColor, error) &&
        Read(json, "PackVariant", "", d.PackVariant, error) &&
        Read(json, "LevelSheetID", "", d.LevelSheetID, error) &&
        Read(json, "LevelFailIAd", "", d.LevelFailIAd, error);
    if (!ok) return std::nullopt;
    return d;
}

std::shared_ptr<GameData> GameData::CreateAsset(GameData values) {
    // The custom deleter runs OnEnd while the object is still whole. It belongs to the shared
    // pointer, so it works the same from whichever holder lets go last.
    std::shared_ptr<GameData> asset(new GameData(std::move(values)), [](GameData* data) {
        data->OnEnd();
        delete data;
    });
    // Must wait until the values sit in their final object, because the subscription keeps that
    // object's address. A hook made on the value passed in would not survive the move, as a copied
    // RemoteHook starts unhooked.
    asset->OnBegin();
    return asset;
}

void GameData::RegisterAssetType() {
    // Not through RegisterJsonType: that makes a const object, and this one asset is changed in
    // memory by the remote configuration. Persistent hands out the writable view.
    Engine::Resources::RegisterLoader<GameData>(
        "json", [](const std::string& fullPath, std::string& error) -> std::shared_ptr<const GameData> {
            // Both failure paths return null before CreateAsset, so a file that cannot be used
            // never runs OnBegin or subscribes to the fetch.
            nlohmann::json document;
            if (!Engine::Resources::ReadJsonFile(fullPath, document, error)) return nullptr;
            std::optional<GameData> values = FromJson(document, error);
            if (!values) return nullptr;
            // The pointer becomes const only on return. The object itself was created non-const,
            // which is what makes it legal in C++ to change it later through a writable view.
            return CreateAsset(std::move(*values));
        });
}

bool GameData::IsAssetTypeRegistered() {
    return Engine::Resources::HasLoader<GameData>();
}

} // namespace Varnet::Gameplay
