#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace Varnet {

// One difficulty segment of the level-selection list: the next NumberOfLevels levels of the
// catalogue, under a banner. A data asset in "Scriptable Objects/Difficulty Segments/":
//   {"ID": 1, "Difficulty": "Easy", "NumberOfLevels": 20, "BannerColor": "#8FD3B6",
//    "SegmentColor": "#DDF3EA"}
// A segment with a negative NumberOfLevels is refused with one log line; a banner colour that is
// not an HTML colour is left to level selection, which keeps the banner's own colour then.
class DifficultySegmentation {
public:
    static constexpr const char* Folder = "Scriptable Objects/Difficulty Segments";

    int ID = 0;
    std::string Difficulty;
    int NumberOfLevels = 0;
    std::string BannerColor;
    // Carried in the asset; nothing reads it at run time.
    std::string SegmentColor;

    static std::optional<DifficultySegmentation> FromJson(const nlohmann::json& document, std::string& error);
    static void RegisterAsset();
};

} // namespace Varnet
