// Code tables of the package's screens. The programs hold their texts in CP866; a screen that carries
// another Cyrillic table shows them converted through one of two fixed tables.
#pragma once

#include <cstdint>
#include <string>

namespace zeltra {

enum CodeTable : int16_t {
    CODE_TABLE_BASIC = 0,  // letters at the ISO 8859-5 places, box drawing moved into 128..175
    CODE_TABLE_CP866 = 1,  // as stored
    CODE_TABLE_MIK = 2,
};

// The converted code of one character 128..255; any other code comes back as it is.
int16_t to_basic_code_table(int16_t code);
int16_t to_mik_code_table(int16_t code);

// Converts the characters 128..255 of a CP866 text in place for code table 0 or 2; with any other
// table, or for characters below 128, nothing changes.
void recode_string(char* text, int16_t code_table);
void recode_string(std::string& text, int16_t code_table);

}  // namespace zeltra
