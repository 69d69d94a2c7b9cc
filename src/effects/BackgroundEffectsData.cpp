/*
 * Reads the effect's template path and pool size from JSON, and fills the pool with inactive
 * copies at run time. Being inactive is what marks a copy as free: GetEffect reserves nothing, so
 * a second call returns the same copy unless the caller has activated it in between.
 */
#include "effects/BackgroundEffectsData.h"

#include "platform/core/Prefabs.h"
#include "platform/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace Varnet::Effects {

namespace {
// A backdrop needs one effect; a handful covers every screen that might want its own.
constexpr int MaxPool = 8;
} // namespace

void BackgroundEffectsData::Initialize() {
    EffectPool.clear();
    for (int k = 0; k < EffectsPoolCount; ++k) {
        Engine::GameObject* copy = Engine::Prefabs::Instantiate(Effect);
        // The path is the same for each copy, so the first failure ends the loop, and no null
        // enters the pool.
        if (copy == nullptr) return;
        copy->SetActive(false);
        EffectPool.emplace_back(copy);
    }
}

Engine::GameObject* BackgroundEffectsData::GetEffect() const {
    for (const Engine::Ref<Engine::GameObject>& effect : EffectPool)
        if (effect && !effect->activeSelf()) return effect.Get();
    return nullptr;
}

std::optional<BackgroundEffectsData> BackgroundEffectsData::FromJson(const nlohmann::json& document,
                                                                     std::string& error) {
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    BackgroundEffectsData data;
    const auto effect = document.find("Effect");
    if (effect == document.end() || !effect->is_string()) {
        error = "Effect: missing or not a template path";
        return std::nullopt;
    }
    data.Effect = effect->get<std::string>();
    const auto count = document.find("EffectsPoolCount");
    // Checked as long long before it is narrowed to int: 4294967297, which would wrap to 1 in 32
    // bits, is refused here.
    if (count == document.end() || !count->is_number_integer() || count->get<long long>() < 0 ||
        count->get<long long>() > MaxPool) {
        error = "EffectsPoolCount: needs a whole number from 0 to " + std::to_string(MaxPool);
        return std::nullopt;
    }
    data.EffectsPoolCount = count->get<int>();
    return data;
}

void BackgroundEffectsData::RegisterAsset() {
    Engine::Resources::RegisterJsonType<BackgroundEffectsData>(&BackgroundEffectsData::FromJson);
}

} // namespace Varnet::Effects
