/*
 * Gives the shared settings their starting values in two places, the definitions and reset_state,
 * so a changed default has to be changed in both.
 */
#include "dos/utils/kalmedra/kalmedra_state.h"

namespace kalmedra {

int16_t adapter_class = adapter_class_ega;
int16_t invert_colours = 0;
int32_t padding_step = 2;
int16_t picture_background = 1;
int16_t bmp_colour_mode = 0;
int16_t bmp_without_shades = 0;

void reset_state() {
    adapter_class = adapter_class_ega;
    invert_colours = 0;
    padding_step = 2;
    picture_background = 1;
    bmp_colour_mode = 0;
    bmp_without_shades = 0;
}

}  // namespace kalmedra
