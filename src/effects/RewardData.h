#pragma once

#include "gameplay/level/Mode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Varnet::Effects {

// The praise for a finished level and the confetti that goes with it, authored in
// "Scriptable Objects/Reward Data":
//   {"OneStarTexts": [...], "TwoStarTexts": [...], "ThreeStarTexts": [...],
//    "ConfettiPrefab": "<template path>", "ConfettiPoolCount": 4}
// The pool is filled at run time by Initialize, once, and reused by every completion after.
class RewardData {
public:
    static constexpr const char* ResourcePath = "Scriptable Objects/Reward Data";
    // What a Relax level says when nothing is authored, and what Time and Moves fall back on.
    static constexpr const char* DefaultText = "Congratulations!";

    std::vector<std::string> OneStarTexts, TwoStarTexts, ThreeStarTexts;
    std::string ConfettiPrefab;
    int ConfettiPoolCount = 4;
    std::vector<Engine::Ref<Engine::GameObject>> ConfettiPool;

    // A new pool of ConfettiPoolCount inactive copies of the template. A template that is not
    // registered gives an empty pool (one log line from the template registry).
    void Initialize();
    // The first pooled copy that is not active, or none.
    Engine::GameObject* GetConfetti() const;

    // The texts a completion draws from: in Relax all three lists joined; in Time and Moves the
    // list of the stars earned (2 and 3 their own, any other count the one-star list).
    std::vector<std::string> Candidates(Gameplay::Mode mode, int stars) const;
    // Candidates()[pick % size], where `pick` is the caller's random draw; DefaultText when the
    // list is empty (a Time or Moves band left empty also logs once per call).
    std::string ChooseText(Gameplay::Mode mode, int stars, unsigned pick) const;

    static std::optional<RewardData> FromJson(const nlohmann::json& document, std::string& error);
    static void RegisterAsset();
};

} // namespace Varnet::Effects
