/*
 * Turns the positional argument strings into the calculator's settings. Each text is first read as
 * a 64-bit integer and narrowed only after its range check, so a huge number can't wrap round into
 * a valid one. The row is moved to the nearest limit; the other settings fall back to a default.
 */
#include "dos/utils/tomvaru/calculator_arguments.h"

#include <algorithm>
#include <cstdint>

namespace tomvaru {

namespace {

// The decimal integer the text starts with, held at +-2^40 so that no run of digits overflows.
int64_t leading_integer(const char* text) {
    constexpr int64_t limit = int64_t{1} << 40;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    // The limit is applied after each digit, so the product stays near 1.1 * 10^13, far inside
    // int64_t.
    for (; *p >= '0' && *p <= '9'; ++p) value = std::min(value * 10 + (*p - '0'), limit);
    return negative ? -value : value;
}

// The value when it lies in lo..hi, else the default.
int16_t in_range(int64_t value, int lo, int hi, int16_t fallback) {
    return value >= lo && value <= hi ? static_cast<int16_t>(value) : fallback;
}

}  // namespace

CalculatorArguments read_calculator_arguments(int argc, const char* const* argv) {
    CalculatorArguments a;
    const auto present = [&](int i) { return i < argc && argv[i] != nullptr; };
    const auto colour = [&](int i, int16_t& field) {
        // The fallback is the field's own initial value: "16" for the text colour leaves 7.
        if (present(i)) field = in_range(leading_integer(argv[i]), 0, 15, field);
    };
    if (present(1)) a.set_text_mode = in_range(leading_integer(argv[1]), 0, 1, 0);
    // 0 becomes 1 and 12 becomes 9.
    if (present(2)) a.top_row = static_cast<int16_t>(std::clamp<int64_t>(leading_integer(argv[2]), 1, 9));
    colour(3, a.text_colour);
    colour(4, a.window_background);
    colour(5, a.frame_colour);
    colour(6, a.menu_colour);
    colour(7, a.help_text_colour);
    colour(8, a.help_background);
    if (present(9)) a.code_table = in_range(leading_integer(argv[9]), 0, 2, 1);
    if (present(10)) a.text_page = in_range(leading_integer(argv[10]), 0, INT16_MAX, 0);
    if (present(11)) a.exit_mode = in_range(leading_integer(argv[11]), 0, 2, 2);
    return a;
}

}  // namespace tomvaru
