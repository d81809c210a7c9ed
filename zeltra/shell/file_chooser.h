// The package's file chooser in 80 x 25 text mode: a framed panel with an editable path-and-template
// line, a grid of up to 200 sorted file names, a scroll column, a message line and the Tab and Esc hints,
// worked by the keys and, with a mouse, by the mouse.
//
// zeltra's chooser is the default; the other programs' choosers differ from it only as ChooserOptions
// says. The listing, the sort, the paths and the grid's arithmetic are the drawing-free routines of
// file_listing.h and chooser_grid.h, which a chooser drawn otherwise (kalmedra's, in graphics) calls too.
//
// Panel geometry, 1-based text cells from the panel's upper-left frame corner (left, top), with
// W = 15 x columns + 1 its inner width:
//     row top               the panel frame, columns left to left + W + 1, down to row top + rows + 7
//     row top + 1           the path line from column left + 2 (its last W - 2 characters when longer)
//     rows top + 2 ...      the grid frame at column left + 1, inner width 14 x columns, rows high; the
//                           cell of column k starts at column left + 2 + 14 k
//     column left + 14 x columns + 3, rows top + 3 to top + rows + 2: the scroll column (24, shade, 25)
//     row top + rows + 4    the message line; + 5 the Tab hint, + 6 the Esc hint
// A shadow argument of 0 or more shades the two columns right of the frame and the row below it in
// the attribute shadow x 16 + 7.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/pc/cp866.h"
#include "zeltra/shell/chooser_grid.h"
#include "zeltra/shell/file_listing.h"

namespace zeltra {

// The six colours of the chooser, in the order the callers give them; the defaults are zeltra's.
struct ChooserColours {
    int16_t selected_background = 6;  // the selected cell
    int16_t panel_background = 7;     // the panel and the path line
    int16_t cell_background = 7;      // the grid's cells
    int16_t text = 0;                 // names, frames and the text on the message line
    int16_t hints = 8;                // the Tab and Esc hints, the path line and the scroll column
    int16_t message_background = 2;   // the message line, and the path line while it is edited
};

// How a listing cut at the name limit says so.
enum class LimitNotice : int8_t {
    message_line,   // " Первые 200 имен." on the message line; 17 blanks there when nothing was cut
    esc_line_mark,  // "***" on the Esc hint line at column left + 25; three blanks when nothing was cut
};

// Where a program's chooser differs from zeltra's. A default-constructed record is zeltra's chooser; a
// program with another variant sets the fields it needs (converter: converter_chooser_options), and a
// later variant adds a field here with zeltra's behaviour as its default.
struct ChooserOptions {
    // Names kept from one listing; the first ones in the order the directory gives them, then sorted.
    int16_t name_limit = 200;
    LimitNotice limit_notice = LimitNotice::message_line;
    // The five texts and the scroll column's shade follow code_table (the texts converted once per code
    // table by recode_string, the shade 177, 155 or 208); false keeps them in CP866 with the shade 177.
    bool recode_texts = true;
    // The panel, grid and empty-grid frames in code_table's glyphs; false draws CP866's whatever the code
    // table.
    bool code_table_frames = true;
    // false: the toolkit's use_mouse says whether the mouse is used; true: the chooser asks the mouse
    // driver itself when it starts.
    bool detect_mouse = false;
    // The message-line notice of a cut listing, shown as it stands; null: zeltra's " Первые 200 имен.",
    // converted with the other texts.
    const char* limit_text = nullptr;
    // A current directory without any file: false shows the message, waits for a key and returns
    // CHOOSER_LEFT; true shows it over the empty grid and opens the path editor at once.
    bool empty_directory_edits_path = false;
    // The path line's text colour while it is edited; -1: the chooser's text colour.
    int16_t path_edit_colour = -1;
    // Esc in the path editor: false returns CHOOSER_PATH_LEFT; true returns CHOOSER_LEFT, and
    // CHOOSER_PATH_LEFT only once a listing of this call has found nothing.
    bool path_escape_left_until_listing_failed = false;
};

// converter's chooser: 180 names with "***" on the Esc line, CP866 frames and texts, its own mouse test.
inline constexpr ChooserOptions converter_chooser_options{.name_limit = 180,
                                                          .limit_notice = LimitNotice::esc_line_mark,
                                                          .recode_texts = false,
                                                          .code_table_frames = false,
                                                          .detect_mouse = true};

// lesmirok's chooser: 250 names with its own notice, CP866 texts and shade, an empty directory going
// straight to the path editor, the path edited in white, and Esc there as in the grid until a listing
// has failed.
inline constexpr ChooserOptions lesmirok_chooser_options{.name_limit = 250,
                                                         .recode_texts = false,
                                                         .limit_text = " Первые 250 имен файлов.           "_cp866,
                                                         .empty_directory_edits_path = true,
                                                         .path_edit_colour = 15,
                                                         .path_escape_left_until_listing_failed = true};

// Results of choose_file.
inline constexpr int16_t CHOOSER_PICKED = 0;      // result holds the name with its directory
inline constexpr int16_t CHOOSER_LEFT = 1;        // Esc in the grid, or no file at all in the current directory
inline constexpr int16_t CHOOSER_PATH_LEFT = 2;   // Esc in the path editor
inline constexpr int16_t CHOOSER_NO_MEMORY = -2;  // no room for the name table; nothing drawn

// Mode CHOOSER_CURRENT_DIRECTORY lists the current directory with the template ("\*.d"); mode
// CHOOSER_FULL_PATH takes the template as a full path ("C:\DATA\*.D"). Tab (or a click on the path or
// Tab line) edits the path, 50 characters: a text with a colon as its second character is listed as a
// full path, any other edit goes back to the caller's mode and template, an unchanged line back to the
// grid. The result is the listed path up to its last backslash followed by the picked name. The cursor
// shape is put back on every return; the drawing stays on the screen.
int16_t choose_file(int16_t mode, std::string_view template_text, std::string& result, int16_t columns,
                    int16_t rows, int16_t left, int16_t top, int16_t shadow, const ChooserColours& colours,
                    const ChooserOptions& options = {});

// The four colours of the grid.
struct GridColours {
    int16_t panel = 7;     // behind the blanked scroll column
    int16_t selected = 6;  // the selected cell's background
    int16_t cell = 7;      // the other cells' background and the grid frame's
    int16_t text = 0;      // names and the grid frame
};

// The grid selection over names[0..last], showing from first (GridWindow): draws the grid frame in the
// frame table's glyphs and the cells (at most cell width - 1 characters of a name, so that a blank
// parts the columns), blanks the scroll column when every name is visible, and puts the pointer on the
// up arrow after a previous GRID_FORWARD, on the down arrow after GRID_BACK. Keys as grid_key; the
// left button as grid_press and grid_release, the pointer kept to the text screen (0..639 x 0..199); a
// button held on the scroll column moves the window by one name a timer tick.
// Returns a GRID_ result; sel is written back in every case.
int16_t column_menu(int16_t& sel, std::span<const std::string> names, int16_t first, int16_t last,
                    const GridLayout& layout, const GridColours& colours, int16_t previous, int16_t mouse,
                    int16_t frame_table);

// The grid of column_menu, however it is drawn: the selection over names 0..last (at most count - 1)
// from first, the pointer kept to 0..pointer_x_max x 0..pointer_y_max and placed on the up arrow after a
// previous GRID_FORWARD, on the down arrow after GRID_BACK; keys as grid_key, the left button as
// grid_press and grid_release on the text cell under the pointer (cell_width x cell_height driver
// units), a button held on the scroll column moving the window by one name a timer tick. The drawing draws the frame, a cell of a name (selected
// or not), a cell without a name, and the scroll column blanked when every name is visible.
struct GridDrawing {
    int cell_width = 8, cell_height = 8;
    int16_t pointer_x_max = 639, pointer_y_max = 199;
    std::function<void()> frame;
    std::function<void(const GridWindow& window, int16_t index, bool selected)> cell;
    std::function<void(int column, int row)> blank_cell;
    std::function<void()> blank_scroll_column;
};
int16_t grid_menu(int16_t& sel, int16_t count, int16_t first, int16_t last, const GridLayout& layout, int16_t previous,
                  int16_t mouse, const GridDrawing& drawing);
// Repaints the old selected cell as unselected and the new one as selected, the pointer hidden
// meanwhile when the mouse is used.
void grid_menu_draw(int16_t mouse, int16_t new_index, int16_t old_index,
                    const std::function<void(int16_t index, bool selected)>& cell);

// Repaints the old selected cell on the cell background and the new one on the selected background (a
// cell outside the window is left alone), the pointer hidden meanwhile when the mouse is used.
void column_menu_draw(int16_t mouse, const GridLayout& layout, const GridWindow& window, int16_t new_index,
                      int16_t old_index, const GridColours& colours, std::span<const std::string> names);

}  // namespace zeltra
