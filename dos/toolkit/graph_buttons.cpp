/*
 * Draws a column or a row of buttons on the graphics screen and waits until the user picks one or
 * leaves. graph_button_column and graph_button_row work out the geometry, save the background,
 * draw the buttons and fill a BarWait with their keys and hit tests. run_bar adds the selection
 * handling, lets bar_wait poll keyboard and mouse, then writes the result to *args.sel and
 * restores the background. The way out is the return value. With save mode 1 the background stays
 * in a file-level slot until the matching restore routine or the next such bar puts it back.
 */
#include "dos/toolkit/graph_buttons.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "dos/toolkit/graph_mouse.h"
#include "dos/toolkit/graph_saved_image.h"
#include "dos/toolkit/graph_text.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/menu_input.h"
#include "platform/graph/graph.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"

namespace toolkit {

using namespace graph;

namespace {

constexpr std::size_t longest_button_text = 80;
constexpr int16_t bevel = 3;

// The backgrounds held for the restore routines (save mode 1).
SavedGraphImage held_column_background;
SavedGraphImage held_row_background;

// A null item counts as an empty text. Width calculation and drawing both take the text from here,
// so the cut at 80 characters applies to both alike.
std::string_view button_text(ItemList items, int i) {
    std::string_view s = items[i] ? items[i] : "";
    return s.substr(0, std::min(s.size(), longest_button_text));
}

int text_length(ItemList items, int i) { return static_cast<int>(button_text(items, i).size()); }

bool ega_layout(ScreenExtent extent) { return extent_max_y(extent) < 360; }
// The pointer's lower limit is one of two fixed values, not the extent itself: an extent ending at
// 400 gives 479.
int16_t screen_bottom(ScreenExtent extent) { return ega_layout(extent) ? 349 : 479; }

// An exit word enables its keys when it is in -16..16; 0 names no text colour and counts as off.
bool exit_enabled(int16_t word) { return word >= -16 && word <= 16 && word != 0; }

void fill_box(int x1, int y1, int x2, int y2) {
    _rectangle(_GFILLINTERIOR, static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
               static_cast<short>(y2));
}

void vertical_line(int x, int y1, int y2) {
    _moveto(static_cast<short>(x), static_cast<short>(y1));
    _lineto(static_cast<short>(x), static_cast<short>(y2));
}

void horizontal_line(int x1, int x2, int y) {
    _moveto(static_cast<short>(x1), static_cast<short>(y));
    _lineto(static_cast<short>(x2), static_cast<short>(y));
}

// Moves a colour to its partner in the other half of the 16 colours: 7 gives 15, 14 gives 6.
int16_t shade_of(int16_t colour) { return static_cast<int16_t>(colour >= 0 && colour <= 7 ? colour + 8 : colour - 8); }

// Saves a bar's background: a held one (save mode 1) replaces the image a bar of the same kind still
// holds, which goes back on the screen first; a temporary one is kept by the caller.
bool save_bar_background(const ButtonBarArgs& args, SavedGraphImage& held, SavedGraphImage& temporary, int x1,
                         int y1, int x2, int y2) {
    // From mode 2 on nothing is saved, and true lets the bar go on without a background.
    if (args.save_mode >= 2) return true;
    SavedGraphImage& slot = args.save_mode == 1 ? held : temporary;
    if (args.save_mode == 1) graph_image_restore(held);
    if (graph_image_save(slot, x1, y1, x2, y2)) return true;
    // The callers return button_exit_normal after this and leave *args.sel as it was.
    pc::ring_bell(pc::machine());
    return false;
}

// The wait of both bars. press_at gives the button under a pressed pointer, -1 for none, or leave_as_escape;
// release_at the button a release there ends with, or -1.
constexpr int leave_as_escape = -2;
// What differs between column and row: the keys, and the hit tests as callbacks. The callbacks
// refer to locals of the bar function, so a BarWait must not outlive that call.
struct BarWait {
    int16_t first = 0, last = 0;
    int16_t mouse = 0;
    int16_t next_key = 0, previous_key = 0;
    int16_t back_key = 0, forward_key = 0;  // the cross direction
    bool cross = false, tab = false;
    std::function<int(int x, int y)> press_at;
    std::function<int(int x, int y)> release_at;
    std::function<void(int16_t button)> select;
    std::function<int16_t()> current;
};
struct BarEnd {
    int16_t exit = button_exit_normal;
    int16_t result = 0;
};

// Polls the keyboard first and looks at the mouse only when no key is waiting. Esc reports last +
// 1, a function key its own key code and Enter the current button, all with the normal exit, so
// the caller tells them apart by value.
BarEnd bar_wait(const BarWait& bar) {
    for (;;) {
        const int16_t key = poll_menu_key();
        if (key >= 0) {
            if (key == key_escape) return {button_exit_normal, static_cast<int16_t>(bar.last + 1)};
            if (key >= key_f1 && key <= key_f10) return {button_exit_normal, key};
            if (key == key_enter) return {button_exit_normal, bar.current()};
            const int16_t current = bar.current();
            // The selection wraps round: with buttons 1 to 4, the next key on 4 selects 1 and the
            // previous key on 1 selects 4.
            if (key == bar.next_key) bar.select(current < bar.last ? static_cast<int16_t>(current + 1) : bar.first);
            if (key == bar.previous_key) bar.select(current > bar.first ? static_cast<int16_t>(current - 1) : bar.last);
            // The cross keys and Tab leave the bar at once; run_bar redraws the button and may
            // still change the result.
            if (bar.cross && key == bar.back_key) return {button_exit_back, current};
            if (bar.cross && key == bar.forward_key) return {button_exit_forward, current};
            if (bar.tab && key == key_tab) return {button_exit_tab, current};
            continue;
        }
        if (!bar.mouse) continue;
        const MenuPress press = poll_left_button();
        if (!press.down) continue;
        const int pressed = bar.press_at(press.x, press.y);
        // Leaves on the press itself, without waiting for the release.
        if (pressed == leave_as_escape) return {button_exit_normal, static_cast<int16_t>(bar.last + 1)};
        // The press only moves the selection; it is the release that ends the bar.
        if (pressed >= 0) bar.select(static_cast<int16_t>(pressed));
        const MenuRelease release = wait_left_release();
        // Without a reported release the bar keeps running, with the pressed button selected.
        if (!release.released) continue;
        const int released = bar.release_at(release.x, release.y);
        if (released >= 0) {
            bar.select(static_cast<int16_t>(released));
            return {button_exit_normal, bar.current()};
        }
    }
}

// The selection, wait and end of both bars: draw(i, face, text colour) draws button i; an exit by the
// cross keys or Tab marks the reported button with marked_face and the word's text colour.
using DrawButton = std::function<void(int button, int16_t face, int16_t text_colour)>;
// Works on the caller's current by reference, because the caller's hit tests read the same
// variable. The select and current callbacks set here refer to this function's parameters, so they
// are valid only until it returns.
int16_t run_bar(const ButtonBarArgs& args, BarWait& wait, int16_t& current, const DrawButton& draw,
                int16_t marked_face, short colour, SavedGraphImage& background) {
    // Kept for a negative exit word, which reports the button the bar was entered with.
    const int16_t entry = current;
    wait.first = args.first;
    wait.last = args.last;
    wait.mouse = args.mouse;
    wait.cross = exit_enabled(args.cross_word);
    wait.tab = exit_enabled(args.tab_word);
    wait.select = [&](int16_t button) {
        // Avoids redrawing when the pointer is pressed or released on the button already selected.
        if (button == current) return;
        draw(current, args.face, args.text);
        current = button;
        draw(current, args.selected_face, args.selected_text);
    };
    wait.current = [&] { return current; };
    BarEnd end = bar_wait(wait);
    if (end.exit != button_exit_normal) {
        const int16_t word = end.exit == button_exit_tab ? args.tab_word : args.cross_word;
        draw(current, args.face, args.text);
        // The sign picks the button and the size the text colour: 5 reports the current button, -5
        // the one at entry, both with text colour 4. The - 1 makes room for colour 0, since a word
        // of 0 means off.
        end.result = word < 0 ? entry : current;
        draw(end.result, marked_face, static_cast<int16_t>(std::abs(word) - 1));
    }
    *args.sel = end.result;
    _setcolor(colour);
    if (args.mouse) leave_graph_mouse(args.pointer_flag, screen_bottom(args.extent));
    // In save mode 1 the picture is in the held slot and this object was never filled, so the bar
    // stays on the screen.
    graph_image_restore(background);
    return end.exit;
}

}  // namespace

void graph_button_separators(int16_t x_left, int16_t x_right, int16_t y, int16_t height) {
    const short colour = _getcolor();
    _setcolor(0);
    vertical_line(x_left, y, y + height);
    vertical_line(x_right, y, y + height);
    _setcolor(colour);
}

// Draws one button as two nested boxes: the outer in the shade, the inner in the face colour, so
// that the shade shows as a bevel. The frame line code chooses the separators: 0..15 vertical
// lines in that colour, 100..115 horizontal ones in the colour less 100, other values none.
void graph_button_draw(int16_t mouse, ItemList items, int16_t i, int16_t first, int16_t last, int16_t x1,
                       int16_t x2, int16_t top, int16_t text_y, int16_t height, int16_t pad, int16_t bevel_width,
                       int16_t face, int16_t text_colour, int16_t alternate_colour, int16_t frame_line_code) {
    const std::string_view text = button_text(items, i);
    // Centres the text at 8 pixels a character: x1 = 10, x2 = 109 and 5 characters give 10 + (99 -
    // 40) / 2 = 39.
    const int tx = x1 + (x2 - x1 - 8 * static_cast<int>(text.size())) / 2;
    // Face 14 takes its bevel from the alternate colour, for which both bars pass the plain face:
    // with 7 there the shade is 15, not 6.
    const int16_t shade = face == 14 ? shade_of(alternate_colour) : shade_of(face);
    if (mouse) pointer_hide();
    _setcolor(shade);
    fill_box(x1 + 1, top, x2 - 1, top + height);
    _setcolor(face);
    fill_box(x1 + bevel_width + 1, top + pad, x2 - bevel_width - 1, top + height - pad);
    if (frame_line_code >= 0 && frame_line_code <= 15) {
        _setcolor(frame_line_code);
        if (x1 >= 0) vertical_line(x1, top, top + height);
        if (i != last) vertical_line(x2, top, top + height);
    } else if (frame_line_code >= 100 && frame_line_code <= 115) {
        _setcolor(static_cast<short>(frame_line_code - 100));
        // The lines fall in the gap a column leaves between buttons: with height 18, a button at
        // 50 ends at 68, both neighbours draw on row 69, and the next one starts at 70.
        if (i != first) horizontal_line(x1, x2, top - 1);
        if (i != last) horizontal_line(x1, x2, top + height + 1);
    }
    const int16_t greek_y = height <= 20 ? static_cast<int16_t>(text_y - 2) : text_y;
    draw_escaped_line(text,
                      {static_cast<int16_t>(tx + 1), text_y, static_cast<int16_t>(tx + 3), greek_y,
                       static_cast<int16_t>(tx + 1), static_cast<int16_t>(text_y + 2)},
                      text_colour);
    if (mouse) pointer_show();
}

void graph_button_row_mouse(int16_t x1, int16_t y1, int16_t x2, int16_t height, int16_t full_screen,
                            int16_t pointer_flag, int16_t screen_max_y) {
    if (pointer_flag > 0) use_graph_pointer_shape();
    if (full_screen) {
        pointer_set_range(0, 639, 0, screen_max_y < 360 ? 349 : 479);
        // The pointer starts clear of the buttons, above the row if there is room: y1 = 40 puts it
        // at 29, while y1 = 20 with height 18 puts it below, at 46.
        pointer_set_position(static_cast<int16_t>((x1 + x2) / 2),
                             static_cast<int16_t>(y1 > 33 ? y1 - 11 : y1 + height + 8));
    } else {
        // Without full_screen the pointer is confined to the row, so it cannot be pressed
        // elsewhere.
        pointer_set_range(x1, x2, y1, std::min<int16_t>(static_cast<int16_t>(y1 + height), screen_max_y));
        pointer_set_position(x1, y1);
    }
}

int16_t graph_button_column(const ButtonBarArgs& args) {
    const int16_t first = args.first, last = args.last;
    // An empty range draws nothing and leaves *args.sel unchanged.
    if (last < first) return button_exit_normal;
    int16_t current = *args.sel >= first && *args.sel <= last ? *args.sel : first;
    // The extra pixel leaves room for the outer frame at bx - 1 and by - 1.
    const int bx = args.x <= 0 ? 1 : args.x + 1;
    const int by = args.y <= 0 ? 1 : args.y + 1;
    // Adding 100 asks graph_button_draw for horizontal separators instead of vertical ones.
    const int16_t line_code = args.frame_line_colour >= 0 && args.frame_line_colour <= 15
                                  ? static_cast<int16_t>(args.frame_line_colour + 100)
                                  : args.frame_line_colour;
    const int16_t text_height = select_button_font(args.font_size);
    const int16_t pad = ega_layout(args.extent) ? 2 : 3;
    const int bh = 2 * pad + text_height;
    const int n = last - first + 1;
    // Buttons are 2 rows apart, so three of height 18 end at by + 54 + 4, the bottom of the last
    // one, unless the screen ends sooner.
    const int y2 = std::min(by + n * bh + 2 * (n - 1), extent_max_y(args.extent) - 1);
    int longest = 0;
    for (int i = first; i <= last; ++i) longest = std::max(longest, text_length(args.items, i));
    // A negative width fits the longest text: 10 characters give bx + 110. A width above bx is
    // used as the right edge's coordinate, not as a distance, and other values stretch the column
    // to the edge of the extent.
    int x2 = args.width < 0 ? bx + 8 * (longest + 4) - 2 : args.width > bx ? args.width : extent_max_x(args.extent) - 1;
    x2 = std::min(x2, extent_max_x(args.extent) - 1);

    SavedGraphImage background;
    if (!save_bar_background(args, held_column_background, background, bx - 1, by - 1, x2 + 1, y2 + 1))
        return button_exit_normal;

    const auto top_of = [&](int i) { return by + (i - first) * (bh + 2); };
    const DrawButton draw = [&](int i, int16_t face, int16_t text_colour) {
        graph_button_draw(args.mouse, args.items, static_cast<int16_t>(i), first, last, static_cast<int16_t>(bx),
                          static_cast<int16_t>(x2), static_cast<int16_t>(top_of(i)),
                          static_cast<int16_t>(top_of(i) + pad + 2), static_cast<int16_t>(bh), pad, bevel, face,
                          text_colour, args.face, line_code);
        graph_button_separators(static_cast<int16_t>(bx), static_cast<int16_t>(x2), static_cast<int16_t>(top_of(i)),
                                static_cast<int16_t>(bh));
    };
    const auto draw_plain = [&](int i) { draw(i, args.face, args.text); };
    const auto draw_selected = [&](int i) { draw(i, args.selected_face, args.selected_text); };

    if (args.mouse) pointer_set_position(static_cast<int16_t>(bx), static_cast<int16_t>(by));
    const short colour = _getcolor();
    _setcolor(args.frame_line_colour);
    _rectangle(_GBORDER, static_cast<short>(bx - 1), static_cast<short>(by - 1), static_cast<short>(x2 + 1),
               static_cast<short>(y2 + 1));
    _setcolor(0);
    _rectangle(_GBORDER, static_cast<short>(bx), static_cast<short>(by), static_cast<short>(x2), static_cast<short>(y2));
    for (int i = first; i <= last; ++i) i == current ? draw_selected(i) : draw_plain(i);
    if (args.mouse) pointer_show();

    BarWait wait;
    wait.next_key = key_down;
    wait.previous_key = key_up;
    wait.back_key = key_left;
    wait.forward_key = key_right;
    wait.press_at = [&](int px, int py) {
        // A press outside the column closes it like Esc; in a row such a press is ignored.
        if (px < bx || px > x2 || py < by || py > y2) return leave_as_escape;
        // Takes the first button whose bottom lies below the pointer, so a press in a gap goes to
        // the button under it.
        for (int i = first; i <= last; ++i)
            if (top_of(i) + bh > py) return i;
        return -1;
    };
    // A release anywhere inside the frame ends with the button chosen by the press, even if the
    // pointer has since moved to another.
    wait.release_at = [&](int px, int py) {
        return px > bx && px < x2 && py > by && py < y2 ? static_cast<int>(current) : -1;
    };
    return run_bar(args, wait, current, draw, args.selected_face, colour, background);
}

// 0 when a held background was put back, otherwise 1; both arguments are ignored.
int16_t graph_button_column_restore(int16_t, int16_t) { return graph_image_restore(held_column_background) ? 0 : 1; }

int16_t graph_button_row(const ButtonBarArgs& args) {
    const int16_t first = args.first, last = args.last;
    if (last < first) return button_exit_normal;
    const int16_t text_height = select_button_font(args.font_size);
    const int16_t pad = ega_layout(args.extent) ? 2 : 3;
    const int bh = 2 * pad + text_height;
    const int y = args.y, x = args.x;
    const int text_y = y + pad + 2;

    // Left edges of the buttons; edge[i - first + 1] is button i's right edge.
    const int n = last - first + 1;
    std::vector<int> edge(static_cast<std::size_t>(n) + 1, x);
    if (args.width < 0) {
        for (int i = first; i <= last; ++i)
            edge[static_cast<std::size_t>(i - first + 1)] =
                edge[static_cast<std::size_t>(i - first)] + 8 * (text_length(args.items, i) + 4);
    } else {
        // As in the column, a positive width is the coordinate of the right edge; one that leaves
        // no more than 14 pixels counts as not given.
        const int right = args.width != 0 && args.width > x + 14 ? args.width + 1 : extent_max_x(args.extent) + 1;
        long total = 0;
        for (int i = first; i <= last; ++i) total += text_length(args.items, i);
        // Each button's share follows its text length. With x = 0, right = 640 and lengths 4, 6
        // and 10 the shares are 128, 192 and 320, so the edges start as 0, 128, 320, 640.
        for (int i = first; i <= last; ++i) {
            // Texts that are all empty share the width equally.
            const long share = total > 0 ? static_cast<long>(right - x) * text_length(args.items, i) / total
                                         : static_cast<long>(right - x) / n;
            edge[static_cast<std::size_t>(i - first + 1)] = edge[static_cast<std::size_t>(i - first)] + static_cast<int>(share);
        }
        // The last edge is set directly, 639 in that example, which also gives the last button the
        // pixels lost to rounding down.
        edge[static_cast<std::size_t>(n)] = right - 1;
    }
    const auto left_of = [&](int i) { return edge[static_cast<std::size_t>(i - first)]; };
    const auto right_of = [&](int i) { return edge[static_cast<std::size_t>(i - first + 1)]; };
    const DrawButton draw = [&](int i, int16_t face, int16_t text_colour) {
        graph_button_draw(args.mouse, args.items, static_cast<int16_t>(i), first, last,
                          static_cast<int16_t>(left_of(i)), static_cast<int16_t>(right_of(i)), static_cast<int16_t>(y),
                          static_cast<int16_t>(text_y), static_cast<int16_t>(bh), pad, bevel, face, text_colour,
                          args.face, args.frame_line_colour);
    };
    const auto draw_plain = [&](int i) { draw(i, args.face, args.text); };
    const auto draw_selected = [&](int i) { draw(i, args.selected_face, args.selected_text); };

    // A negative selection draws a single button and returns without saving or waiting: -3 draws
    // button 2 selected, -103 draws it plain, and -100 or a button out of range draws nothing.
    if (*args.sel < 0) {
        const int s = *args.sel;
        const int button = s >= -99 ? -s - 1 : s <= -101 ? -s - 101 : -1;
        if (button >= first && button <= last) s >= -99 ? draw_selected(button) : draw_plain(button);
        if (args.mouse) pointer_set_range(0, 639, 0, screen_bottom(args.extent));
        return button_exit_normal;
    }
    int16_t current = *args.sel <= last && *args.sel >= first ? *args.sel : first;

    SavedGraphImage background;
    if (!save_bar_background(args, held_row_background, background, x, y, right_of(last), y + bh))
        return button_exit_normal;
    if (args.mouse)
        graph_button_row_mouse(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(right_of(last)),
                               static_cast<int16_t>(bh), args.full_screen_mouse, args.pointer_flag,
                               extent_max_y(args.extent));
    const short colour = _getcolor();
    for (int i = first; i <= last; ++i) i == current ? draw_selected(i) : draw_plain(i);
    if (args.mouse) pointer_show();

    // Neighbours share an edge, and there the left button wins because it is tested first. Two
    // rows below the row still count as a hit.
    const auto button_at = [&](int px, int py) {
        if (py < y || py > y + bh + 2 || px < x) return -1;
        for (int i = first; i <= last; ++i)
            if (px >= left_of(i) && px <= right_of(i)) return i;
        return -1;
    };
    BarWait wait;
    wait.next_key = key_right;
    wait.previous_key = key_left;
    wait.back_key = key_up;
    wait.forward_key = key_down;
    wait.press_at = button_at;
    // The same test serves press and release, so sliding to another button before letting go picks
    // that one.
    wait.release_at = button_at;
    return run_bar(args, wait, current, draw, args.face, colour, background);
}

int16_t graph_button_row_restore(int16_t, int16_t) { return graph_image_restore(held_row_background) ? 0 : 1; }

}  // namespace toolkit
