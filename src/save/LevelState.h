#pragma once

#include "save/BoardConfiguration.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Varnet::Save {

// The half-played board of one Relax level, stored under the level's key.
class LevelState {
public:
    std::string Key;
    int LastSortingOrder = 60; // the drag selector's draw order, restored with the board

    // One entry per board holder that holds a piece, in holder order. Reading gives the stored
    // list itself; assigning stores a copy, so the caller's list stays its own.
    std::vector<BoardConfiguration>& BoardConfigurations() { return _BoardConfigurations; }
    const std::vector<BoardConfiguration>& BoardConfigurations() const { return _BoardConfigurations; }
    void SetBoardConfigurations(const std::vector<BoardConfiguration>& value) {
        _BoardConfigurations = value;
    }

    // The stored content only; the kept text below plays no part.
    bool operator==(const LevelState& other) const {
        return Key == other.Key && LastSortingOrder == other.LastSortingOrder &&
               _BoardConfigurations == other._BoardConfigurations;
    }

    nlohmann::json ToJson() const;
    // Appends the text ToJson().dump() gives. The text is kept with the content it was made from
    // and reused while that content is unchanged: a save rewrites every stored board, but play
    // changes one of them at a time.
    void AppendJsonText(std::string& out) const;
    // Sets the keys present on a default state; on failure `out` is untouched and error names
    // the field (prefixed with `path`).
    static bool FromJson(const nlohmann::json& json, LevelState& out, std::string& error,
                         std::string_view path = "LevelState");

private:
    // The last text written and a copy of what it was written from. The whole content is
    // compared before the text is reused, so no way of changing a state (its public fields, a
    // reference to its boards held across saves) can leave the text stale. A copied state starts
    // without one: a copy is usually about to be changed, and the text is the big part.
    struct WrittenText {
        std::string Key;
        int LastSortingOrder = 0;
        std::vector<BoardConfiguration> Boards;
        std::string Text;

        WrittenText() = default;
        WrittenText(const WrittenText&) {}
        WrittenText(WrittenText&&) noexcept = default;
        WrittenText& operator=(const WrittenText&) {
            *this = WrittenText();
            return *this;
        }
        WrittenText& operator=(WrittenText&&) noexcept = default;
    };

    bool Written() const;

    std::vector<BoardConfiguration> _BoardConfigurations;
    mutable WrittenText _Written;
};

} // namespace Varnet::Save
