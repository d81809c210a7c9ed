/*
 * Holds the globals that the toolkit's dialogs share. reset_context repeats the initial values by
 * hand, so a changed default has to be changed in both places.
 */
#include "dos/toolkit/context.h"

#include <cstring>

namespace toolkit {

int16_t code_table = 1;
int16_t screen_max_x = 639;
int16_t screen_max_y = 349;
int16_t use_mouse = 0;
char bmp_file_name[output_name_capacity] = {};
char txt_file_name[output_name_capacity] = {};
int16_t bmp_name_set = 0;
int16_t txt_name_set = 0;

void reset_context() {
    code_table = 1;
    screen_max_x = 639;
    screen_max_y = 349;
    use_mouse = 0;
    std::memset(bmp_file_name, 0, sizeof bmp_file_name);
    std::memset(txt_file_name, 0, sizeof txt_file_name);
    bmp_name_set = 0;
    txt_name_set = 0;
}

}  // namespace toolkit
