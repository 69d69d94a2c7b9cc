/*
 * Logs one line per save or board event while tracing is switched on. The save events go through
 * Line, which reports size and checksum, and the board events through BoardLine, which reports the
 * key and, where a board is given, its cells. Both check one shared flag, off at the start, before
 * building any text. Equal bytes give equal checksums, so a "writing" line can be matched with its
 * "written" or "failed" line.
 */
#include "save/SaveTrace.h"

#include "platform/core/Debug.h"

#include <array>
#include <cstdio>

namespace Varnet::Save {

namespace {

bool& EnabledFlag() {
    static bool enabled = false;
    return enabled;
}

void Line(std::string_view what, std::string_view bytes) {
    if (!EnabledFlag()) return;
    char text[96];
    // The precision argument bounds the label because a string_view need not end in a null; %08x
    // keeps leading zeros.
    std::snprintf(text, sizeof text, "save-trace: %.*s size=%zu crc32=%08x", static_cast<int>(what.size()),
                  what.data(), bytes.size(), static_cast<unsigned>(SaveTrace::Crc32(bytes)));
    // A warning, so the line is written even where the info lines are switched off.
    Engine::Debug::LogWarning(text);
}

// The key goes last: pattern names may hold spaces.
void BoardLine(std::string_view what, const std::string& key, const LevelState* board) {
    if (!EnabledFlag()) return;
    std::string line = "save-trace: board " + std::string(what);
    // With no board the cells part is left out entirely, while a board without entries gives an
    // empty "cells=". Entries 3:7 and 4:1 give "cells=3:7,4:1".
    if (board != nullptr) {
        line += " cells=";
        bool first = true;
        for (const BoardConfiguration& entry : board->BoardConfigurations()) {
            if (!first) line += ',';
            first = false;
            line += std::to_string(entry.HolderID) + ":" + std::to_string(entry.PieceID);
        }
    }
    line += " key=" + key;
    Engine::Debug::LogWarning(line);
}

} // namespace

void SaveTrace::SetEnabled(bool on) {
    EnabledFlag() = on;
}

bool SaveTrace::Enabled() {
    return EnabledFlag();
}

std::uint32_t SaveTrace::Crc32(std::string_view bytes) {
    // Built once, on the first call, then reused; each entry is the result of eight single-bit
    // steps on its index.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    // Empty input skips the loop, so the two inversions cancel and the result is 0.
    return crc ^ 0xFFFFFFFFu;
}

void SaveTrace::Writing(std::string_view bytes) {
    Line("writing", bytes);
}

void SaveTrace::Written(std::string_view bytes) {
    Line("written", bytes);
}

void SaveTrace::Failed(std::string_view bytes) {
    Line("failed", bytes);
}

void SaveTrace::Resumed(const std::string& key, const LevelState& board) {
    BoardLine("resumed", key, &board);
}

void SaveTrace::Dealt(const std::string& key) {
    BoardLine("dealt", key, nullptr);
}

void SaveTrace::Placed(const std::string& key, const LevelState& board) {
    BoardLine("placed", key, &board);
}

void SaveTrace::Completed(const std::string& key) {
    BoardLine("completed", key, nullptr);
}

} // namespace Varnet::Save
