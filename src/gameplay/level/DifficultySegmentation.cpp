/*
 * Parses one segment of the level list from JSON and checks it. FromJson reads the fields in a
 * fixed order through two helpers that return false with the reason in error, and the first
 * failure ends the read.
 */
#include "gameplay/level/DifficultySegmentation.h"

#include "platform/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Varnet {

namespace {

// The value is compared as a long long before it is narrowed, so 3000000000 is refused instead of
// wrapping to a negative int.
bool ReadInt(const nlohmann::json& document, const char* field, int& out, std::string& error) {
    const auto it = document.find(field);
    if (it == document.end() || !it->is_number_integer() ||
        it->get<long long>() < std::numeric_limits<int>::min() ||
        it->get<long long>() > std::numeric_limits<int>::max()) {
        error = std::string(field) + ": missing or not a whole number";
        return false;
    }
    out = it->get<int>();
    return true;
}

bool ReadText(const nlohmann::json& document, const char* field, bool required, std::string& out,
              std::string& error) {
    const auto it = document.find(field);
    // An absent optional field succeeds and leaves out at its default; one that is present but not
    // a string fails like a required one.
    if (it == document.end() && !required) return true;
    if (it == document.end() || !it->is_string()) {
        error = std::string(field) + ": missing or not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

} // namespace

std::optional<DifficultySegmentation> DifficultySegmentation::FromJson(const nlohmann::json& document,
                                                                       std::string& error) {
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    DifficultySegmentation segment;
    if (!ReadInt(document, "ID", segment.ID, error) ||
        !ReadText(document, "Difficulty", true, segment.Difficulty, error) ||
        !ReadInt(document, "NumberOfLevels", segment.NumberOfLevels, error) ||
        !ReadText(document, "BannerColor", false, segment.BannerColor, error) ||
        !ReadText(document, "SegmentColor", false, segment.SegmentColor, error))
        return std::nullopt;
    // Zero passes, so a segment may hold no levels.
    if (segment.NumberOfLevels < 0) {
        error = "NumberOfLevels: " + std::to_string(segment.NumberOfLevels) + " is below 0";
        return std::nullopt;
    }
    return segment;
}

void DifficultySegmentation::RegisterAsset() {
    Engine::Resources::RegisterJsonType<DifficultySegmentation>(&DifficultySegmentation::FromJson);
}

} // namespace Varnet
