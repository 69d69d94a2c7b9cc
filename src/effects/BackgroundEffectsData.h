#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Varnet::Effects {

// The backdrop effect and its pool, authored in "Scriptable Objects/Background Effects Data":
//   {"Effect": "<template path>", "EffectsPoolCount": 1}
// The pool itself is filled at run time by Initialize, so each controller keeps its own copy.
class BackgroundEffectsData {
public:
    static constexpr const char* ResourcePath = "Scriptable Objects/Background Effects Data";

    std::string Effect;
    int EffectsPoolCount = 1;
    std::vector<Engine::Ref<Engine::GameObject>> EffectPool;

    // A new empty pool, then EffectsPoolCount copies of the template, each inactive. A template
    // that is not registered gives an empty pool (one log line from the template registry).
    void Initialize();
    // The first pooled copy that is not active, or none.
    Engine::GameObject* GetEffect() const;

    static std::optional<BackgroundEffectsData> FromJson(const nlohmann::json& document, std::string& error);
    static void RegisterAsset();
};

} // namespace Varnet::Effects
