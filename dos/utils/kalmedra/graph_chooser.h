// kalmedra's file chooser on the graphics screen: the package chooser's listing, sort, paths and grid
// (zeltra/shell), drawn with the graphics library in text cells of 8 x 14 pixels (the 8x14 font
// installed as the BIOS font) and with the 8x8 bitmap font.
//
// Geometry, with left and top the panel's 1-based text cell and W = 15 x columns + 1: the panel is
// filled from pixel (8 left - 8, 14 top - 14) to (8 left + 8 W, 14 (top + rows + 7)) with an outline 4
// pixels inside; the path line at (8 left + 8, 14 top); the grid frame's upper-left corner at text cell
// (left + 1, top + 2), its cells 14 wide; the scroll column at text column left + 14 x columns + 3; the
// message line in text row top + rows + 4, the Tab and Esc hints at the pixel rows 14 (top + rows + 4)
// and 14 (top + rows + 5).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "zeltra/shell/chooser_grid.h"

namespace kalmedra {

// The six colours of a call (kalmedra passes 15, 7, 8, 10, 11, 10).
struct GraphChooserColours {
    int16_t selected_text = 15;  // the selected name
    int16_t text = 7;            // the other names and the grid frame
    int16_t panel = 8;           // the panel, and the path line's background while it is edited
    int16_t outline = 10;        // the panel's outline
    int16_t hints = 11;          // the hints, the scroll column and the path line
    int16_t messages = 10;       // the messages, and the path line's text while it is edited
};

// Names one listing keeps; a further one is told by "Первые 150 имен.".
inline constexpr int16_t graph_chooser_name_limit = 150;

// The full path last typed in the chooser's path line (a text with a drive), kept for the next call's
// mask once set; while it is not set the text is cleared at every call.
struct SavedChooserPath {
    bool set = false;
    std::string path;
};
extern SavedChooserPath saved_chooser_path;

// Results of graph_choose_file.
inline constexpr int16_t GRAPH_CHOOSER_PICKED = 0;     // result holds the name with its directory
inline constexpr int16_t GRAPH_CHOOSER_LEFT = 1;       // Esc in the grid
inline constexpr int16_t GRAPH_CHOOSER_PATH_LEFT = 2;  // Esc in the path editor
inline constexpr int16_t GRAPH_CHOOSER_NO_MEMORY = -2; // nothing drawn
inline constexpr int16_t GRAPH_CHOOSER_EMPTY = -3;     // the listed directory holds no file at all

// Mode 0 lists the current directory with the template, mode 1 takes the template as a full path
// (kalmedra's). Tab edits the path (49 characters): a text with a drive is listed as a full path and
// kept in saved_chooser_path, any other edit goes back to the caller's mode and template, an unchanged
// line back to the grid. The drawing stays on the screen.
int16_t graph_choose_file(int16_t mode, std::string_view template_text, std::string& result, int16_t columns,
                          int16_t rows, int16_t left, int16_t top, const GraphChooserColours& colours);

// The grid's colours: the selected name's text, the others' and the frame's, the panel behind a blanked
// scroll column. Every cell stands on black.
struct GraphGridColours {
    int16_t selected_text = 15;
    int16_t text = 7;
    int16_t panel = 8;
};

// The grid of names[0..last] from first, as the text chooser's column_menu (keys, mouse, results), in
// 8 x 14 text cells of the graphics screen; the pointer kept to 0..639 x 0..349.
int16_t graph_column_menu(int16_t& sel, std::span<const std::string> names, int16_t first, int16_t last,
                          const zeltra::GridLayout& layout, const GraphGridColours& colours, int16_t previous,
                          int16_t mouse);
// Repaints the old selected cell in the text colour and the new one in the selected colour.
void graph_column_menu_draw(int16_t mouse, const zeltra::GridLayout& layout, const zeltra::GridWindow& window,
                            int16_t new_index, int16_t old_index, const GraphGridColours& colours,
                            std::span<const std::string> names);

}  // namespace kalmedra
