// lesmirok's reading of a text file: the file as pieces of at most 255 shown characters, the way those
// pieces are shown (expand_tabs), and the line index that takes the viewer back to an earlier piece.
//
// A piece is a line, or a part of a line whose shown text would pass 255 characters. The line end (LF,
// or CR LF) goes with the piece that ends the line and is not part of its text, so LF and CR LF files
// show alike; any other byte, NUL and a lone CR included, is text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace lesmirok {

// Characters of a shown line.
inline constexpr std::size_t LINE_CAPACITY = 255;
// Blanks a tab is shown as.
inline constexpr std::size_t TAB_WIDTH = 8;

// In place: a tab becomes 8 blanks and every other character 0 to 31 but the form feed a blank; the line
// is cut at 255 characters.
void expand_tabs(std::string& line);

// The pieces of a text file in order, read through a buffer of its own so that the viewer can go back to
// any byte offset.
class TextReader {
public:
    explicit TextReader(std::FILE* file) : file_(file) {}

    // The next piece as read (before expand_tabs, which never makes it longer than 255 characters) and the
    // bytes it took in the file, its line end included; false at the end of the file.
    bool read_piece(std::string& text, uint16_t& bytes);
    // Goes to a byte offset from the file's start; false when the file cannot seek there.
    bool seek(uint64_t offset);
    bool rewind() { return seek(0); }

private:
    int peek(std::size_t ahead);
    void take(std::size_t count) { at_ += count; }

    std::FILE* file_;
    std::vector<unsigned char> buffer_ = std::vector<unsigned char>(1 << 16);
    std::size_t at_ = 0;
    std::size_t end_ = 0;
};

// The line index: the bytes each piece took in the file, one 16-bit little-endian word a piece, in a
// scratch file of the viewer's own. The offset of piece k is the plain sum of the words of the pieces
// before it.
class LineIndex {
public:
    // The stream of the scratch file (null when it could not be made), written in one pass by add.
    explicit LineIndex(std::FILE* stream) : file_(stream), usable_(stream != nullptr) {}

    void add(uint16_t bytes);
    // Ends the writing; false when the index cannot be used (not made, or a write failed).
    bool finish();
    // The byte offset of piece `line` (from 1), read back from the index; nullopt when the index is not
    // usable or holds fewer pieces.
    std::optional<uint64_t> offset_of(int64_t line);

private:
    std::FILE* file_;
    bool usable_;
};

}  // namespace lesmirok
