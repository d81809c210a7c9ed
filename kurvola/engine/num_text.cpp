/*
 * Converts typed text to numbers and numbers to text. TextToReal and TextToInt first pass the text
 * through CheckNumText, which admits only digits, signs, the separator and an exponent, and then
 * through ParseWholeReal, which rejects what that looser check let by. In the other direction
 * FormatGeneral rearranges the digits of a scientific form, while FormatFixed and FormatInt share
 * Pad for the field width.
 */
#include "kurvola/engine/num_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace kurvola {

namespace {

// The cast matters where char is signed: bytes from 0x80 up, such as those of UTF-8 Cyrillic
// letters, would otherwise be negative and trimmed as blanks.
bool IsBlankOrControl(char ch) { return static_cast<unsigned char>(ch) <= ' '; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
    return text;
}

// The whole text (after CheckNumText) as a finite double; `comma` is the separator to read as ".".
bool ParseWholeReal(std::string_view text, bool comma, double& value) {
    std::string s(Trim(text));
    if (comma)
        for (char& ch : s)
            if (ch == ',') ch = '.';
    const char* first = s.data();
    const char* last = s.data() + s.size();
    bool negative = false;
    // from_chars accepts a leading minus but no plus, so the sign is taken off here and applied at
    // the end.
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    double v = 0.0;
    const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    // Some texts pass CheckNumText and fail here: "1E+" and "1E2,5" leave characters unread, a
    // lone "," has no digit, and "1E999" is out of range.
    if (ec != std::errc() || end != last || !std::isfinite(v)) return false;
    value = negative ? -v : v;
    return true;
}

std::string Pad(std::string s, int width) {
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
    return s;
}

}  // namespace

int CheckNumText(std::string_view text, int mode) {
    text = Trim(text);
    if (text.empty()) return 0;
    size_t pos = 0;
    if (text[0] == '+' || text[0] == '-') {
        if (text.size() == 1) return -1;
        pos = 1;
    }
    const size_t first_significant = pos;
    const char separator = mode == 0 ? '.' : mode == 1 ? ',' : '\0';
    bool separator_seen = false;
    bool exponent_seen = false;
    for (; pos < text.size(); ++pos) {
        const char ch = text[pos];
        if (ch >= '0' && ch <= '9') continue;
        if (!separator_seen && separator != '\0' && ch == separator) {
            separator_seen = true;
            continue;
        }
        // An E needs something before and after it and may occur once: "E5", "+E5" and "1E" give
        // -1. A sign right after it is skipped along with it.
        if ((ch == 'E' || ch == 'e') && pos != first_significant && pos + 1 < text.size() &&
            !exponent_seen) {
            exponent_seen = true;
            if (text[pos + 1] == '+' || text[pos + 1] == '-') ++pos;
            continue;
        }
        return -1;
    }
    return separator_seen ? 1 : 2;
}

bool TextToReal(std::string_view text, double& value) {
    if (CheckNumText(text, 1) < 1) return false;
    return ParseWholeReal(text, true, value);
}

bool TextToInt(std::string_view text, int& value) {
    if (CheckNumText(text, 2) != 2) return false;
    double v = 0.0;
    if (!ParseWholeReal(text, false, v)) return false;
    v = std::trunc(v);
    // The range is tested before the cast, because converting an out-of-range double to int is
    // undefined. "15E-1" arrives here as 1 after truncation from 1.5.
    if (v < static_cast<double>(INT_MIN) || v > static_cast<double>(INT_MAX)) return false;
    value = static_cast<int>(v);
    return true;
}

std::string FormatGeneral(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0.0) return "0";
    // 15 significant digits as d.dddddddddddddde±x; the exponent is the rounded one.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view sci(buf, res.ptr - buf);
    const size_t e = sci.find('e');
    std::string digits;
    for (char ch : sci.substr(0, e))
        if (ch != '.') digits += ch;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);

    std::string out = value < 0 ? "-" : "";
    // 1234.5 has the digits 12345 and exponent 3, so four digits stand before the comma: "1234,5".
    // 0.00015 has the digits 15 and exponent -4, so three zeros follow "0,". 300 has the single
    // digit 3 and is filled up with two zeros.
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            out += "0,";
            out.append(-exponent - 1, '0');
            out += digits;
        } else {
            const size_t int_len = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= int_len) {
                out += digits;
                out.append(int_len - digits.size(), '0');
            } else {
                out += digits.substr(0, int_len);
                out += ',';
                out += digits.substr(int_len);
            }
        }
    } else {
        out += digits[0];
        if (digits.size() > 1) {
            out += ',';
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
}

std::string FormatG(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return std::string(buf, res.ptr);
}

std::string FormatFixed(double value, int width, int precision) {
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    // The largest doubles need 309 digits before the point, so a high precision can exceed the 400
    // characters; the shorter general form is used then.
    if (res.ec != std::errc()) return Pad(FormatG(value), width);
    return Pad(std::string(buf, res.ptr), width);
}

std::string FormatInt(long long value, int width) { return Pad(std::to_string(value), width); }

}  // namespace kurvola
