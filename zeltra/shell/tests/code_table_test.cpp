/*
 * Pins down the recoding of CP866 text for the other two display tables. The expected codes are
 * written out in full and indexed by code - 128, so a change to a single entry shows up by its
 * number. The first test walks the upper half code by code through the two conversion functions;
 * the second runs whole strings through recode_string, which picks the conversion by table number
 * and changes its argument in place.
 */
#include "zeltra/shell/code_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/cp866.h"

namespace zeltra {
namespace {

// Codes 128..255 in rows of 16, as the two tables give them.
constexpr int BASIC[128] = {
    176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191,  // 128
    192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207,  // 144
    208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223,  // 160
    155, 156, 157, 165, 167, 131, 132, 133, 134, 151, 149, 145, 146, 139, 140, 161,  // 176
    163, 168, 166, 169, 164, 170, 141, 169, 147, 144, 152, 150, 153, 148, 154, 128,  // 192
    129, 130, 135, 136, 137, 138, 143, 158, 159, 162, 160, 171, 172, 173, 174, 175,  // 208
    224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239,  // 224
    240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255,  // 240
};
constexpr int MIK[128] = {
    128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143,  // 128
    144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159,  // 144
    160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175,  // 160
    208, 209, 210, 211, 212, 255, 255, 255, 255, 198, 199, 215, 216, 255, 255, 207,  // 176
    192, 193, 194, 195, 196, 197, 255, 255, 200, 201, 202, 203, 204, 205, 206, 255,  // 192
    255, 255, 255, 255, 255, 255, 255, 255, 255, 217, 218, 219, 220, 221, 222, 223,  // 208
    176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191,  // 224
    133, 165, 255, 255, 255, 255, 255, 255, 255, 255, 246, 241, 213, 214, 254, 255,  // 240
};

TEST(CodeTable, EveryEntryOfBothTables) {
    // The counter is wider than a byte, so it can pass 255 and end the loop.
    for (int16_t c = 128; c <= 255; ++c) {
        EXPECT_EQ(to_basic_code_table(c), BASIC[c - 128]) << "basic " << c;
        EXPECT_EQ(to_mik_code_table(c), MIK[c - 128]) << "MIK " << c;
    }
}

std::vector<int> bytes(const std::string& s) {
    std::vector<int> out;
    // Read as unsigned char: where char is signed, codes from 128 up would come out negative and
    // match no expected value.
    for (unsigned char c : s) out.push_back(c);
    return out;
}

// In CP866 the two letters are 132 and 160. The basic table turns them into 180 and 208, while the
// MIK table keeps both, as does a number that names no table.
TEST(CodeTable, RecodeStringConvertsOnlyForTablesZeroAndTwo) {
    const std::string yes = "  Да  "_cp866;
    struct Case {
        int16_t table;
        std::vector<int> expected;
    } cases[] = {
        {CODE_TABLE_BASIC, {32, 32, 180, 208, 32, 32}},
        {CODE_TABLE_CP866, bytes(yes)},
        {CODE_TABLE_MIK, bytes(yes)},
        {3, bytes(yes)},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, as the recoding overwrites its string.
        std::string text = yes;
        recode_string(text, c.table);
        EXPECT_EQ(bytes(text), c.expected) << "table " << c.table;
    }
    // Frames and the letters р..я move in the MIK table; ASCII never changes.
    std::string frame = "╔═р я│Z"_cp866;
    // Of the frame characters, the first two keep their codes 201 and 205, and the vertical bar
    // goes from 179 to 211. The letters go from 224 to 176 and from 239 to 191.
    recode_string(frame, CODE_TABLE_MIK);
    EXPECT_EQ(bytes(frame), (std::vector<int>{201, 205, 176, 32, 191, 211, 'Z'}));
    std::string empty;
    recode_string(empty, CODE_TABLE_BASIC);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace zeltra
