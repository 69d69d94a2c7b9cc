/*
 * Checks the excerpt that makes foreign text fit for a log line. Control bytes and bytes that do
 * not form valid UTF-8 come out as \x and two hex digits, while whole characters pass unchanged.
 * Longer text is cut at a number of characters, 80 unless the caller gives another, and ends in
 * three dots.
 */
#include "platform/core/LogText.h"

#include <gtest/gtest.h>

#include <string>

using Engine::LogText;

namespace {

TEST(LogTextTest, ControlBytesAndBrokenUtf8AreEscapedWholeCharactersPass) {
    struct Case {
        const char* Name;
        std::string Text;
        std::string Shown;
    };
    // The NUL case passes a length, since a plain literal would end at the NUL. The CSI literal is
    // split because the 2 after \x9B would otherwise be read as another hex digit.
    const Case cases[] = {
        {"plain", "bad-token", "bad-token"},
        {"escape sequence", "\x1b[2J", "\\x1B[2J"},
        {"newline and tab", "a\nb\tc", "a\\x0Ab\\x09c"},
        {"NUL", std::string("a\0b", 3), "a\\x00b"},
        {"DEL", "a\x7f", "a\\x7F"},
        {"UTF-8 letters", "D\xC3\xA4mmerung", "D\xC3\xA4mmerung"},
        {"four-byte character", "\xF0\x9F\x8C\x88", "\xF0\x9F\x8C\x88"},
        {"C1 control (CSI)",
         "\xC2\x9B"
         "2J",
         "\\xC2\\x9B2J"},
        {"lone continuation byte", "\x80x", "\\x80x"},
        {"truncated character", "a\xC3", "a\\xC3"},
        {"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(LogText::Excerpt(c.Text), c.Shown);
    }
}

TEST(LogTextTest, AtMostTheLimitOfCharactersThenAnEllipsis) {
    // Exactly 80 characters fit without dots; the 81st brings them, added on top of the 80.
    EXPECT_EQ(LogText::Excerpt(std::string(80, 'x')), std::string(80, 'x'));
    EXPECT_EQ(LogText::Excerpt(std::string(81, 'x')), std::string(80, 'x') + "...");
    const std::string huge(10 * 1024 * 1024, 'y');
    EXPECT_EQ(LogText::Excerpt(huge), std::string(80, 'y') + "...");
    // The limit counts characters, so an escaped byte or a letter of two bytes is one of them.
    EXPECT_EQ(LogText::Excerpt(std::string(3, '\x01'), 2), "\\x01\\x01...");
    EXPECT_EQ(LogText::Excerpt("\xC3\xA4\xC3\xA4\xC3\xA4", 2), "\xC3\xA4\xC3\xA4...");
    EXPECT_EQ(LogText::Excerpt(""), "");
}

} // namespace
