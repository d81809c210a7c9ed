/*
 * Holds the default arrow shape and the reset that gives a mouse record its starting state for a
 * video mode. The reset takes no lock, so a caller sharing the record with another process must
 * hold it.
 */
#include "platform/pc/mouse_state.h"

#include "platform/pc/video.h"

namespace pc {

// An arrow of 10 x 16 dots with a black outline; screen-mask rows keep the screen outside it.
const std::array<uint16_t, 32> default_graphics_pointer = {
    // screen mask (AND)
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFCFF,
    // cursor mask (XOR)
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};

void reset_mouse(MouseState& s, uint8_t video_mode) {
    const ModeInfo* info = mode_info(video_mode);
    // A mode without an entry is treated as text: 640 x 200 gives maxima of 639 and 199 and a
    // centre at 320, 100.
    const bool graphics = info && info->graphics;
    const int width = graphics ? info->width : 640;
    const int height = graphics ? info->height : 200;
    const uint8_t installed = s.installed;
    const uint8_t down = s.buttons_down;
    const uint32_t changes = s.changes;
    s = MouseState{};
    s.installed = installed;
    s.buttons_down = down;
    // Carried over and raised, not cleared, so a reader comparing counts notices the reset.
    s.changes = changes + 1;
    s.visible_counter = -1;
    s.x_max = static_cast<int16_t>(width - 1);
    s.y_max = static_cast<int16_t>(height - 1);
    s.x = static_cast<int16_t>(width / 2);
    s.y = static_cast<int16_t>(height / 2);
    s.graphics_shape = default_graphics_pointer;
    s.text_screen_mask = default_text_screen_mask;
    s.text_cursor_mask = default_text_cursor_mask;
}

}  // namespace pc
