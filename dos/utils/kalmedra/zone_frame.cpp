#include "dos/utils/kalmedra/zone_frame.h"

#include <algorithm>
#include <array>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/graph_saved_image.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/output_dialogs.h"
#include "dos/toolkit/screen_extent.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "dos/utils/kalmedra/screen_module.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/keyboard_state.h"
#include "platform/pc/machine.h"

namespace kalmedra {

namespace {

// The extended codes of Ctrl with the arrows.
constexpr int16_t key_ctrl_right = 116;
constexpr int16_t key_ctrl_left = 115;
constexpr int16_t key_ctrl_down = 145;
constexpr int16_t key_ctrl_up = 141;

// A rectangle on the screen, sides included.
struct Frame {
    int left, top, right, bottom;
    bool operator==(const Frame&) const = default;
};

// What the frame's sides cover: the top and left sides two pixels thick, the bottom and right sides one.
using FrameStrips = std::array<toolkit::SavedGraphImage, 4>;

bool save_strips(FrameStrips& strips, const Frame& f) {
    const bool saved = toolkit::graph_image_save(strips[0], f.left, f.top, f.right, f.top + 1) &&
                       toolkit::graph_image_save(strips[1], f.left, f.top, f.left + 1, f.bottom) &&
                       toolkit::graph_image_save(strips[2], f.left, f.bottom, f.right, f.bottom) &&
                       toolkit::graph_image_save(strips[3], f.right, f.top, f.right, f.bottom);
    if (!saved)
        for (auto& s : strips) s.image.reset();
    return saved;
}

// Every strip was taken before the frame was drawn, so they go back in any order.
void restore_strips(FrameStrips& strips) {
    for (auto& s : strips) toolkit::graph_image_restore(s);
}

void draw_frame(const Frame& f) {
    graph::_setcolor(picture_background == 12 ? 8 : 12);
    graph::_rectangle(graph::_GBORDER, static_cast<short>(f.left), static_cast<short>(f.top),
                      static_cast<short>(f.right), static_cast<short>(f.bottom));
}

// The frame moved: the screen under it put back, taken at the new place and the frame drawn there.
// False (nothing of the frame shown) without memory.
bool select_rect_redraw(FrameStrips& strips, const Frame& to) {
    restore_strips(strips);
    if (!save_strips(strips, to)) return false;
    draw_frame(to);
    return true;
}

// The frame after a key or a click (the same frame when it cannot move so). A side stops at the
// picture's edge and two pixels from the side facing it; a click sets a corner left of and above
// (right of and below) the other one.
Frame moved(Frame f, const Frame& picture, int16_t key, bool ctrl, int x, int y) {
    if (key == 0 || key == -1) {
        const bool inside = x >= picture.left && x <= picture.right && y >= picture.top && y <= picture.bottom;
        if (inside && key == 0 && x < f.right && y < f.bottom) {
            f.left = x;
            f.top = y;
        } else if (inside && key == -1 && x > f.left && y > f.top) {
            f.right = x;
            f.bottom = y;
        }
        return f;
    }
    if (ctrl) {
        switch (key) {
        case key_ctrl_right: if (f.right < picture.right) ++f.right; break;
        case key_ctrl_left: if (f.right - 1 > f.left + 1) --f.right; break;
        case key_ctrl_down: if (f.bottom < picture.bottom) ++f.bottom; break;
        case key_ctrl_up: if (f.bottom - 1 > f.top + 1) --f.bottom; break;
        default: break;
        }
        return f;
    }
    switch (key) {
    case toolkit::key_right: if (f.left + 2 < picture.right && f.left + 2 < f.right) ++f.left; break;
    case toolkit::key_left: if (picture.left < f.left) --f.left; break;
    case toolkit::key_down: if (f.top + 2 < picture.bottom && f.top + 2 < f.bottom) ++f.top; break;
    case toolkit::key_up: if (picture.top < f.top) --f.top; break;
    default: break;
    }
    return f;
}

// The question of the block under the bar: 1 the same file, 3 another, 0 neither.
int16_t ask_block_target() {
    const char* const line[] = {" Выделенный блок записать:"_cp866};
    toolkit::graph_message_panel(1, line, 0, 0, 184, 1, 2, 0, 2, 15, toolkit::use_mouse,
                                 toolkit::current_screen_extent());
    const char* const targets[] = {"В тот же файл"_cp866, "В другой"_cp866, "Отказываюсь"_cp866};
    const int16_t choice = coloured_column(0, targets, 0, 2, 412, 1, {12, 10, 15, 4, 10});
    toolkit::graph_message_panel_close(184, 1, 0);
    if (choice == 0) return block_same_file;
    if (choice == 1) return block_other_file;
    return block_cancelled;
}

}  // namespace

int16_t select_rect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t* left_margin, int16_t* top_margin,
                    int16_t* right_margin, int16_t* bottom_margin, int16_t x_offset, int16_t y_offset, int16_t mode) {
    const Frame picture{x1 + x_offset, y1 + y_offset, x2 + x_offset, y2 + y_offset};
    // Margins that do not fit the picture are cut to it.
    Frame f{picture.left + *left_margin, picture.top + *top_margin, picture.right - *right_margin,
            picture.bottom - *bottom_margin};
    f.left = std::clamp(f.left, picture.left, picture.right);
    f.top = std::clamp(f.top, picture.top, picture.bottom);
    f.right = std::clamp(f.right, f.left, picture.right);
    f.bottom = std::clamp(f.bottom, f.top, picture.bottom);

    FrameStrips strips;
    if (!save_strips(strips, f)) {
        pc::ring_bell(pc::machine());
        return 0;
    }
    draw_frame(f);
    int16_t x = 1, y = 1;
    for (;;) {
        const int16_t key = wait_key_or_click_at(&x, &y);
        if (key == toolkit::key_escape) {
            restore_strips(strips);
            return 0;
        }
        if (key == toolkit::key_enter) break;
        const Frame next = moved(f, picture, key, (bios::shift_state() & pc::shift_ctrl) != 0, x, y);
        if (next == f) continue;
        if (!select_rect_redraw(strips, next)) {
            pc::ring_bell(pc::machine());
            return 0;
        }
        f = next;
    }
    restore_strips(strips);
    *left_margin = static_cast<int16_t>(f.left - picture.left);
    *top_margin = static_cast<int16_t>(f.top - picture.top);
    *right_margin = static_cast<int16_t>(picture.right - f.right);
    *bottom_margin = static_cast<int16_t>(picture.bottom - f.bottom);
    if (mode != frame_block) {
        toolkit::show_graph_line_for(" Зона обработки установлена"_cp866, 200, 1, 22);
        return 1;
    }
    return ask_block_target();
}

}  // namespace kalmedra
