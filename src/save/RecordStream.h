#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Varnet::Save {

// The record stream the save file is wrapped in: a stream header, one string object holding the
// save text, and the end record. Only this exact shape is written or accepted.
//   00 | root id 1 | header id -1 | major 1 | minor 0      (int32 little-endian)
//   06 | object id 1 | length (7-bit groups, low first) | UTF-8 bytes
//   0B
class RecordStream {
public:
    static std::vector<std::uint8_t> Wrap(std::string_view text);
    // False, with a reason, for anything that is not a whole stream of that shape (truncated,
    // a wrong record type or id, a length prefix over 5 bytes or past the end, trailing bytes).
    static bool Unwrap(const std::vector<std::uint8_t>& bytes, std::string& text, std::string& error);

    static void WriteLength(std::vector<std::uint8_t>& out, std::uint32_t length);
};

} // namespace Varnet::Save
