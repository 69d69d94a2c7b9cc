#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Varnet::Tutorial {

// The instruction texts, authored in the data asset "Scriptable Objects/Tutorial Messages":
//   {"Messages": ["<first level>", "<put it in its place>", "<the picture is wrong>"]}
// Entry 0 is shown on the first level, 1 when a piece is to go to its own cell (also the second
// half of the wrong-picture correction), 2 when a full board shows the wrong picture.
class TutorialMessages {
public:
    static constexpr const char* ResourcePath = "Scriptable Objects/Tutorial Messages";
    static constexpr std::size_t Count = 3;

    std::vector<std::string> Messages;

    static std::optional<TutorialMessages> FromJson(const nlohmann::json& document, std::string& error);
    static void RegisterAsset();

    // The shipped texts: what the tutorial says when the asset is missing or short.
    static const std::vector<std::string>& Defaults();
    // The asset's texts; a missing, unreadable or short asset gives the defaults, with one log line.
    static std::vector<std::string> Load();
};

} // namespace Varnet::Tutorial
