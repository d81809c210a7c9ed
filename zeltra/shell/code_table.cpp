/*
 * Converts characters and whole texts through two 128-entry tables that are built at compile time,
 * one for each target code table. The single-character functions and recode_string read the same
 * tables, so both give the same codes. A text must be converted once only, since its results are
 * valid inputs too: in the basic table 128 becomes 176, and a second pass would make that 155.
 */
#include "zeltra/shell/code_table.h"

#include <array>

namespace zeltra {

namespace {

using Table = std::array<uint8_t, 128>;  // entry c - 128

constexpr Table make_basic_table() {
    // The steps below together fill every code from 128 to 255. An entry left at 0 would put a
    // terminator into a recoded string and cut it short.
    Table t{};
    for (int c = 128; c <= 175; ++c) t[c - 128] = static_cast<uint8_t>(c + 48);  // А..п
    for (int c = 224; c <= 255; ++c) t[c - 128] = static_cast<uint8_t>(c);
    t[176 - 128] = 155;  // the shades
    t[177 - 128] = 156;
    t[178 - 128] = 157;
    for (int c = 219; c <= 223; ++c) t[c - 128] = static_cast<uint8_t>(c - 48);
    for (int c : {181, 182, 183, 184, 189, 190}) t[c - 128] = static_cast<uint8_t>(c - 50);
    constexpr std::array<std::array<int, 2>, 34> box = {{
        {179, 165}, {180, 167}, {185, 151}, {186, 149}, {187, 145}, {188, 146}, {191, 161}, {192, 163},
        {193, 168}, {194, 166}, {195, 169}, {196, 164}, {197, 170}, {198, 141}, {199, 169}, {200, 147},
        {201, 144}, {202, 152}, {203, 150}, {204, 153}, {205, 148}, {206, 154}, {207, 128}, {208, 129},
        {209, 130}, {210, 135}, {211, 136}, {212, 137}, {213, 138}, {214, 143}, {215, 158}, {216, 159},
        {217, 162}, {218, 160},
    }};
    for (const auto& [in, out] : box) t[in - 128] = static_cast<uint8_t>(out);
    return t;
}

constexpr Table make_mik_table() {
    Table t{};
    // This fill has to come first, as the later steps overwrite it; codes that none of them names,
    // such as 181 to 184, stay 255.
    for (int c = 128; c <= 255; ++c) t[c - 128] = 255;  // what the table lacks
    auto keep = [&](int from, int to) {
        for (int c = from; c <= to; ++c) t[c - 128] = static_cast<uint8_t>(c);
    };
    keep(128, 175);
    keep(192, 197);
    keep(200, 206);
    keep(217, 223);
    keep(254, 255);
    for (int c = 224; c <= 239; ++c) t[c - 128] = static_cast<uint8_t>(c - 48);  // р..я
    for (int c = 176; c <= 178; ++c) t[c - 128] = static_cast<uint8_t>(c + 32);
    constexpr std::array<std::array<int, 2>, 13> moved = {{
        {179, 211}, {180, 212}, {185, 198}, {186, 199}, {187, 215}, {188, 216}, {191, 207},
        {240, 133}, {241, 165}, {250, 246}, {251, 241}, {252, 213}, {253, 214},
    }};
    for (const auto& [in, out] : moved) t[in - 128] = static_cast<uint8_t>(out);
    return t;
}

constexpr Table BASIC = make_basic_table();
constexpr Table MIK = make_mik_table();

int16_t convert(const Table& table, int16_t code) {
    // The range is tested before the subscript, so a negative code is returned and does not index
    // the table.
    return code >= 128 && code <= 255 ? table[static_cast<size_t>(code - 128)] : code;
}

}  // namespace

int16_t to_basic_code_table(int16_t code) { return convert(BASIC, code); }
int16_t to_mik_code_table(int16_t code) { return convert(MIK, code); }

void recode_string(char* text, int16_t code_table) {
    if (!text || (code_table != CODE_TABLE_BASIC && code_table != CODE_TABLE_MIK)) return;
    const Table& table = code_table == CODE_TABLE_BASIC ? BASIC : MIK;
    for (; *text; ++text) {
        // Where char is signed, code 128 reads as -128, so the comparison and the subscript need
        // the unsigned value.
        const auto c = static_cast<unsigned char>(*text);
        if (c >= 128) *text = static_cast<char>(table[c - 128]);
    }
}

// Works on the string's own buffer up to the first zero character; the length stays the same.
void recode_string(std::string& text, int16_t code_table) { recode_string(text.data(), code_table); }

}  // namespace zeltra
