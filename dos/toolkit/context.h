// The toolkit context: globals that every DOS program sets at start and keeps current, and that the
// toolkit's dialogs read directly.
#pragma once

#include <cstdint>

namespace toolkit {

// Size of the output-name buffers (the BMP name dialog edits up to 57 characters, the text-file one 40).
inline constexpr int output_name_capacity = 120;

// The screen's code table (0 basic, 1 CP866, 2 MIK), passed to the text boxes and read by the messages.
extern int16_t code_table;
// Largest pixel coordinates of the graphics screen: 639 x 349 on EGA, 639 x 479 on VGA.
extern int16_t screen_max_x;
extern int16_t screen_max_y;
// Whether the mouse is used: set once at start from pointer_driver_present().
extern int16_t use_mouse;
// Output names of the BMP and text-file dialogs, NUL-terminated, with their "name given" flags.
extern char bmp_file_name[output_name_capacity];
extern char txt_file_name[output_name_capacity];
extern int16_t bmp_name_set;
extern int16_t txt_name_set;

// Back to the values a program starts with (tests).
void reset_context();

}  // namespace toolkit
