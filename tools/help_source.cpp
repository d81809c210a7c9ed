/*
 * Turns the UTF-8 help source into sections of CP866 lines, then into the bytes of a file with
 * fixed-length records. parse checks section order, characters, line length and line count as it
 * reads, and stops at the first problem with an empty vector and a message. help_file_bytes
 * repeats none of those checks, so it relies on getting parse's result together with the same
 * record length.
 */
#include "tools/help_source.h"

#include "platform/pc/cp866.h"
#include "zeltra/shell/help_file.h"

namespace help_source {

namespace {

constexpr std::string_view SECTION_MARK = "@@ ";

// The line in CP866, or false when a character has no CP866 code or is a control character.
bool to_cp866(std::string_view utf8, std::string& out) {
    out.clear();
    // The loop has no increment of its own: decode_utf8 moves i past the character it reads.
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = cp866::decode_utf8(utf8, i);
        const int b = cp866::from_unicode(c);
        if (c == 0xFFFD || b == cp866::not_in_cp866 || c < 0x20 || c == 0x7F) return false;
        out.push_back(static_cast<char>(b));
    }
    return true;
}

}  // namespace

std::vector<Section> parse(std::string_view source, uint16_t record_length, std::string& error) {
    std::vector<Section> sections;
    int line_number = 0;
    const auto refuse = [&](const std::string& why) {
        error = "line " + std::to_string(line_number) + ": " + why;
        return std::vector<Section>{};
    };
    while (!source.empty()) {
        ++line_number;
        const std::size_t end = source.find('\n');
        std::string_view line = source.substr(0, end);
        // A last line without a newline is still taken: end is npos then, and the whole rest is
        // consumed.
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (line.substr(0, SECTION_MARK.size()) == SECTION_MARK) {
            const std::string expected = std::to_string(sections.size());
            const std::string_view rest = line.substr(SECTION_MARK.size());
            // The number must match in full: while "0" is expected, "@@ 0" and "@@ 0 a" pass, but
            // "@@ 01 a" fails because a '1' follows the match instead of a space.
            if (rest.substr(0, expected.size()) != expected ||
                (rest.size() > expected.size() && rest[expected.size()] != ' '))
                return refuse("section " + expected + " expected here");
            // A header numbered 12 passes the number test above once twelve sections exist, so the
            // count needs its own test.
            if (sections.size() == zeltra::HELP_SECTION_COUNT) return refuse("only sections 0 to 11 exist");
            sections.emplace_back();
            continue;
        }
        if (sections.empty()) return refuse("text before the first section line \"@@ 0 ...\"");
        std::string text;
        if (!to_cp866(line, text)) return refuse("a character that CP866 lacks, or a control character");
        // text holds one byte per character after the conversion, so size() counts characters, not
        // UTF-8 bytes.
        if (text.size() > record_length)
            return refuse(std::to_string(text.size()) + " characters, more than the " + std::to_string(record_length) +
                          " of a record");
        Section& s = sections.back();
        const auto most = static_cast<std::size_t>(zeltra::HELP_SECTION_RECORDS[sections.size() - 1]);
        if (s.lines.size() == most)
            return refuse("section " + std::to_string(sections.size() - 1) + " has room for " + std::to_string(most) +
                          " lines only");
        s.lines.push_back(text);
    }
    if (sections.size() != zeltra::HELP_SECTION_COUNT) {
        // The message names the line after the last one read, where the missing section would
        // begin.
        line_number = line_number + 1;
        return refuse("the source ends before section " + std::to_string(sections.size()));
    }
    return sections;
}

std::string help_file_bytes(const std::vector<Section>& sections, uint16_t record_length) {
    std::string bytes;
    // Low byte first: 76 is written as the bytes 4C 00.
    bytes.push_back(static_cast<char>(record_length & 0xFF));
    bytes.push_back(static_cast<char>(record_length >> 8));
    for (std::size_t k = 0; k < sections.size() && k < zeltra::HELP_SECTION_COUNT; ++k) {
        for (int r = 0; r < zeltra::HELP_SECTION_RECORDS[k]; ++r) {
            std::string record = static_cast<std::size_t>(r) < sections[k].lines.size() ? sections[k].lines[r] : "";
            // Pads a short or absent line to a full record, so that a record's offset follows from
            // its index alone.
            record.resize(record_length, '\0');
            bytes += record;
        }
    }
    return bytes;
}

}  // namespace help_source
