/*
 * Copies text into a log-friendly form one character at a time, up to a limit. Plain ASCII passes
 * through, bytes above it are checked as UTF-8, and whatever is a control or malformed is written
 * as hex escapes.
 */
#include "platform/core/LogText.h"

#include <cstdio>

namespace Engine {

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    // Room for four characters and the terminator: byte 0x1B becomes \x1B.
    char buffer[5];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
    out += buffer;
}

// Length of the well-formed UTF-8 character starting at text[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i, char32_t& code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // Bytes 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could only start overlong
    // forms, so none of them is a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // A character cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        // For "ä", bytes C3 A4, the lead leaves 3 and this step gives (3 << 6) | 0x24 = 0xE4.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::string LogText::Excerpt(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Tested only while text remains, so with limit 3 "abc" stays whole and "abcd" becomes
        // "abc...".
        if (characters == limit) {
            out += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F)
                AppendEscaped(out, byte);
            else
                out += static_cast<char>(byte);
            ++i;
        } else {
            char32_t code = 0;
            const std::size_t length = Utf8Length(text, i, code);
            // C1 controls (U+0080..U+009F) act on terminals just as the C0 ones do.
            if (length == 0 || code < 0xA0) {
                // Escapes one byte and resumes at the next, so a stray lead byte does not swallow
                // the valid text after it.
                AppendEscaped(out, byte);
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
        }
        // An escape counts as one character though it is four wide, so 80 characters give at most
        // 323 bytes with the dots.
        ++characters;
    }
    return out;
}

} // namespace Engine
