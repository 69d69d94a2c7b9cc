/*
 * Turns the authored JSON into praise lists and confetti settings, draws praise texts from those
 * lists, and keeps a pool of inactive confetti objects. FromJson accepts a document whole or
 * returns nothing with the reason in `error`, and it does not build the pool. Initialize has to
 * run on the loaded data before GetConfetti can find a copy. A copy's active flag is the only
 * record of its being in use: the caller switches it on to take it and off to give it back.
 */
#include "effects/RewardData.h"

#include "platform/core/Debug.h"
#include "platform/core/Prefabs.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Varnet::Effects {

namespace {

// Four bursts a completion; a few more let a quick replay overlap the last one's tail.
constexpr int MaxPool = 16;

// A missing list reads as empty; a list holding anything but text is an authoring mistake.
bool ReadTexts(const nlohmann::json& document, const char* key, std::vector<std::string>& out,
               std::string& error) {
    const auto list = document.find(key);
    if (list == document.end()) return true;
    if (!list->is_array()) {
        error = std::string(key) + ": not a list of texts";
        return false;
    }
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_string()) {
            error = std::string(key) + ": not a list of texts";
            return false;
        }
        // Blank texts are dropped here, so a draw never shows an empty praise; a list holding only
        // blanks ends up empty, and ChooseText then falls back on DefaultText.
        if (!entry.get<std::string>().empty()) out.push_back(entry.get<std::string>());
    }
    return true;
}

} // namespace

void RewardData::Initialize() {
    ConfettiPool.clear();
    // A negative count reserves nothing and skips the loop; cast to size_t without the check it
    // would become a huge reservation.
    ConfettiPool.reserve(static_cast<std::size_t>(ConfettiPoolCount > 0 ? ConfettiPoolCount : 0));
    for (int k = 0; k < ConfettiPoolCount; ++k) {
        Engine::GameObject* copy = Engine::Prefabs::Instantiate(ConfettiPrefab);
        if (copy == nullptr) return;
        // Each copy its own pattern, and its particles made now: a burst later only switches
        // them on.
        for (Engine::ParticleSystem* particles :
             copy->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            // The seed has to change before Prepare makes the particles. Copy 0 keeps the authored
            // seed, copy 1 adds 7919 and copy 2 adds 15838.
            particles->Config.Seed += static_cast<std::uint64_t>(k) * 7919u;
            particles->Prepare();
        }
        // Inactive is what GetConfetti reads as free.
        copy->SetActive(false);
        ConfettiPool.emplace_back(copy);
    }
}

// A plain search that reserves nothing: two calls with no activation between them return the same
// copy. Null means that every copy is busy or gone, or that the pool is empty.
Engine::GameObject* RewardData::GetConfetti() const {
    for (const Engine::Ref<Engine::GameObject>& copy : ConfettiPool)
        if (copy && !copy->activeSelf()) return copy.Get();
    return nullptr;
}

std::vector<std::string> RewardData::Candidates(Gameplay::Mode mode, int stars) const {
    if (mode == Gameplay::Mode::Relax) {
        // The stars are ignored here. With lists of 2, 3 and 1 texts the joined list has 6, so a
        // pick of 8 in ChooseText lands on index 2, the first two-star text.
        std::vector<std::string> all = OneStarTexts;
        all.insert(all.end(), TwoStarTexts.begin(), TwoStarTexts.end());
        all.insert(all.end(), ThreeStarTexts.begin(), ThreeStarTexts.end());
        return all;
    }
    if (stars == 3) return ThreeStarTexts;
    if (stars == 2) return TwoStarTexts;
    return OneStarTexts;
}

std::string RewardData::ChooseText(Gameplay::Mode mode, int stars, unsigned pick) const {
    const std::vector<std::string> texts = Candidates(mode, stars);
    // This test also keeps the modulo below from dividing by zero.
    if (texts.empty()) {
        if (mode != Gameplay::Mode::Relax)
            Engine::Debug::LogWarning("RewardData: no praise text for " + std::to_string(stars) +
                                      " stars; showing \"" + DefaultText + "\"");
        return DefaultText;
    }
    return texts[pick % texts.size()];
}

std::optional<RewardData> RewardData::FromJson(const nlohmann::json& document, std::string& error) {
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    RewardData data;
    // Reading stops at the first bad list, so `error` names that one.
    if (!ReadTexts(document, "OneStarTexts", data.OneStarTexts, error) ||
        !ReadTexts(document, "TwoStarTexts", data.TwoStarTexts, error) ||
        !ReadTexts(document, "ThreeStarTexts", data.ThreeStarTexts, error))
        return std::nullopt;
    const auto prefab = document.find("ConfettiPrefab");
    if (prefab == document.end() || !prefab->is_string()) {
        error = "ConfettiPrefab: missing or not a template path";
        return std::nullopt;
    }
    data.ConfettiPrefab = prefab->get<std::string>();
    const auto count = document.find("ConfettiPoolCount");
    // The type is checked before the value is read, and the value is compared as long long before
    // it is narrowed to int. 16 passes; 17, -1 and 4.0 are refused, the last because JSON reads it
    // as a floating-point number.
    if (count == document.end() || !count->is_number_integer() || count->get<long long>() < 0 ||
        count->get<long long>() > MaxPool) {
        error = "ConfettiPoolCount: needs a whole number from 0 to " + std::to_string(MaxPool);
        return std::nullopt;
    }
    data.ConfettiPoolCount = count->get<int>();
    return data;
}

void RewardData::RegisterAsset() {
    Engine::Resources::RegisterJsonType<RewardData>(&RewardData::FromJson);
}

} // namespace Varnet::Effects
