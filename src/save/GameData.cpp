#include "save/GameData.h"

#include "platform/resources/Files.h"
#include "platform/resources/Resources.h"
#include "save/RecordJson.h"

namespace Varnet::Gameplay {

namespace {

using Save::RecordJson::Read;

nlohmann::json WriteColor(const Engine::Color& c) {
    return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
}

bool ReadColor(const nlohmann::json& object, std::string_view key, Engine::Color& field, std::string& error) {
    const nlohmann::json* it = Save::RecordJson::Find(object, key);
    if (it == nullptr) return true;
    if (!it->is_object()) {
        error = Save::RecordJson::Mismatch(key, "an object of r, g, b, a", *it);
        return false;
    }
    Engine::Color read = field;
    if (!Read(*it, "r", key, read.r, error) || !Read(*it, "g", key, read.g, error) ||
        !Read(*it, "b", key, read.b, error) || !Read(*it, "a", key, read.a, error))
        return false;
    field = read;
    return true;
}

} // namespace

void GameData::OnBegin() {
    // The remote configuration hooks in here once it exists.
}

void GameData::OnEnd() {
    // The remote configuration hooks in here once it exists.
}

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
    std::shared_ptr<GameData> asset(new GameData(std::move(values)), [](GameData* data) {
        data->OnEnd();
        delete data;
    });
    asset->OnBegin();
    return asset;
}

void GameData::RegisterAssetType() {
    // Not through RegisterJsonType: that makes a const object, and this one asset is changed in
    // memory by the remote configuration. Persistent hands out the writable view.
    Engine::Resources::RegisterLoader<GameData>(
        "json", [](const std::string& fullPath, std::string& error) -> std::shared_ptr<const GameData> {
            nlohmann::json document;
            if (!Engine::Resources::ReadJsonFile(fullPath, document, error)) return nullptr;
            std::optional<GameData> values = FromJson(document, error);
            if (!values) return nullptr;
            return CreateAsset(std::move(*values));
        });
}

bool GameData::IsAssetTypeRegistered() {
    return Engine::Resources::HasLoader<GameData>();
}

} // namespace Varnet::Gameplay
