/*
 * Reads a text file in pieces that fit one line of LINE_CAPACITY places, expands them for display,
 * and keeps their byte lengths in a file so that a piece's offset can be found again. The reader
 * works through a buffer that it refills on demand. Lengths are added in reading order, then
 * finished, then summed to get an offset that the reader can seek to.
 */
#include "dos/utils/lesmirok/text_lines.h"

#include <array>

namespace lesmirok {

void expand_tabs(std::string& line) {
    std::string shown;
    shown.reserve(LINE_CAPACITY);
    for (const char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\t') {
            shown.append(TAB_WIDTH, ' ');
        } else {
            shown.push_back(c < 32 && c != '\f' ? ' ' : ch);
        }
        // Checked after the append, so a tab can overshoot by up to seven places; the resize below
        // cuts them off.
        if (shown.size() >= LINE_CAPACITY) break;
    }
    if (shown.size() > LINE_CAPACITY) shown.resize(LINE_CAPACITY);
    line = std::move(shown);
}

int TextReader::peek(std::size_t ahead) {
    if (at_ + ahead >= end_) {
        // The unread bytes, at_ up to end_, move to the front, so a CR at the buffer's end stays
        // while its successor is read.
        if (at_ > 0) {
            std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(at_), buffer_.begin() + static_cast<std::ptrdiff_t>(end_),
                      buffer_.begin());
            end_ -= at_;
            at_ = 0;
        }
        while (ahead >= end_) {
            const std::size_t n = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
            if (n == 0) return EOF;
            end_ += n;
        }
    }
    return buffer_[at_ + ahead];
}

bool TextReader::read_piece(std::string& text, uint16_t& bytes) {
    text.clear();
    bytes = 0;
    std::size_t width = 0;
    // The line end, LF or CR LF, after `text`: taken, and the piece ends.
    const auto line_end = [&]() -> bool {
        const int c = peek(0);
        const std::size_t length = c == '\n' ? 1 : c == '\r' && peek(1) == '\n' ? 2 : 0;
        take(length);
        bytes = static_cast<uint16_t>(bytes + length);
        return length > 0;
    };
    for (;;) {
        const int c = peek(0);
        // A last line without a line end is still a piece; the call after it returns false.
        if (c == EOF) return bytes > 0;
        if (line_end()) return true;
        const std::size_t w = c == '\t' ? TAB_WIDTH : 1;
        // Only a tab gets here, as a piece that reaches full width returns below. The tab stays
        // unread for the next piece.
        if (width + w > LINE_CAPACITY) {  // the line goes on in the next piece
            return true;
        }
        take(1);
        ++bytes;
        text.push_back(static_cast<char>(c));
        width += w;
        if (width == LINE_CAPACITY) {
            line_end();  // a full piece that ends its line takes the line end with it
            return true;
        }
    }
}

bool TextReader::seek(uint64_t offset) {
    // Dropping the buffered bytes makes the next peek read from the new position.
    at_ = end_ = 0;
    std::clearerr(file_);
    return offset <= static_cast<uint64_t>(INT64_MAX) && fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
}

void LineIndex::add(uint16_t bytes) {
    if (!usable_) return;
    const unsigned char word[2] = {static_cast<unsigned char>(bytes & 0xFF), static_cast<unsigned char>(bytes >> 8)};
    // One failed write ends the index for good, since a missing length would shift all later sums.
    if (std::fwrite(word, 1, 2, file_) != 2) usable_ = false;
}

bool LineIndex::finish() {
    // A buffered write may fail only here, and the rewind in offset_of reports no error.
    if (usable_ && std::fflush(file_) != 0) usable_ = false;
    return usable_;
}

std::optional<uint64_t> LineIndex::offset_of(int64_t line) {
    if (!usable_ || line < 1) return std::nullopt;
    std::rewind(file_);
    uint64_t sum = 0;
    std::array<unsigned char, 4096> words{};
    for (int64_t left = line - 1; left > 0;) {
        const std::size_t want = static_cast<std::size_t>(std::min<int64_t>(left, words.size() / 2));
        if (std::fread(words.data(), 2, want, file_) != want) return std::nullopt;
        for (std::size_t i = 0; i < want; ++i) sum += static_cast<uint64_t>(words[2 * i] | words[2 * i + 1] << 8);
        left -= static_cast<int64_t>(want);
    }
    return sum;
}

}  // namespace lesmirok
