// lesmirok's reading of arbitrary bytes as a text file: the pieces take every byte once and fit the
// line once expanded, the index's sums lead back to each piece, and the search agrees with a plain
// comparison at every place. The first bytes also serve as a pattern.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/utils/lesmirok/text_lines.h"
#include "dos/utils/lesmirok/text_search.h"

using namespace lesmirok;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::tmpfile();
    std::FILE* scratch = std::tmpfile();
    if (!file || !scratch) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::rewind(file);

    const std::string pattern_text(reinterpret_cast<const char*>(data), size < PATTERN_CAPACITY ? size : PATTERN_CAPACITY);
    const int16_t table = size > 0 ? static_cast<int16_t>(data[0] % 3) : 1;
    const std::string pattern = substring_folded(pattern_text, 0, pattern_text.size(), true, table);

    TextReader reader(file);
    LineIndex index(scratch);
    std::vector<uint64_t> starts;
    uint64_t at = 0;
    std::string text;
    uint16_t bytes = 0;
    while (reader.read_piece(text, bytes)) {
        if (bytes == 0 || text.size() > bytes || text.size() > LINE_CAPACITY) std::abort();
        starts.push_back(at);
        at += bytes;
        index.add(bytes);
        expand_tabs(text);
        if (text.size() > LINE_CAPACITY) std::abort();
        const auto found = find_folded(text, pattern, table);
        for (std::size_t j = 0; !pattern.empty() && j + pattern.size() <= text.size(); ++j) {
            const bool same = substring_folded(text, j, j + pattern.size() - 1, true, table) == pattern;
            if (same && (!found || *found > j)) std::abort();
            if (found && *found == j && !same) std::abort();
            if (found && *found == j) break;
        }
        if (found && *found + pattern.size() > text.size()) std::abort();
        if (const auto w = word_at_cursor(text, size % 260)) {
            if (w->end >= text.size() || w->text.empty() || w->start > w->end) std::abort();
        }
    }
    if (at != size || !index.finish()) std::abort();
    for (std::size_t k = 0; k < starts.size(); k += 1 + starts.size() / 16) {
        const auto offset = index.offset_of(static_cast<int64_t>(k + 1));
        if (!offset || *offset != starts[k]) std::abort();
    }
    std::fclose(scratch);
    std::fclose(file);
    return 0;
}
