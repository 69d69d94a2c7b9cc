/*
 * Turns the palette's JSON into a list of colours and hands that parser to the resource system.
 * The list is all or nothing: the first bad entry discards the colours read before it and names
 * its index in the error.
 */
#include "effects/BackgroundData.h"

#include "platform/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace Varnet::Effects {

namespace {

bool ReadChannel(const nlohmann::json& colour, const char* key, float& out) {
    const auto it = colour.find(key);
    if (it == colour.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
    if (!(v >= 0.0 && v <= 1.0)) return false;
    out = static_cast<float>(v);
    return true;
}

} // namespace

std::optional<BackgroundData> BackgroundData::FromJson(const nlohmann::json& document, std::string& error) {
    const auto it = document.is_object() ? document.find("Colors") : document.end();
    if (it == document.end() || !it->is_array()) {
        error = "Colors: missing or not a list";
        return std::nullopt;
    }
    BackgroundData data;
    for (std::size_t k = 0; k < it->size(); ++k) {
        const nlohmann::json& entry = (*it)[k];
        Engine::Color c;
        // Opaque unless the entry brings its own alpha. An alpha that is present but bad, such as
        // 1.5, refuses the entry instead of falling back to 1.
        c.a = 1.0f;
        const bool alphaOk = !entry.is_object() || !entry.contains("a") || ReadChannel(entry, "a", c.a);
        if (!entry.is_object() || !ReadChannel(entry, "r", c.r) || !ReadChannel(entry, "g", c.g) ||
            !ReadChannel(entry, "b", c.b) || !alphaOk) {
            error = "Colors[" + std::to_string(k) + "]: needs r, g, b (and a) between 0 and 1";
            return std::nullopt;
        }
        data.Colors.push_back(c);
    }
    return data;
}

void BackgroundData::RegisterAsset() {
    Engine::Resources::RegisterJsonType<BackgroundData>(&BackgroundData::FromJson);
}

} // namespace Varnet::Effects
