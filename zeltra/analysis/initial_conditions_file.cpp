/*
 * Writes and reads the text that holds a run's starting state. The four writers differ in the
 * callback that prints the node values; a shared helper prints the flag line and decides success
 * at the commit. The readers all end in the double-precision stream reader, which loads the stream
 * into memory, splits it into words and parses them into a temporary array. The path versions add
 * opening and closing, and the float stream version adds a range check. The caller's arrays are
 * filled only after every needed word has passed.
 */
#include "zeltra/analysis/initial_conditions_file.h"

#include "zeltra/model/data_file.h"

#include <charconv>
#include <limits>
#include <cmath>
#include <cstdio>
#include <vector>

namespace zeltra {

namespace {

// The callback gets the open stream after the flag line and returns nothing, so a print that fails
// inside it has to surface in commit(). Until that succeeds the old file stays in place.
template <typename WriteNodes>
int16_t write_file(const std::string& path, int16_t gravity_flag, WriteNodes write_nodes) {
    ReplacingFile file(path);
    if (file.stream() == nullptr) return INITIAL_CONDITIONS_NOT_CREATED;
    std::fprintf(file.stream(), " %d\n", gravity_flag);
    write_nodes(file.stream());
    return file.commit() ? INITIAL_CONDITIONS_WRITTEN : INITIAL_CONDITIONS_NOT_CREATED;
}

// Splits a text into blank-separated words, the way the C library's scanf skips white space.
class WordReader {
public:
    // The reader owns the text because the words it hands out are views into it; a word is valid
    // only while its reader lives.
    explicit WordReader(std::string text) : text_(std::move(text)) {}

    // False at the end of the text.
    bool next(std::string_view& word) {
        while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
        // Trailing blanks end here too, so a final line break never yields an empty word.
        if (pos_ >= text_.size()) return false;
        const size_t start = pos_;
        while (pos_ < text_.size() && !is_blank(text_[pos_])) ++pos_;
        word = std::string_view(text_).substr(start, pos_ - start);
        return true;
    }

private:
    // Compared directly, so neither the current locale nor a negative char matters.
    static bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
    std::string text_;
    size_t pos_ = 0;
};

// The word must be used up to its last character: "12abc" stops at the a, short of the word's end,
// and is refused.
bool parse_whole(std::string_view word, double& value) {
    // from_chars accepts a leading minus but no plus, so a plus is dropped first.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also reads "inf" and "nan" without an error, hence the separate finite check.
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

// A flag of 40000 comes back as a range error instead of wrapping, and "1.0" is refused because
// parsing stops at the point.
bool parse_whole(std::string_view word, int16_t& value) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

}  // namespace

// For 3 nodes this gives two lines of " 0 0 0". The reader ignores line breaks and takes the six
// words as three pairs, which works because all are 0.
int16_t write_zero_initial_conditions(const std::string& path, int16_t node_count) {
    return write_file(path, 1, [&](std::FILE* f) {
        for (int half = 0; half < 2; ++half) {
            for (int i = 1; i <= node_count; ++i) std::fputs(" 0", f);
            std::fputs("\n", f);
        }
    });
}

int16_t write_previous_run_initial_conditions(const std::string& path, int16_t node_count, const float* velocity,
                                              const float* displacement) {
    return write_file(path, 1, [&](std::FILE* f) {
        // %g keeps six significant digits: 0.12345678 is stored as 0.123457.
        for (int i = 1; i <= node_count; ++i) std::fprintf(f, " %g %g", velocity[i], displacement[i]);
        std::fputs("\n", f);
    });
}

int16_t write_static_deflection_initial_conditions(const std::string& path, int16_t gravity_flag,
                                                   int16_t node_count, const double* displacement) {
    return write_file(path, gravity_flag, [&](std::FILE* f) {
        for (int i = 1; i <= node_count; ++i) std::fprintf(f, " 0 %g", displacement[i]);
        std::fputs("\n", f);
    });
}

int16_t write_table_initial_conditions(const std::string& path, int16_t gravity_flag, int16_t node_count,
                                       const int16_t* node_codes, const float* velocity, const float* displacement) {
    return write_file(path, gravity_flag, [&](std::FILE* f) {
        for (int i = 1; i <= node_count; ++i) {
            // Whatever the arrays hold for a node that does not move, zeros are written. The pair
            // cannot be left out, since the reader assigns values to nodes by position alone.
            if (node_codes[i] > 0)
                std::fprintf(f, " %g %g", static_cast<double>(velocity[i]), static_cast<double>(displacement[i]));
            else
                std::fputs(" 0 0", f);
        }
        std::fputs("\n", f);
    });
}

namespace {

// The pointer type picks the float or the double stream reader.
template <typename Real>
int16_t read_file(const std::string& path, int16_t node_count, int16_t& gravity_flag, Real* velocity,
                  Real* displacement) {
    // Binary mode can leave carriage returns in the text; WordReader skips them as blanks.
    std::FILE* f = open_data_file(path, "rb");
    if (f == nullptr) return INITIAL_CONDITIONS_NOT_FOUND;
    const int16_t result = read_initial_conditions(f, node_count, gravity_flag, velocity, displacement);
    // Closed whatever the result, since the stream reader leaves that to its caller.
    std::fclose(f);
    return result;
}

}  // namespace

int16_t read_initial_conditions(const std::string& path, int16_t node_count, int16_t& gravity_flag,
                                double* velocity, double* displacement) {
    return read_file(path, node_count, gravity_flag, velocity, displacement);
}

int16_t read_initial_conditions(const std::string& path, int16_t node_count, int16_t& gravity_flag,
                                float* velocity, float* displacement) {
    return read_file(path, node_count, gravity_flag, velocity, displacement);
}

int16_t read_initial_conditions(std::FILE* f, int16_t node_count, int16_t& gravity_flag, float* velocity,
                                float* displacement) {
    const int count = node_count < 0 ? 0 : node_count;
    // One spare element makes these 1-based like the caller's arrays, and keeps them non-empty for
    // 0 nodes.
    std::vector<double> v(static_cast<size_t>(count) + 1), x(static_cast<size_t>(count) + 1);
    int16_t flag = 0;
    const int16_t result = read_initial_conditions(f, node_count, flag, v.data(), x.data());
    if (result != INITIAL_CONDITIONS_READ) return result;
    // 1e39 is a finite double but lies above the float maximum of about 3.4e38, so the conversion
    // below could not represent it.
    constexpr double largest = std::numeric_limits<float>::max();
    for (int i = 1; i <= count; ++i)
        if (std::fabs(v[static_cast<size_t>(i)]) > largest || std::fabs(x[static_cast<size_t>(i)]) > largest)
            return INITIAL_CONDITIONS_DAMAGED;
    // The flag waits for the range check as well, so a refused file changes nothing.
    gravity_flag = flag;
    for (int i = 1; i <= count; ++i) {
        velocity[i] = static_cast<float>(v[static_cast<size_t>(i)]);
        displacement[i] = static_cast<float>(x[static_cast<size_t>(i)]);
    }
    return INITIAL_CONDITIONS_READ;
}

int16_t read_initial_conditions(std::FILE* f, int16_t node_count, int16_t& gravity_flag, double* velocity,
                                double* displacement) {
    std::string text;
    char buffer[4096];
    // fread gives 0 both at the end and on an error; ferror tells them apart afterwards.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    if (std::ferror(f)) return INITIAL_CONDITIONS_DAMAGED;
    WordReader words(std::move(text));

    std::string_view word;
    int16_t flag = 0;
    if (!words.next(word)) return INITIAL_CONDITIONS_SHORT;
    if (!parse_whole(word, flag)) return INITIAL_CONDITIONS_DAMAGED;
    const int count = node_count < 0 ? 0 : node_count;
    // Node i has its velocity at 2(i - 1) and its displacement right after: node 3 uses elements 4
    // and 5. Words after the last pair are not looked at.
    std::vector<double> values(2 * static_cast<size_t>(count));
    for (double& value : values) {
        if (!words.next(word)) return INITIAL_CONDITIONS_SHORT;
        if (!parse_whole(word, value)) return INITIAL_CONDITIONS_DAMAGED;
    }
    gravity_flag = flag;
    for (int i = 1; i <= count; ++i) {
        velocity[i] = values[2 * (i - 1)];
        displacement[i] = values[2 * (i - 1) + 1];
    }
    return INITIAL_CONDITIONS_READ;
}

}  // namespace zeltra
