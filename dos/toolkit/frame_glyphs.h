// The code tables of the screens' character generators and the frame glyphs each one holds.
#pragma once

#include <cstdint>

namespace toolkit {

// The value of code_table and the frame argument of the boxes; any other value counts as CP866.
enum CodeTable : int16_t {
    CODE_TABLE_BASIC = 0,  // the basic Cyrillic table
    CODE_TABLE_CP866 = 1,  // CP866 as stored
    CODE_TABLE_MIK = 2,    // the MIK table
};

struct FrameGlyphs {
    uint8_t top_left, top_right, bottom_right, bottom_left, horizontal, vertical;
};

struct CodeTableFrames {
    FrameGlyphs double_line;
    FrameGlyphs single_line;
};

inline constexpr CodeTableFrames code_table_frames[3] = {
    {{144, 145, 146, 147, 148, 149}, {160, 161, 162, 163, 164, 165}},  // basic
    {{201, 187, 188, 200, 205, 186}, {218, 191, 217, 192, 196, 179}},  // CP866
    {{201, 215, 216, 200, 205, 199}, {218, 207, 217, 192, 196, 211}},  // MIK
};

constexpr const CodeTableFrames& frames_of(int16_t table) {
    return code_table_frames[table >= CODE_TABLE_BASIC && table <= CODE_TABLE_MIK ? table : int16_t{CODE_TABLE_CP866}];
}

}  // namespace toolkit
