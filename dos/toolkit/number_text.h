// The text of a number field while it is typed, and its conversion: shared by the toolkit's number fields
// and the programs' number cells, so that every field takes the same characters and the same numbers.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace toolkit {

enum class NumberKind { real, integer };

// The typed text of a number field and the state that decides which characters may follow.
class NumberText {
public:
    NumberText(NumberKind kind, int max_chars) : kind_(kind), max_(max_chars) {}

    const std::string& text() const { return text_; }
    int size() const { return static_cast<int>(text_.size()); }

    // Appends the character when the field has room and the state allows it.
    bool accept(char c) {
        if (size() >= max_ || !allowed(c)) return false;
        text_ += c;
        if (kind_ == NumberKind::real) {
            if (c == '.') state_ = after_point;
            if (c == 'e' || c == 'E') state_ = in_exponent;
        }
        return true;
    }
    void erase_last() {
        const char c = text_.back();
        text_.pop_back();
        if (c == 'e' || c == 'E') state_ = after_point;
        if (c == '.') state_ = mantissa;
    }
    void clear() {
        text_.clear();
        state_ = mantissa;
    }

private:
    static constexpr int mantissa = 0, after_point = 1, in_exponent = 3;

    bool allowed(char c) const {
        const bool digit = c >= '0' && c <= '9';
        const bool sign = c == '+' || c == '-';
        if (kind_ == NumberKind::integer) return digit || (sign && text_.empty());
        switch (state_) {
        case mantissa: return digit || sign || c == '.' || c == 'e' || c == 'E';
        case after_point: return digit || sign || c == 'e' || c == 'E';
        default: return digit || sign;
        }
    }

    NumberKind kind_;
    int max_;
    std::string text_;
    int state_ = mantissa;
};

// A real text: the whole text must be one number (nothing taken by its prefix) whose size fits the type.
// An underflow gives the nearest value (0 or a tiny one); an overflow is refused.
inline std::optional<double> parse_real(const std::string& text, bool single_precision) {
    if (text.empty()) return 0.0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    if (!std::isfinite(v)) return std::nullopt;  // an overflow gives an infinity
    if (single_precision) {
        if (std::fabs(v) > FLT_MAX) return std::nullopt;
        return static_cast<double>(static_cast<float>(v));
    }
    return v;
}

// An integer text: a sign at most, then at least one digit, inside [min, max].
inline std::optional<int64_t> parse_integer(const std::string& text, int64_t min, int64_t max) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    if (i == text.size()) return std::nullopt;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
        if (v > max + 1) return std::nullopt;  // the field's length keeps this far from overflow anyway
    }
    if (negative) v = -v;
    if (v < min || v > max) return std::nullopt;
    return v;
}

}  // namespace toolkit
