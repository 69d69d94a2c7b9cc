/*
 * Turns a JSON document into a pattern of four corner colours and registers that parser as the
 * loader for the asset type. The work passes down from the loader to FromJson, ReadColor and
 * ReadChannel, and the first failure stops it. The reason travels back up through the shared error
 * string, prefixed with the field it concerns once an object has been found. Looking for
 * transparent black corners is a separate step that parsing does not take.
 */
#include "colors/ColorPattern.h"

#include "platform/resources/Files.h"
#include "platform/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

namespace Varnet::Colors {

namespace {

// Writes out only on success; on failure error names the field and channel, as in
// "topLeftCorner.r: missing or not a number".
bool ReadChannel(const nlohmann::json& value, const char* channel, std::string_view field, float& out,
                 std::string& error) {
    const auto it = value.find(channel);
    if (it == value.end() || !it->is_number()) {
        error = std::string(field) + "." + channel + ": missing or not a number";
        return false;
    }
    const double v = it->get<double>();
    // Phrased as a negated range so that NaN, which fails both comparisons, is refused as well.
    // The test runs on the double, before narrowing to float.
    if (!(v >= 0.0 && v <= 1.0)) {
        error = std::string(field) + "." + channel + ": " + it->dump() + " is outside [0, 1]";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

} // namespace

// Checks in a fixed order and reports only the first match. The returned view points at a string
// literal, so it stays valid after the pattern is gone.
std::optional<std::string_view> ColorPattern::TransparentBlackCorner() const {
    const Engine::Color clear = Engine::Color::Clear();
    if (topLeftCorner == clear) return "topLeftCorner";
    if (topRightCorner == clear) return "topRightCorner";
    if (bottomLeftCorner == clear) return "bottomLeftCorner";
    if (bottomRightCorner == clear) return "bottomRightCorner";
    return std::nullopt;
}

std::string ColorPattern::ResourcePathOf(std::string_view name) {
    return std::string(Folder) + "/" + std::string(name);
}

bool ColorPattern::ReadColor(const nlohmann::json& value, std::string_view field, Engine::Color& out,
                             std::string& error) {
    if (!value.is_object()) {
        error = std::string(field) + ": not a colour {r, g, b, a}";
        return false;
    }
    // Alpha starts at 1, which is what a colour without "a" keeps.
    Engine::Color c{0.0f, 0.0f, 0.0f, 1.0f};
    if (!ReadChannel(value, "r", field, c.r, error) || !ReadChannel(value, "g", field, c.g, error) ||
        !ReadChannel(value, "b", field, c.b, error))
        return false;
    // Only an absent "a" falls back to the default; one that is present but malformed fails the
    // whole colour.
    if (value.contains("a") && !ReadChannel(value, "a", field, c.a, error)) return false;
    // Assigned last, so a failed read leaves the caller's colour untouched.
    out = c;
    return true;
}

std::optional<ColorPattern> ColorPattern::FromJson(const nlohmann::json& document, std::string name,
                                                   std::string& error) {
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    ColorPattern pattern;
    pattern.Name = std::move(name);
    // Ties each JSON key to the member it fills. The pointers lead into the local pattern and are
    // used only before it is returned. Keys not listed here are ignored.
    const std::pair<const char*, Engine::Color*> corners[] = {
        {"topLeftCorner", &pattern.topLeftCorner},
        {"topRightCorner", &pattern.topRightCorner},
        {"bottomLeftCorner", &pattern.bottomLeftCorner},
        {"bottomRightCorner", &pattern.bottomRightCorner}};
    for (const auto& [field, color] : corners) {
        const auto it = document.find(field);
        if (it == document.end()) {
            error = std::string(field) + ": missing";
            return std::nullopt;
        }
        if (!ReadColor(*it, field, *color, error)) return std::nullopt;
    }
    return pattern;
}

void ColorPattern::RegisterAsset() {
    // Not RegisterJsonType: the pattern's name is its file name, which only the loader sees.
    Engine::Resources::RegisterLoader<ColorPattern>(
        "json", [](const std::string& fullPath, std::string& error) -> std::shared_ptr<const ColorPattern> {
            nlohmann::json document;
            if (!Engine::Resources::ReadJsonFile(fullPath, document, error)) return nullptr;
            // The stem drops the folder and the last extension: "Dawn.json" in any folder is named
            // "Dawn".
            std::optional<ColorPattern> pattern =
                FromJson(document, std::filesystem::path(fullPath).stem().string(), error);
            if (!pattern) return nullptr;
            return std::make_shared<const ColorPattern>(std::move(*pattern));
        });
}

} // namespace Varnet::Colors
