#pragma once

#include "save/LevelState.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Varnet::Save {

// Log lines that identify every save and every resumed board, for the tests that kill the game
// mid-save: they tell which bytes the file must hold afterwards and what a relaunch must show.
// Off unless asked for (--trace-saves); one line per save is too much for normal play.
//     save-trace: writing size=<bytes> crc32=<8 hex digits>   (before the file is touched)
//     save-trace: written size=<bytes> crc32=<8 hex digits>   (the file now holds exactly these bytes)
//     save-trace: failed size=<bytes> crc32=<8 hex digits>    (the old file is still in place)
//     save-trace: board resumed cells=<holder>:<piece>,... key=<level key, to the end of the line>
//     save-trace: board dealt key=<level key>
//     save-trace: board placed cells=<holder>:<piece>,... key=<level key>   (after each release)
//     save-trace: board completed key=<level key>   (its stored board is about to be removed)
class SaveTrace {
public:
    static void SetEnabled(bool on);
    static bool Enabled();

    // The CRC-32 of zip and PNG (reflected, polynomial 0xEDB88320), so any script can check it.
    static std::uint32_t Crc32(std::string_view bytes);

    static void Writing(std::string_view bytes);
    static void Written(std::string_view bytes);
    static void Failed(std::string_view bytes);
    // `board` is the live board as a snapshot, holder by holder.
    static void Resumed(const std::string& key, const LevelState& board);
    static void Dealt(const std::string& key);
    static void Placed(const std::string& key, const LevelState& board);
    static void Completed(const std::string& key);
};

} // namespace Varnet::Save
