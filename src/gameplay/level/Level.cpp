/*
 * Builds a Level from JSON and decides whether it can be played. FromJson reads the plain fields,
 * runs BoardProblem on them, then resolves the colour pattern by name and finishes with
 * PatternProblem; the first failure puts its reason in error and returns nothing. Problem applies
 * the same two checks to a Level that already exists.
 */
#include "gameplay/level/Level.h"

#include "platform/core/Debug.h"
#include "platform/core/LogText.h"
#include "platform/resources/Files.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"
#include "save/PlayerData.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>

namespace Varnet::Gameplay {

namespace {

bool ReadIntValue(const nlohmann::json& value, const std::string& field, int& out, std::string& error) {
    // A number written 5.0 is a float to the library, so it is refused although its value is
    // whole.
    if (!value.is_number_integer()) {
        error = field + ": " + value.dump() + " is not a whole number";
        return false;
    }
    // Whole numbers from 0 up are parsed as unsigned and negative ones as signed, so each kind is
    // compared in its own type. Read as a long long, 18446744073709551615 would turn into -1 and
    // pass the range test.
    const bool fits = value.is_number_unsigned()
                          ? value.get<unsigned long long>() <=
                                static_cast<unsigned long long>(std::numeric_limits<int>::max())
                          : value.get<long long>() >= std::numeric_limits<int>::min() &&
                                value.get<long long>() <= std::numeric_limits<int>::max();
    if (!fits) {
        error = field + ": " + value.dump() + " is out of range";
        return false;
    }
    out = static_cast<int>(value.get<long long>());
    return true;
}

// A missing optional field keeps `out` as it is.
bool ReadInt(const nlohmann::json& document, const char* field, bool required, int& out, std::string& error) {
    const auto it = document.find(field);
    if (it == document.end()) {
        if (required) error = std::string(field) + ": missing";
        return !required;
    }
    return ReadIntValue(*it, field, out, error);
}

// Like an unknown number, an unknown name loads and fixes nothing; `unknownName` keeps it so the
// level can say so once it is known to load.
bool ReadAlgo(const nlohmann::json& document, FixedPiece& out, std::string& unknownName, std::string& error) {
    const auto it = document.find("FixedPieceAlgo");
    if (it == document.end()) return true;
    if (it->is_string()) {
        const std::string& name = it->get_ref<const std::string&>();
        if (name == "Deterministic") {
            out = FixedPiece::Deterministic;
        } else if (name == "Random") {
            out = FixedPiece::Random;
        } else {
            out = FixedPiece::None;
            unknownName = name;
        }
        return true;
    }
    int value = 0;
    if (!ReadInt(document, "FixedPieceAlgo", true, value, error)) return false;
    // The enum's underlying type is int, so every int converts and is kept as it is. A 7 matches
    // no named value and fixes nothing in LevelManager; unlike an unknown name it leaves
    // unknownName empty, so no warning follows.
    out = static_cast<FixedPiece>(value);
    return true;
}

// Returns the first broken rule, or an empty string. The order counts: the sides are bounded
// before the cells are counted, so the later checks work with 4 to 154 cells.
std::string BoardProblem(const Level& level) {
    if (level.ID < 1) return "ID: " + std::to_string(level.ID) + " is below 1";
    if (level.ID > static_cast<int>(Save::PlayerData::LevelSlots))
        return "ID: " + std::to_string(level.ID) + " is above " +
               std::to_string(Save::PlayerData::LevelSlots) + ", the number of saved star slots";
    if (level.BoardWidth < 2) return "BoardWidth: " + std::to_string(level.BoardWidth) + " is below 2";
    if (level.BoardHeight < 2) return "BoardHeight: " + std::to_string(level.BoardHeight) + " is below 2";
    if (level.BoardWidth > Level::MaxBoardWidth)
        return "BoardWidth: " + std::to_string(level.BoardWidth) + " is above " +
               std::to_string(Level::MaxBoardWidth) + ", the widest board the screen shows";
    if (level.BoardHeight > Level::MaxBoardHeight)
        return "BoardHeight: " + std::to_string(level.BoardHeight) + " is above " +
               std::to_string(Level::MaxBoardHeight) + ", the tallest board the screen shows";
    const long long cells = level.Cells();
    const std::string board =
        std::to_string(level.BoardWidth) + "x" + std::to_string(level.BoardHeight) + " board";
    // The count is checked whatever FixedPieceAlgo says, so a Deterministic level with a bad count
    // is refused too. A 5x6 board takes 0 to 30.
    if (level.NoOfFixedPieces < 0 || level.NoOfFixedPieces > cells)
        return "NoOfFixedPieces: " + std::to_string(level.NoOfFixedPieces) + " is outside 0.." +
               std::to_string(cells) + " for a " + board;
    std::set<int> listed;
    for (std::size_t k = 0; k < level.FixedPiecePositions.size(); ++k) {
        const int cell = level.FixedPiecePositions[k];
        // Cells are numbered from 0, so a 5x6 board takes 0 to 29.
        if (cell < 0 || cell >= cells)
            return "FixedPiecePositions[" + std::to_string(k) + "]: " + std::to_string(cell) +
                   " is off the " + board;
        if (!listed.insert(cell).second)
            return "FixedPiecePositions lists cell " + std::to_string(cell) + " twice";
    }
    // A board that starts solved can never be played, and its completion would never be seen.
    const bool allFixed =
        (level.FixedPieceAlgo == FixedPiece::Random && level.NoOfFixedPieces == cells) ||
        (level.FixedPieceAlgo == FixedPiece::Deterministic && static_cast<long long>(listed.size()) == cells);
    // A 2x2 board is refused with Deterministic and 0, 1, 2, 3 listed, or with Random and a count
    // of 4. The same list under Random with a count of 1 passes, because only the field in use is
    // looked at.
    if (allFixed) return "every piece starts fixed, nothing is left to place";
    return {};
}

// A null pattern is reported first, which also guards the dereference after it.
std::string PatternProblem(const Level& level) {
    if (!level.ColorPattern) return "ColorPattern: missing";
    if (std::optional<std::string_view> corner = level.ColorPattern->TransparentBlackCorner())
        return "ColorPattern: '" + level.ColorPattern->Name + "' has a transparent-black " +
               std::string(*corner);
    return {};
}

} // namespace

std::string Level::Problem() const {
    std::string problem = BoardProblem(*this);
    return problem.empty() ? PatternProblem(*this) : problem;
}

std::optional<Level> Level::FromJson(const nlohmann::json& document, std::string& error) {
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Level level;
    std::string unknownAlgo;
    // The || chain stops at the first field that fails, so error describes that one and later
    // fields stay unread.
    if (!ReadInt(document, "ID", true, level.ID, error) ||
        !ReadInt(document, "BoardWidth", true, level.BoardWidth, error) ||
        !ReadInt(document, "BoardHeight", true, level.BoardHeight, error) ||
        !ReadAlgo(document, level.FixedPieceAlgo, unknownAlgo, error) ||
        !ReadInt(document, "NoOfFixedPieces", false, level.NoOfFixedPieces, error))
        return std::nullopt;

    if (const auto it = document.find("Difficulty"); it != document.end()) {
        if (!it->is_string()) {
            error = "Difficulty: not a text";
            return std::nullopt;
        }
        level.Difficulty = it->get<std::string>();
    }
    if (const auto it = document.find("FixedPiecePositions"); it != document.end()) {
        if (!it->is_array()) {
            error = "FixedPiecePositions: not a list";
            return std::nullopt;
        }
        // Only the type and the int range are checked here; whether a cell lies on the board or
        // repeats is left to BoardProblem, which knows both sides.
        for (std::size_t k = 0; k < it->size(); ++k) {
            int cell = 0;
            if (!ReadIntValue((*it)[k], "FixedPiecePositions[" + std::to_string(k) + "]", cell, error))
                return std::nullopt;
            level.FixedPiecePositions.push_back(cell);
        }
    }

    const auto pattern = document.find("ColorPattern");
    // get_ref throws on a value of another type, so is_string has to be tested before it.
    if (pattern == document.end() || !pattern->is_string() ||
        pattern->get_ref<const std::string&>().empty()) {
        error = "ColorPattern: missing or not the name of a colour pattern";
        return std::nullopt;
    }
    level.ColorPatternName = pattern->get<std::string>();

    // The pattern is only looked up for a level whose own fields are sound, so a bad level never
    // makes Resources load (and log) a pattern on its behalf.
    if (std::string problem = BoardProblem(level); !problem.empty()) {
        error = std::move(problem);
        return std::nullopt;
    }

    // The name comes from the asset file, which may have been downloaded: it must pick a pattern
    // inside the resource tree, never a file elsewhere.
    const std::string shown = Engine::LogText::Excerpt(level.ColorPatternName);
    // Each reason is worded to follow the quoted name in the message. The path is tested only if
    // the name itself raised no objection, so the first reason is not overwritten. The messages
    // quote the excerpt, while the lookup uses the full name.
    std::string unsafe = Engine::ResourcePath::NameProblem(level.ColorPatternName);
    const std::string path = Colors::ColorPattern::ResourcePathOf(level.ColorPatternName);
    if (unsafe.empty() && !Engine::ResourcePath::ResolvesInsideRoot(path, "json"))
        unsafe = "leads out of the resource tree";
    if (!unsafe.empty()) {
        error = "ColorPattern: the name '" + shown + "' " + unsafe;
        return std::nullopt;
    }
    // A file that is not there is this level's fault alone: say so here rather than let Resources
    // write a second line about the pattern.
    if (!Engine::Files::Exists(Engine::Resources::FullPath(path, "json"))) {
        error = "ColorPattern: no colour pattern named '" + shown + "'";
        return std::nullopt;
    }
    // The level shares ownership of the pattern, so the pattern stays alive at least as long as
    // the level does.
    level.ColorPattern = Engine::Resources::Load<Colors::ColorPattern>(path);
    if (!level.ColorPattern) {
        error = "ColorPattern: '" + shown + "' could not be read";
        return std::nullopt;
    }
    // A null pattern has already been refused, so what is left to catch here is a
    // transparent-black corner.
    if (std::string problem = PatternProblem(level); !problem.empty()) {
        error = std::move(problem);
        return std::nullopt;
    }
    if (!unknownAlgo.empty())
        Engine::Debug::LogWarning("Level " + std::to_string(level.ID) + ": FixedPieceAlgo \"" + unknownAlgo +
                                  "\" is neither Deterministic nor Random; no piece starts fixed");
    return level;
}

void Level::RegisterAsset() {
    Engine::Resources::RegisterJsonType<Level>(&Level::FromJson);
}

} // namespace Varnet::Gameplay
