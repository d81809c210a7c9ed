#include "dos/utils/lesmirok/text_search.h"

#include <gtest/gtest.h>

#include "platform/pc/cp866.h"

namespace lesmirok {
namespace {

std::string folded(std::string text, int16_t table) {
    fold_cyrillic_case(text, table);
    return text;
}

TEST(TextSearch, CyrillicLettersFoldByTheCodeTable) {
    // CP866: а..п, р..я and ё to their capitals; Latin letters are substring_folded's.
    EXPECT_EQ(folded("абвгдежзийклмноп рстуфхцчшщъыьэюя ёЁ abc"_cp866, 1),
              "АБВГДЕЖЗИЙКЛМНОП РСТУФХЦЧШЩЪЫЬЭЮЯ ЁЁ abc"_cp866);
    EXPECT_EQ(substring_folded("Образец ok"_cp866, 0, 99, true, 1), "ОБРАЗЕЦ OK"_cp866);
    EXPECT_EQ(substring_folded("Образец ok"_cp866, 0, 99, false, 1), "Образец ok"_cp866);
    // Box characters stay what they are in CP866 and MIK.
    const std::string box = "\xB0\xC4\xDB\xF2";
    EXPECT_EQ(folded(box, 1), box);
    // MIK: а..п at 160..175 and р..я at 176..191; nothing else moves.
    std::string mik = {'\xA0', '\xAF', '\xB0', '\xBF', '\xE0', '\xF1', '\x80'};
    EXPECT_EQ(folded(mik, 2), (std::string{'\x80', '\x8F', '\x90', '\x9F', '\xE0', '\xF1', '\x80'}));
    // The letters at the ISO places (code table 0): а..я at 208..239 and ё at 241.
    std::string iso = {'\xD0', '\xEF', '\xF1', '\xA0', '\xE0'};
    EXPECT_EQ(folded(iso, 0), (std::string{'\xB0', '\xCF', '\xF0', '\xA0', '\xC0'}));
}

TEST(TextSearch, SubstringsStayInsideTheSource) {
    EXPECT_EQ(substring_folded("abcdef", 2, 3, false, 1), "cd");
    EXPECT_EQ(substring_folded("abcdef", 4, 100, true, 1), "EF");
    EXPECT_EQ(substring_folded("abc", 3, 5, false, 1), "");
    EXPECT_EQ(substring_folded("", 0, 0, false, 1), "");
}

TEST(TextSearch, TheFirstMatchOfALineIsFoundUpToItsVeryEnd) {
    const std::string pattern = "ОБРАЗЕЦ"_cp866;
    EXPECT_EQ(find_folded("Здесь ОБРАЗЕЦ и образец"_cp866, pattern, 1), 6u);
    EXPECT_EQ(find_folded("и ещё Образец"_cp866, pattern, 1), 6u);  // the match ends the line
    EXPECT_EQ(find_folded("образец"_cp866, pattern, 1), 0u);         // the whole line
    EXPECT_EQ(find_folded("образе"_cp866, pattern, 1), std::nullopt);  // shorter than the pattern
    EXPECT_EQ(find_folded("ничего"_cp866, pattern, 1), std::nullopt);
    EXPECT_EQ(find_folded("the end XYZZY", "XYZZY", 1), 8u);
}

TEST(TextSearch, WordsUnderTheCursor) {
    struct Case {
        std::string line;
        std::size_t position;
        bool found;
        std::string word;
        std::size_t start, end;
    };
    const std::string cyr = "слово Ёлка"_cp866;
    const Case cases[] = {
        {"alpha beta", 2, true, "alpha", 0, 4},       // inside a word: from its start
        {"alpha beta", 0, true, "alpha", 0, 4},
        {"alpha beta", 5, true, "beta", 6, 9},        // on the blank: from its right neighbour
        {"alpha   beta", 6, true, "beta", 7, 11},     // the blanks after the start are skipped
        {"alpha beta", 8, true, "beta", 6, 9},
        {"a _ b", 2, true, "b", 2, 4},                // a lone "_" is passed over
        {"a _x b", 2, true, "_x", 2, 3},              // a word that begins with "_" is a word
        {"x \xC4\xC4 y", 2, true, "y", 3, 5},         // box characters part words
        {cyr, 7, true, "Ёлка"_cp866, 6, 9},
        {"word   ", 5, false, "", 0, 0},              // blanks to the end
        {"word", 4, false, "", 0, 0},                 // past the line's end
        {"", 0, false, "", 0, 0},
        {"_", 0, false, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " @" + std::to_string(c.position));
        const std::optional<Word> w = word_at_cursor(c.line, c.position);
        ASSERT_EQ(w.has_value(), c.found);
        if (!w) continue;
        EXPECT_EQ(w->text, c.word);
        EXPECT_EQ(w->start, c.start);
        EXPECT_EQ(w->end, c.end);
    }
}

}  // namespace
}  // namespace lesmirok
