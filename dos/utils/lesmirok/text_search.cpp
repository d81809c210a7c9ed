/*
 * Folds letters to upper case, finds a pattern in a shown line and cuts words out of it, one byte
 * to a character. Codes above 127 go through a single step that depends on the code table.
 * find_folded folds a copy of the line only, so the pattern must already be folded by the same
 * table. word_at_cursor settles where to begin and leaves the scan to next_word.
 */
#include "dos/utils/lesmirok/text_search.h"

#include "zeltra/shell/code_table.h"

namespace lesmirok {

namespace {

unsigned char fold_cyrillic(unsigned char c, int16_t code_table) {
    if (code_table == zeltra::CODE_TABLE_CP866) {
        if (c >= 160 && c <= 175) return static_cast<unsigned char>(c - 32);
        // The lower case has a gap in this table: 175 - 32 = 143, and 224 - 80 = 144 carries on
        // from there.
        if (c >= 224 && c <= 239) return static_cast<unsigned char>(c - 80);
    } else if (code_table == zeltra::CODE_TABLE_MIK) {
        if (c >= 160 && c <= 191) return static_cast<unsigned char>(c - 32);  // а..п and р..я
        // Returns before the rule for 241 below, since that code is no letter in this table.
        return c;
    } else if (c >= 208 && c <= 239) {
        return static_cast<unsigned char>(c - 32);
    }
    return c == 241 ? 240 : c;
}

unsigned char fold(unsigned char c, int16_t code_table) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    return c > 127 ? fold_cyrillic(c, code_table) : c;
}

}  // namespace

void fold_cyrillic_case(std::string& text, int16_t code_table) {
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u > 127) c = static_cast<char>(fold_cyrillic(u, code_table));
    }
}

std::string substring_folded(std::string_view source, std::size_t from, std::size_t to, bool folded,
                             int16_t code_table) {
    if (from >= source.size() || to < from) return {};
    std::string part(source.substr(from, to - from + 1));
    if (folded)
        for (char& c : part) c = static_cast<char>(fold(static_cast<unsigned char>(c), code_table));
    return part;
}

std::optional<std::size_t> find_folded(std::string_view line, std::string_view pattern, int16_t code_table) {
    if (pattern.empty() || line.size() < pattern.size()) return std::nullopt;
    // The line is at least as long as a pattern that is not empty, so size() - 1 cannot wrap.
    const std::string folded = substring_folded(line, 0, line.size() - 1, true, code_table);
    const std::size_t j = folded.find(pattern);
    if (j == std::string::npos) return std::nullopt;
    return j;
}

bool is_word_character(unsigned char c) { return (c >= 33 && c <= 175) || (c >= 224 && c <= 241); }

std::optional<Word> next_word(std::string_view line, std::size_t from, std::size_t to) {
    if (to > line.size()) to = line.size();
    std::size_t i = from;
    while (i < to) {
        while (i < to && !is_word_character(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= to) break;
        const std::size_t first = i;
        while (i < to && is_word_character(static_cast<unsigned char>(line[i]))) ++i;
        if (i - first == 1 && line[first] == '_') continue;
        // The start is `from`, not `first`: "  ab" from 0 gives the text "ab" with start 0 and end
        // 3.
        return Word{std::string(line.substr(first, i - first)), from, i - 1};
    }
    return std::nullopt;
}

std::optional<Word> word_at_cursor(std::string_view line, std::size_t position) {
    if (position >= line.size()) return std::nullopt;
    std::size_t start = position;
    if (!is_word_character(static_cast<unsigned char>(line[position]))) {
        start = position + 1;
    } else {
        while (start > 0 && is_word_character(static_cast<unsigned char>(line[start - 1]))) --start;
    }
    // A separator in the first column would give 1; going back to 0 keeps the cursor's own cell in
    // the highlight.
    if (position == 0) start = 0;
    return next_word(line, start, line.size());
}

}  // namespace lesmirok
