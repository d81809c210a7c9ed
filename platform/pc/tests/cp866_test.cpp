/*
 * Checks the conversions between CP866 and UTF-8 both ways: literals at compile time, each of the
 * 256 codes alone, and whole texts at run time. Expected bytes are mostly spelled out as numbers,
 * so the conversion is not measured against itself.
 */
#include "platform/pc/cp866.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

std::vector<unsigned> bytes_of(const char* s) {
    std::vector<unsigned> out;
    // Without the cast a char from 0x80 up could be negative and turn into a huge unsigned value.
    for (; *s; ++s) out.push_back(static_cast<unsigned char>(*s));
    return out;
}

TEST(Cp866, LiteralIsConvertedWhileCompiling) {
    constexpr const char* text = "Нехватает оперативной памяти"_cp866;
    // Does not build unless Н became 0x8D during compilation.
    static_assert(text[0] == '\x8D');
    const std::vector<unsigned> expected = {0x8D, 0xA5, 0xE5, 0xA2, 0xA0, 0xE2, 0xA0, 0xA5, 0xE2, 0x20,
                                            0xAE, 0xAF, 0xA5, 0xE0, 0xA0, 0xE2, 0xA8, 0xA2, 0xAD, 0xAE,
                                            0xA9, 0x20, 0xAF, 0xA0, 0xAC, 0xEF, 0xE2, 0xA8};
    EXPECT_EQ(bytes_of(text), expected);
}

TEST(Cp866, LiteralKeepsControlsAndPicksTheRightBlocks) {
    // Lower-case Cyrillic lies in two blocks, а to п from 0xA0 and р to я from 0xE0; р tests the
    // jump.
    EXPECT_EQ(bytes_of("a\nЁё╔═№ р"_cp866),
              (std::vector<unsigned>{'a', '\n', 0xF0, 0xF1, 0xC9, 0xCD, 0xFC, ' ', 0xE0}));
    EXPECT_EQ(bytes_of("☺▲⌂"_cp866), (std::vector<unsigned>{0x01, 0x1E, 0x7F}));
}

TEST(Cp866, EveryCodeRoundTripsThroughUtf8) {
    std::set<char32_t> seen;
    for (int code = 0; code < 256; ++code) {
        const std::string one(1, static_cast<char>(code));
        const std::string utf8 = cp866::to_utf8(one);
        EXPECT_EQ(cp866::from_utf8(utf8), one) << "code " << code;
        // insert reports false for a code point already seen, since two codes sharing one could
        // not both be converted back.
        EXPECT_TRUE(seen.insert(cp866::to_unicode_table[static_cast<std::size_t>(code)]).second)
            << "code " << code << " shares its code point";
    }
}

TEST(Cp866, RunTimeConversionsOfWholeTexts) {
    EXPECT_EQ(cp866::to_utf8("\x8F\xE0\xA8\xA2\xA5\xE2"), "Привет");
    EXPECT_EQ(cp866::from_utf8("Привет, A1"), "\x8F\xE0\xA8\xA2\xA5\xE2, A1");
    // What CP866 lacks, and broken UTF-8, become '?'.
    EXPECT_EQ(cp866::from_utf8("€x\xC3"), "?x?");
    EXPECT_EQ(cp866::glyph_utf8(0), " ");
    EXPECT_EQ(cp866::glyph_utf8(0xDB), "█");
}

}  // namespace
