/*
 * Draws panels of text lines that either wait for a key and vanish or stay open until a close
 * call. An open panel keeps the screen beneath it in one of two file-level backgrounds, chosen by
 * its instance, and the close or the next opening of that instance puts it back. The public panel
 * calls go through replaceable hooks and fall back to the defaults here. The prompt box at the end
 * builds on the second instance: open, add the prompt, wait, close.
 */
#include "dos/toolkit/graph_message_panels.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_frames.h"
#include "dos/toolkit/graph_saved_image.h"
#include "dos/toolkit/graph_text.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/hooks.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/text_boxes.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"

namespace toolkit {

namespace {

// The background each panel instance holds while it is open without a wait.
SavedGraphImage first_panel_background;
// Where panels of both instances overlap, close the one opened last first: a restore writes back
// the pixels as they were when that panel opened.
SavedGraphImage second_panel_background;

// Returns a reference, so that opening and closing work on the same stored image.
SavedGraphImage& background_of(PanelInstance instance) {
    return instance == PanelInstance::first ? first_panel_background : second_panel_background;
}

// The instances differ only for the 8x8 font. Lines are set one pixel closer than the step, so 12
// means 11 pixels from line to line.
int16_t panel_line_step(PanelInstance instance, int16_t font_size) {
    if (font_size <= 1) return instance == PanelInstance::first ? 12 : 14;
    return font_size == 2 ? 15 : 17;
}

}  // namespace

// Returns 1 without drawing the panel when the background cannot be saved, else 0. With no_wait
// set it returns while the panel is still on the screen, and the caller must close the same
// instance later.
int16_t graph_panel_of_lines(PanelInstance instance, bool escapes, int16_t no_wait, ItemList lines, int16_t first,
                             int16_t last, int16_t x, int16_t y, int16_t font_size, int16_t depth,
                             int16_t panel_colour, int16_t text_colour, ScreenExtent extent) {
    const bool second = instance == PanelInstance::second;
    int w = 0;
    // The width counts the bytes of a line, escapes included, at 8 pixels each; a null line counts
    // as empty.
    for (int i = first; i <= last; ++i) w = std::max(w, lines[i] ? static_cast<int>(std::strlen(lines[i])) : 0);
    const int n = std::max(last - first + 1, 0);
    select_widget_font(font_size);
    const int s = panel_line_step(instance, font_size);
    // The corner is moved onto the screen before the panel is sized, so that the lines stay on the panel
    // and inside the background it saves.
    x = std::max<int16_t>(x, 0);
    y = std::max<int16_t>(y, 0);
    const int x2 = std::min<int>(x + 8 * w + 25, extent_max_x(extent));
    // One line in the 8x8 font gives a height of 2 * 12 = 24 for the first instance and 2 * 14 + 2
    // = 30 for the second.
    const int y2 = std::min<int>(y + (n + 1) * s + (second ? 2 : 0), extent_max_y(extent));

    // A wait keeps its background only for the call; an open panel keeps it in its instance, and one
    // still open is closed first so that its background is not lost.
    SavedGraphImage waiting_background;
    SavedGraphImage& background = no_wait ? background_of(instance) : waiting_background;
    graph_image_restore(background);
    // Saving before the restore above would capture the old panel as if it were background.
    if (!graph_image_save(background, x, y - depth, x2 + depth, y2)) return 1;

    graph_panel_frame(x, y, static_cast<int16_t>(x2), static_cast<int16_t>(y2), depth, panel_colour, text_colour);
    const int base = font_size <= 1 ? y - 1 : y - 5;
    for (int i = first; i <= last; ++i) {
        const int ty = (s - 1) * (i - first + 1) + base;
        const std::string_view line = lines[i] ? lines[i] : "";
        // The first instance sets its text one pixel higher than the second. Plain lines use only
        // text_x and text_y; the other two positions, slightly to the right and lower, matter only
        // to draw_escaped_line.
        const EscapedLinePlaces at{static_cast<int16_t>(x + 12), static_cast<int16_t>(second ? ty : ty - 1),
                                   static_cast<int16_t>(x + 14),  static_cast<int16_t>(ty),
                                   static_cast<int16_t>(x + 13),  static_cast<int16_t>(ty + 2)};
        if (escapes) {
            draw_escaped_line(line, at, text_colour);
        } else {
            graph::_setcolor(text_colour);
            gtext_draw_string(std::string(line).c_str(), at.text_x, at.text_y);
        }
    }
    if (!no_wait) {
        // The key is taken from the input and dropped, so the caller does not learn which one
        // ended the wait.
        read_key_code();
        graph_image_restore(background);
    }
    return 0;
}

int16_t graph_panel_of_lines_close(PanelInstance instance) { return graph_image_restore(background_of(instance)) ? 0 : 1; }

// The unnamed parameter is the mouse flag. It is ignored here and kept so that the signature
// matches the hook's.
int16_t graph_message_panel_default(int16_t no_wait, ItemList lines, int16_t first, int16_t last, int16_t x,
                                    int16_t y, int16_t font_size, int16_t depth, int16_t panel_colour,
                                    int16_t text_colour, int16_t, ScreenExtent extent) {
    return graph_panel_of_lines(PanelInstance::first, true, no_wait, lines, first, last, x, y, font_size, depth,
                                panel_colour, text_colour, extent);
}

int16_t graph_message_panel_2_default(int16_t no_wait, ItemList lines, int16_t first, int16_t last, int16_t x,
                                      int16_t y, int16_t font_size, int16_t depth, int16_t panel_colour,
                                      int16_t text_colour, int16_t, ScreenExtent extent) {
    return graph_panel_of_lines(PanelInstance::second, true, no_wait, lines, first, last, x, y, font_size, depth,
                                panel_colour, text_colour, extent);
}

// Position and depth are not needed: the restore works from the stored image alone.
int16_t graph_message_panel_close_default(int16_t, int16_t, int16_t) {
    return graph_panel_of_lines_close(PanelInstance::first);
}

int16_t graph_message_panel_2_close_default(int16_t, int16_t, int16_t) {
    return graph_panel_of_lines_close(PanelInstance::second);
}

// The hook is looked up on each call, so setting or clearing it takes effect at the next panel.
int16_t graph_message_panel(int16_t no_wait, ItemList lines, int16_t first, int16_t last, int16_t x, int16_t y,
                            int16_t font_size, int16_t depth, int16_t panel_colour, int16_t text_colour,
                            int16_t mouse, ScreenExtent extent) {
    const auto panel = hooks.graph_message_panel ? hooks.graph_message_panel : graph_message_panel_default;
    return panel(no_wait, lines, first, last, x, y, font_size, depth, panel_colour, text_colour, mouse, extent);
}

// Opening and closing have separate hooks. The default close knows only the background stored
// here, so a hook that opens a panel without graph_panel_of_lines needs its own close hook too.
int16_t graph_message_panel_close(int16_t x, int16_t y, int16_t depth) {
    const auto close = hooks.graph_message_panel_close ? hooks.graph_message_panel_close
                                                       : graph_message_panel_close_default;
    return close(x, y, depth);
}

int16_t graph_message_panel_2(int16_t no_wait, ItemList lines, int16_t first, int16_t last, int16_t x, int16_t y,
                              int16_t font_size, int16_t depth, int16_t panel_colour, int16_t text_colour,
                              int16_t mouse, ScreenExtent extent) {
    const auto panel = hooks.graph_message_panel_2 ? hooks.graph_message_panel_2 : graph_message_panel_2_default;
    return panel(no_wait, lines, first, last, x, y, font_size, depth, panel_colour, text_colour, mouse, extent);
}

int16_t graph_message_panel_2_close(int16_t x, int16_t y, int16_t depth) {
    const auto close = hooks.graph_message_panel_2_close ? hooks.graph_message_panel_2_close
                                                         : graph_message_panel_2_close_default;
    return close(x, y, depth);
}

// Passes -1 to have the box centred, and the strip width of 133 that the minimum line length is
// made for.
void graphics_message_box(const char* text, int16_t y, int16_t font_size, int16_t text_colour,
                          int16_t panel_colour, int16_t bells) {
    graphics_message_box_at(text, -1, y, font_size, text_colour, panel_colour, bells, 133);
}

// An x_at of -1 centres the box; other values are used as the left edge. The call blocks until a
// key or click and leaves the 8x16 font and colour 0 selected, whatever was set before.
void graphics_message_box_at(const char* text, int16_t x_at, int16_t y, int16_t font_size, int16_t text_colour,
                             int16_t panel_colour, int16_t bells, int16_t strip_width) {
    // With a screen_max_x of 639, 73 characters put x at (639 - 584 - 24) / 2 = 15 and the right
    // edge at 15 + 584 + 25 = 624, still on the screen.
    constexpr std::size_t longest = 73;
    // The prompt strip is 17 characters wide under the middle of the line: a shorter line is centred in
    // blanks, so that the strip stays on the panel and inside the background it saved.
    constexpr std::size_t shortest = 14;
    std::string line(text ? text : "");
    if (line.size() > longest) line.resize(longest);
    if (line.size() < shortest) {
        // An odd remainder goes to the right: 5 characters lack 9, giving 4 blanks before and 5
        // after.
        const std::size_t lead = (shortest - line.size()) / 2;
        line = std::string(lead, ' ') + line + std::string(shortest - line.size() - lead, ' ');
    }
    const int len = static_cast<int>(line.size());
    const auto x = x_at == -1 ? static_cast<int16_t>((screen_max_x - 8 * len - 24) / 2) : x_at;
    // Take this pointer only once the line has its final length, since changing the string may
    // move its buffer.
    const char* lines[] = {line.c_str()};
    // Opened without a wait, because the prompt still has to be drawn before the box waits for
    // input.
    const int16_t shown = graph_message_panel_2(1, lines, 0, 0, x, y, font_size, 0, panel_colour, text_colour,
                                                use_mouse, current_screen_extent());
    for (int i = 0; i < bells; ++i) pc::ring_bell(pc::machine());
    // If the panel did not open, the prompt is left out, but the bells and the wait below still
    // happen.
    if (shown == 0) {
        const int s = panel_line_step(PanelInstance::first, font_size);
        // For the shortest line of 14, px is x + 8 and a strip of 133 covers x + 2 to x + 134,
        // inside a panel ending at x + 137. In the 8x16 font the strip starts at y + 27, just
        // under the text rows y + 11 to y + 26.
        const int px = x + 8 * ((len - 12) / 2), py = y + 2 * s - 7;
        gtext_set_font(font_8x8, 8);
        graph::_setcolor(panel_colour);
        // The strip centred under the prompt's 15 characters.
        const int left = px + (120 - strip_width) / 2;
        // Width 133 gives left = px - 6, so the strip extends 6 pixels before the 120 pixels of
        // text and 7 after them.
        graph::_rectangle(graph::_GFILLINTERIOR, static_cast<short>(left), static_cast<short>(py),
                          static_cast<short>(left + strip_width - 1), static_cast<short>(py + 8));
        // The strip has the panel's colour, so a prompt in colour 7 would vanish on panel 7;
        // panels 2, 3 and 7 get the dark grey 8 instead.
        const bool light_panel = panel_colour == 2 || panel_colour == 3 || panel_colour == 7;
        graph::_setcolor(light_panel ? 8 : 7);
        gtext_draw_string("Нажмите клавишу"_cp866, static_cast<int16_t>(px), static_cast<int16_t>(py + 1));
    }
    wait_key_or_click(1);
    // Gets the same position and depth as the opening call; the default ignores them, but a hook
    // receives them.
    graph_message_panel_2_close(x, y, 0);
    gtext_set_font(font_8x16, 16);
    graph::_setcolor(0);
}

}  // namespace toolkit
