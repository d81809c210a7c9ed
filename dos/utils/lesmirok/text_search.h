// lesmirok's search: case folding by code table, the comparison of a line with the pattern, and the words
// that Enter takes from under the cursor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lesmirok {

// Characters of a search pattern.
inline constexpr std::size_t PATTERN_CAPACITY = 33;

// In place, the Cyrillic letters to upper case by the screen's code table: CP866 (1) 160 to 175 - 32,
// 224 to 239 - 80, 241 to 240; MIK (2) 160 to 191 - 32 (its а..п and р..я follow each other); the letters
// at the ISO places (0 and any other table) 208 to 239 - 32, 241 to 240.
void fold_cyrillic_case(std::string& text, int16_t code_table);

// The characters from..to (inclusive; limited to the source's length, empty when from is at or past its
// end), with fold the Latin letters and, by the code table, the Cyrillic ones to upper case.
std::string substring_folded(std::string_view source, std::size_t from, std::size_t to, bool fold, int16_t code_table);

// The first place j of the line where its n characters from j, folded, equal the (folded) pattern; j runs
// up to L - n, so a match at the line's very end is found and a line shorter than the pattern has none.
std::optional<std::size_t> find_folded(std::string_view line, std::string_view pattern, int16_t code_table);

// Word characters: 33 to 175 and 224 to 241 (letters, digits and signs of CP866, its Cyrillic letters,
// Ё and ё); every other code, blanks and box-drawing characters among them, parts words.
bool is_word_character(unsigned char c);

struct Word {
    std::string text;
    std::size_t start = 0;  // where the search for it began: what Enter highlights runs from here
    std::size_t end = 0;    // the index of its last character
};

// The first word of line[from..to) (to limited to the line's length): separators skipped, a word that is
// the single character "_" passed over.
std::optional<Word> next_word(std::string_view line, std::size_t from, std::size_t to);

// The word at `position` of the line or, on a separator, the next one after it: the start is the first
// character of the word the position stands in (0 at the line's start), or the place after the separator
// the cursor stands on. Nothing at or past the line's end.
std::optional<Word> word_at_cursor(std::string_view line, std::size_t position);

}  // namespace lesmirok
