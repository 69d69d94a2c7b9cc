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

    // Builds a stream in place, without copying the text: Begin leaves room for the longest
    // header at the start of `buffer`, the caller appends the UTF-8 text, and Finish writes the
    // header into the end of that room and the end record after the text. The stream is the
    // returned view into `buffer`.
    static constexpr std::size_t HeaderRoom = 27;
    static void Begin(std::string& buffer);
    static std::string_view Finish(std::string& buffer);
    // False, with a reason, for anything that is not a whole stream of that shape (truncated,
    // a wrong record type or id, a length prefix over 5 bytes or past the end, trailing bytes).
    static bool Unwrap(const std::vector<std::uint8_t>& bytes, std::string& text, std::string& error);

    static void WriteLength(std::vector<std::uint8_t>& out, std::uint32_t length);
};

} // namespace Varnet::Save
