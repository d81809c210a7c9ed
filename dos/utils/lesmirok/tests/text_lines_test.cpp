/*
 * Checks how text is cut into pieces, how a piece is expanded for display, and how piece lengths
 * lead back to file offsets. Temporary files feed the reader, and the expected pieces carry both
 * their text and the bytes they took from the file. The index test ties the two classes together:
 * the lengths the reader reports go into the index, and the offsets that come back are used to
 * seek the reader.
 */
#include "dos/utils/lesmirok/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lesmirok {
namespace {

// `bytes` counts the line end too, which `text` leaves out: "ab" before CR LF has 4.
struct Piece {
    std::string text;
    uint16_t bytes;
    bool operator==(const Piece&) const = default;
};

// The rewind lets reading start at the first byte after the write. The caller closes the file.
std::FILE* file_of(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

std::vector<Piece> pieces_of(const std::string& bytes) {
    std::FILE* f = file_of(bytes);
    TextReader reader(f);
    std::vector<Piece> pieces;
    Piece p;
    while (reader.read_piece(p.text, p.bytes)) pieces.push_back(p);
    std::fclose(f);
    return pieces;
}

TEST(TextReader, LineEndsGoWithTheirPieceAndEveryOtherByteIsText) {
    const std::string a255(255, 'a');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Piece> pieces;
    };
    // Widths decide the cuts: 250 letters and a tab would take 258 places, so the tab opens the
    // next piece, while 247 and a tab fill exactly 255 and still take the LF, 249 bytes in all. In
    // the last case no LF follows the CR, so it is text.
    const Case cases[] = {
        {"LF", "ab\ncd\n", {{"ab", 3}, {"cd", 3}}},
        {"CR LF", "ab\r\ncd\r\n", {{"ab", 4}, {"cd", 4}}},
        {"no final line end", "ab\ncd", {{"ab", 3}, {"cd", 2}}},
        {"empty lines", "\n\r\n\n", {{"", 1}, {"", 2}, {"", 1}}},
        {"lone CR and NUL are text", std::string("a\rb\0c\r", 6), {{std::string("a\rb\0c\r", 6), 6}}},
        {"empty file", "", {}},
        {"255 characters are one piece with their line end", a255 + "\r\nx", {{a255, 257}, {"x", 1}}},
        {"256 characters are two", a255 + "b\n", {{a255, 255}, {"b", 2}}},
        {"a tab counts 8 toward the 255", std::string(250, 'a') + "\tz\n", {{std::string(250, 'a'), 250}, {"\tz", 3}}},
        {"a tab that fits", std::string(247, 'a') + "\t\n", {{std::string(247, 'a') + "\t", 249}}},
        {"a CR LF split by the piece's end", a255 + "\r", {{a255, 255}, {"\r", 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(pieces_of(c.bytes), c.pieces) << c.what;
}

TEST(TextReader, ExpandTabsShowsTabsAsEightBlanksAndControlsAsBlanks) {
    std::string line = std::string("\tA\fB\x01", 5) + std::string(1, '\0') + "C";
    expand_tabs(line);
    EXPECT_EQ(line, "        A\fB  C");
    std::string long_line(250, 'x');
    // The first tab brings the line to 258 places, which are cut back to 255: five blanks remain.
    long_line += "\t\t";
    expand_tabs(long_line);
    EXPECT_EQ(long_line, std::string(250, 'x') + std::string(5, ' '));
    // Every piece the reader gives fits the line once expanded.
    for (const Piece& p : pieces_of(std::string(100, '\t') + "\n" + std::string(300, 'y'))) {
        std::string shown = p.text;
        const std::size_t before = shown.size();
        expand_tabs(shown);
        EXPECT_LE(shown.size(), LINE_CAPACITY);
        EXPECT_GE(shown.size(), before);
    }
}

TEST(LineIndex, OffsetsAreThePlainSumsOfThePieces) {
    // The pieces take 5, 255, 255, 91, 1 and 4 bytes, so they start at 0, 5, 260, 515, 606 and
    // 607.
    const std::string text = "one\r\n" + std::string(600, 'L') + "\n\nlast";
    std::FILE* f = file_of(text);
    std::FILE* scratch = std::tmpfile();
    LineIndex index(scratch);
    TextReader reader(f);
    Piece p;
    std::vector<uint64_t> starts;
    uint64_t at = 0;
    while (reader.read_piece(p.text, p.bytes)) {
        starts.push_back(at);
        at += p.bytes;
        index.add(p.bytes);
    }
    EXPECT_EQ(at, text.size());
    ASSERT_TRUE(index.finish());
    ASSERT_EQ(starts.size(), 6u);  // "one", three pieces of the long line, the empty one, "last"
    for (std::size_t k = 0; k < starts.size(); ++k) {
        EXPECT_EQ(index.offset_of(static_cast<int64_t>(k + 1)), starts[k]) << k;
        ASSERT_TRUE(reader.seek(starts[k]));
        ASSERT_TRUE(reader.read_piece(p.text, p.bytes));
        EXPECT_EQ(static_cast<uint64_t>(p.bytes), (k + 1 < starts.size() ? starts[k + 1] : at) - starts[k]);
    }
    // Piece 8 needs seven lengths and the index has six; piece 7 would still give 611, the end of
    // the text.
    EXPECT_EQ(index.offset_of(8), std::nullopt);  // more pieces than the index holds
    std::fclose(scratch);
    std::fclose(f);

    // Without a file, adding must do nothing and each query must report failure.
    LineIndex missing(nullptr);
    missing.add(3);
    EXPECT_FALSE(missing.finish());
    EXPECT_EQ(missing.offset_of(1), std::nullopt);
}

}  // namespace
}  // namespace lesmirok
