// Video modes, pages and the library state.
#include <cstring>

#include "platform/graph/graph.h"
#include "platform/graph/library_state.h"
#include "platform/pc/bios_video.h"

namespace graph {

namespace {

// While false, the next state() call rebuilds library from the machine. reset_library() only
// clears this flag.
bool started = false;
LibraryState library;

// Rows the text window spans after a mode set: the whole screen in the smallest font the mode offers,
// so that a later change of the BIOS font height keeps the window at the full screen.
short full_window_rows(const pc::VideoState& v) {
    // Counts 8-line rows: 350 / 8 gives 43, 480 / 8 gives 60.
    return pc::graphics_mode(v) ? static_cast<short>(pc::graphics_height(v) / 8) : pc::text_page_rows;
}

int rows_for_request(uint8_t mode, short rows) {
    if (rows != _MAXTEXTROWS) return rows;
    return mode == pc::mode_ega_640x350 ? 43 : mode == pc::mode_vga_640x480 ? 60 : 25;
}

short set_mode(short mode, short rows) {
    LibraryState& s = state();
    // The cast comes before the range check, so 0x110 becomes 0x10 here, but the next line returns
    // before the cut value is used. state() has to run ahead of the BIOS call, since a first call
    // records the mode found as startup_mode.
    const uint8_t bios_mode = mode == _DEFAULTMODE ? s.startup_mode : static_cast<uint8_t>(mode);
    if (mode != _DEFAULTMODE && (mode < 0 || mode > 0xFF)) return 0;
    const int wanted = rows == 0 ? 0 : rows_for_request(bios_mode, rows);
    if (!bios::set_video_mode(bios_mode, wanted)) return 0;
    reset_after_mode_set();
    return video().text_rows;
}

}  // namespace

LibraryState& state() {
    if (!started) {
        started = true;
        // reset_after_mode_set() wipes library but carries startup_mode over, so that field must
        // be filled in first.
        library = LibraryState{};
        library.startup_mode = video().mode;
        reset_after_mode_set();
    }
    return library;
}

void reset_library() { started = false; }

// Works on library directly because state() itself calls it. Only startup_mode survives; colours,
// window and the other settings return to their defaults.
void reset_after_mode_set() {
    const pc::VideoState& v = video();
    const uint8_t startup = library.startup_mode;
    library = LibraryState{};
    library.startup_mode = startup;
    library.text_colour = pc::graphics_mode(v) ? 15 : 7;
    library.window_bottom = full_window_rows(v);
}

short _setvideomode(short mode) { return set_mode(mode, 0); }

// Zero is refused here because set_mode() takes it to mean the mode's own row count.
short _setvideomoderows(short mode, short rows) { return rows == 0 ? 0 : set_mode(mode, rows); }

short _setactivepage(short page) {
    pc::VideoState& v = video();
    const pc::ModeInfo* m = pc::mode_info(v.mode);
    if (!m || page < 0 || page >= m->pages) return -1;
    const short previous = v.active_page;
    v.active_page = static_cast<uint8_t>(page);
    video_changed();
    return previous;
}

short _setvisualpage(short page) {
    const pc::VideoState& v = video();
    const pc::ModeInfo* m = pc::mode_info(v.mode);
    if (!m || page < 0 || page >= m->pages) return -1;
    // Read before the BIOS call, since v refers to the live state that the call changes.
    const short previous = v.visual_page;
    bios::select_display_page(page);
    return previous;
}

short _getactivepage() { return video().active_page; }

short _getvisualpage() { return video().visual_page; }

// Returns false in text modes and leaves s untouched, so callers also use it to choose between
// pixels and text cells.
bool active_surface(Surface& s) {
    pc::VideoState& v = video();
    if (!pc::graphics_mode(v)) return false;
    s = {pc::graphics_page(v, v.active_page), pc::graphics_width, pc::graphics_height(v)};
    return true;
}

}  // namespace graph
