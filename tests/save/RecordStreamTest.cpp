/*
 * Checks the bytes that RecordStream puts around a text and what it accepts on the way back. Wrap
 * gives a 17-byte header, a text record with type byte 0x06 and a four-byte number, a length
 * prefix, the text, and the end byte 0x0B. One test pins those bytes in full; later ones cut or
 * patch wrapped streams at fixed offsets, so a change of layout moves the offsets here too.
 */
#include "save/RecordStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Varnet::Save::RecordStream;
using Bytes = std::vector<std::uint8_t>;

TEST(RecordStreamTest, WrapsAbcExactlyAsTheFileFormatSays) {
    const Bytes expected = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                            0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06,
                            0x01, 0x00, 0x00, 0x00, 0x03, 'a',  'b',  'c',  0x0B};
    EXPECT_EQ(RecordStream::Wrap("abc"), expected);
}

// Each prefix byte carries seven bits of the length, and its top bit says that another byte
// follows. 200 is 1 * 128 + 72, so 72 (0x48) goes first with the top bit set, as 0xC8, and then
// 0x01.
TEST(RecordStreamTest, LengthPrefixUsesSevenBitGroupsLowFirst) {
    struct Case {
        std::uint32_t length;
        Bytes prefix;
    } cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {200, {0xC8, 0x01}},
        {16384, {0x80, 0x80, 0x01}},
        {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        Bytes out;
        RecordStream::WriteLength(out, c.length);
        EXPECT_EQ(out, c.prefix);
    }
}

TEST(RecordStreamTest, RoundTripsTextOfEveryPrefixSize) {
    // The sizes reach prefixes of one to four bytes: 127 is the last to fit in one, 20000 needs
    // three and 3000000 four.
    for (std::size_t n : {0u, 1u, 127u, 128u, 200u, 20000u, 3000000u}) {
        SCOPED_TRACE(n);
        std::string text(n, 'x');
        if (n > 2) text[1] = '\xC3', text[2] = '\xA9'; // UTF-8 passes through as bytes
        std::string back, error;
        ASSERT_TRUE(RecordStream::Unwrap(RecordStream::Wrap(text), back, error)) << error;
        EXPECT_EQ(back, text);
    }
}

TEST(RecordStreamTest, DamagedStreamsAreRefusedWithAReason) {
    const Bytes good = RecordStream::Wrap("{\"a\":1}");
    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"header only", Bytes(good.begin(), good.begin() + 17)},
        {"cut inside the text", Bytes(good.begin(), good.end() - 3)},
        {"no end record", Bytes(good.begin(), good.end() - 1)},
        {"trailing byte",
         [&] {
             Bytes b = good;
             b.push_back(0);
             return b;
         }()},
        {"wrong record type",
         [&] {
             Bytes b = good;
             // Offset 17 is the first byte after the header, where the text record's 0x06 stands.
             b[17] = 0x07;
             return b;
         }()},
        {"wrong version",
         [&] {
             Bytes b = good;
             b[9] = 2;
             return b;
         }()},
        {"length past the end",
         [&] {
             Bytes b = good;
             // Offset 22 holds the length prefix: 7 for this text, raised to 127 while only 8
             // bytes follow it.
             b[22] = 0x7F;
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text, error;
        EXPECT_FALSE(RecordStream::Unwrap(c.bytes, text, error));
        EXPECT_FALSE(error.empty());
    }
}

// A prefix may spend more groups than its value needs, up to five; a sixth is refused even when
// the text and the end record that follow are whole.
TEST(RecordStreamTest, ALengthPrefixOfFiveBytesIsReadAndOneOfSixRefused) {
    const Bytes good = RecordStream::Wrap("abc");
    const auto withPrefix = [&](const Bytes& prefix) {
        // The header is everything before the one-byte prefix; the text and end record follow it.
        Bytes b(good.begin(), good.begin() + 22);
        for (std::uint8_t byte : prefix)
            b.push_back(byte);
        for (std::size_t i = 23; i < good.size(); ++i)
            b.push_back(good[i]);
        return b;
    };
    std::string text, error;
    // 0x83 gives 3 and the four bytes after it add only zero bits, so the five bytes still mean a
    // length of 3.
    ASSERT_TRUE(RecordStream::Unwrap(withPrefix({0x83, 0x80, 0x80, 0x80, 0x00}), text, error)) << error;
    EXPECT_EQ(text, "abc");

    text.clear();
    EXPECT_FALSE(RecordStream::Unwrap(withPrefix({0x83, 0x80, 0x80, 0x80, 0x80, 0x00}), text, error));
    EXPECT_NE(error.find("5 bytes"), std::string::npos) << error;
}
