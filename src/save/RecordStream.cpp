/*
 * Frames a text between a fixed header and an end record, and takes such a frame apart again.
 * Begin, appending the text and Finish must follow in that order on one buffer, whose first
 * HeaderRoom bytes stay reserved until Finish fills them; Wrap runs the same steps on a buffer of
 * its own. Unwrap walks the bytes once from the front and stops with a reason at the first
 * mismatch.
 */
#include "save/RecordStream.h"

#include <cstring>

namespace Varnet::Save {

namespace {
// Shifting an unsigned copy gives the same byte order on any machine; -1 becomes FF FF FF FF.
void WriteInt32(std::vector<std::uint8_t>& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>((u >> (8 * i)) & 0xFFu));
}

// On failure neither `pos` nor `v` changes.
bool ReadInt32(const std::vector<std::uint8_t>& in, std::size_t& pos, std::int32_t& v) {
    if (pos + 4 > in.size()) return false;
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(in[pos + static_cast<std::size_t>(i)]) << (8 * i);
    pos += 4;
    v = static_cast<std::int32_t>(u);
    return true;
}

constexpr std::uint8_t HeaderRecord = 0x00;
constexpr std::uint8_t StringRecord = 0x06;
constexpr std::uint8_t EndRecord = 0x0B;
} // namespace

// Seven bits per byte, with the top bit set while more follow: 300 gives AC 02. The do-while makes
// a length of 0 still write one byte.
void RecordStream::WriteLength(std::vector<std::uint8_t>& out, std::uint32_t length) {
    do {
        std::uint8_t group = length & 0x7Fu;
        length >>= 7;
        if (length != 0) group |= 0x80u;
        out.push_back(group);
    } while (length != 0);
}

std::vector<std::uint8_t> RecordStream::Wrap(std::string_view text) {
    std::string buffer;
    buffer.reserve(HeaderRoom + text.size() + 1);
    Begin(buffer);
    buffer += text;
    const std::string_view stream = Finish(buffer);
    return std::vector<std::uint8_t>(stream.begin(), stream.end());
}

void RecordStream::Begin(std::string& buffer) {
    // Replaces whatever the buffer held, so text must be appended only after this call.
    buffer.assign(HeaderRoom, '\0');
}

std::string_view RecordStream::Finish(std::string& buffer) {
    // Relies on Begin having run: with fewer than HeaderRoom bytes the subtraction would wrap.
    const std::size_t textLength = buffer.size() - HeaderRoom;
    std::vector<std::uint8_t> header;
    header.reserve(HeaderRoom);
    header.push_back(HeaderRecord);
    WriteInt32(header, 1);
    WriteInt32(header, -1);
    WriteInt32(header, 1);
    WriteInt32(header, 0);
    header.push_back(StringRecord);
    WriteInt32(header, 1);
    WriteLength(header, static_cast<std::uint32_t>(textLength));
    // The header takes 22 bytes plus 1 to 5 for the length, at most 27. A 300-byte text needs 24,
    // so the stream starts at offset 3 and the header ends right where the text begins.
    const std::size_t start = HeaderRoom - header.size();
    std::memcpy(buffer.data() + start, header.data(), header.size());
    buffer.push_back(static_cast<char>(EndRecord));
    // Taken after the push_back, which may move the storage; later changes to the buffer can
    // invalidate the view.
    return std::string_view(buffer).substr(start);
}

bool RecordStream::Unwrap(const std::vector<std::uint8_t>& in, std::string& text, std::string& error) {
    std::size_t pos = 0;
    std::int32_t root = 0, header = 0, major = 0, minor = 0, objectId = 0;
    if (in.empty() || in[pos++] != HeaderRecord) {
        error = "no stream header";
        return false;
    }
    if (!ReadInt32(in, pos, root) || !ReadInt32(in, pos, header) || !ReadInt32(in, pos, major) ||
        !ReadInt32(in, pos, minor)) {
        error = "stream header cut short";
        return false;
    }
    if (root != 1 || header != -1 || major != 1 || minor != 0) {
        error = "unexpected stream header values";
        return false;
    }
    if (pos >= in.size() || in[pos++] != StringRecord) {
        error = "no string record after the header";
        return false;
    }
    if (!ReadInt32(in, pos, objectId) || objectId != 1) {
        error = "string record has no object id 1";
        return false;
    }
    std::uint64_t length = 0;
    int groups = 0;
    while (true) {
        if (pos >= in.size()) {
            error = "length prefix cut short";
            return false;
        }
        std::uint8_t b = in[pos++];
        // Five groups can carry 35 bits, so the sum is kept in 64 bits and an oversized length
        // reaches the range check intact.
        length |= static_cast<std::uint64_t>(b & 0x7Fu) << (7 * groups);
        ++groups;
        if ((b & 0x80u) == 0) break;
        // Tested after the break, so a fifth byte that ends the prefix is still accepted.
        if (groups == 5) {
            error = "length prefix longer than 5 bytes";
            return false;
        }
    }
    // Compares with the bytes left instead of adding to `pos`, which cannot overflow.
    if (length > 0x7FFFFFFFu || length > in.size() - pos) {
        error = "text length " + std::to_string(length) + " runs past the end of the file";
        return false;
    }
    std::size_t n = static_cast<std::size_t>(length);
    // A length that uses up all remaining bytes passes the check above but leaves no room for the
    // end record.
    if (pos + n >= in.size() || in[pos + n] != EndRecord) {
        error = "no end record after the text";
        return false;
    }
    if (pos + n + 1 != in.size()) {
        error = "bytes after the end record";
        return false;
    }
    // The only write to `text`, so a refused stream leaves the caller's string unchanged.
    text.assign(reinterpret_cast<const char*>(in.data() + pos), n);
    return true;
}

} // namespace Varnet::Save
