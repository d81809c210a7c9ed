/*
 * Runs a file chooser on the graphics screen as a small state machine: show the path, read the
 * listing, run the grid, edit the path. The shared zeltra grid code handles keys and scrolling and
 * calls back into the drawing functions here, which turn 1-based text cells into pixels. A grid
 * result picks a name, leaves, scrolls or opens the path editor, and an edit leads to a new
 * listing. The path typed with a drive outlives the call in saved_chooser_path.
 */
#include "dos/utils/kalmedra/graph_chooser.h"

#include <new>

#include "dos/toolkit/context.h"
#include "dos/toolkit/frame_glyphs.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/line_editors.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_video.h"
#include "platform/dos/names.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/shell/file_chooser.h"
#include "zeltra/shell/file_listing.h"

namespace kalmedra {

SavedChooserPath saved_chooser_path;

namespace {

using zeltra::GridLayout;
using zeltra::GridWindow;

// Narrows computed coordinates for the 16-bit graphics calls. It does no range check, so callers
// must keep the values within int16_t.
int16_t i16(int v) { return static_cast<int16_t>(v); }

constexpr int cell_width = 8;
constexpr int cell_height = 14;
constexpr int16_t path_editor_length = 49;
constexpr char up_arrow = 24;
constexpr char down_arrow = 25;
constexpr char shade = static_cast<char>(177);

// The graphics library's text output (opaque cells on black) at a 1-based text cell.
void put_cells(int row, int column, std::string_view text, int16_t colour) {
    graph::_settextcolor(colour);
    toolkit::text_put(row, column, std::string(text));
}

void fill(int x1, int y1, int x2, int y2, int16_t colour) {
    graph::_setcolor(colour);
    graph::_rectangle(graph::_GFILLINTERIOR, i16(x1), i16(y1), i16(x2), i16(y2));
}

// Text of the 8x8 bitmap font at a pixel.
void put_text(int x, int y, std::string_view text, int16_t colour) {
    graph::_setcolor(colour);
    toolkit::gtext_draw_string(std::string(text).c_str(), i16(x), i16(y));
}

void keep_pointer_to_the_screen(int16_t mouse) {
    if (mouse) toolkit::pointer_set_range(0, 639, 0, 349);
}

// The panel of one call and its pieces.
struct Panel {
    int16_t columns, rows, left, top;
    // Held by reference, so the caller's colours must live as long as the Panel; graph_choose_file
    // keeps its Panel in a local variable.
    const GraphChooserColours& colours;
    int16_t mouse;

    // The panel's width in characters: 4 columns give 61. The grid and scroll column need less, as
    // a name cell is 14 wide.
    int inner_width() const { return 15 * columns + 1; }
    // This is the pixel start of text column left + 2, so the path and hints line up with the
    // inside of the grid frame, whose side stands in column left + 1.
    int x() const { return cell_width * left + 8; }  // where the lines' texts start
    GridLayout grid() const { return {columns, rows, 14, i16(left + 1), i16(top + 2)}; }
    // One pixel below the top of text row top + rows + 4: with top 3 and rows 10 it gives 225, and
    // row 17 starts at 224. The 12 pixel lines that clear_message fills therefore stay inside that
    // row.
    int message_y() const { return cell_height * (top + rows + 6) - 41; }

    // Fills the whole panel first, as the outline and hints are drawn over it. The outline is
    // inset 4 pixels at the sides and 7 at the top and bottom.
    void draw() const {
        const int right = cell_width * left + cell_width * inner_width();
        const int bottom = cell_height * (top + rows + 7);
        fill(cell_width * left - 8, cell_height * top - 14, right, bottom, colours.panel);
        graph::_setcolor(colours.outline);
        graph::_rectangle(graph::_GBORDER, i16(cell_width * left - 4), i16(cell_height * top - 7), i16(right - 4),
                          i16(bottom - 7));
        put_text(x(), cell_height * (top + rows + 4), "<Tab>: путь, шаблон"_cp866, colours.hints);
        put_text(x(), cell_height * (top + rows + 5), "<Esc>: выход"_cp866, colours.hints);
    }
    void draw_scroll_column() const {
        const GridLayout g = grid();
        for (int r = g.first_row(); r <= g.last_row(); ++r) {
            // The first row is tested first, so a grid of a single row shows the up arrow alone.
            const char c = r == g.first_row() ? up_arrow : r == g.last_row() ? down_arrow : shade;
            put_cells(r, g.scroll_column(), std::string_view(&c, 1), colours.hints);
        }
    }
    void draw_path(std::string_view path) const {
        // Wipes the old path before drawing, so a shorter one leaves no tail. The filled box
        // starts one pixel inside the outline on the left and top and ends one pixel short of it
        // on the right; widening it would erase the outline.
        fill(cell_width * left - 3, cell_height * top - 6, cell_width * (left + inner_width()) - 5, cell_height * top + 7,
             colours.panel);
        put_text(x(), cell_height * top,
                 zeltra::path_line_text(path, static_cast<std::size_t>(inner_width() - 2)), colours.hints);
    }
    void clear_message() const {
        fill(x(), message_y(), cell_width * (left + inner_width()) - 5, message_y() + 11, colours.panel);
    }
    void message(std::string_view text) const {
        clear_message();
        put_text(x(), message_y(), text, colours.messages);
    }
    // The grid's place, black, when there is nothing to list.
    void blank_grid() const {
        const GridLayout g = grid();
        // Covers the frame as well as the cells, since the frame's bottom line is row last_row() +
        // 1, and stops one pixel before the scroll column. The "- 1" terms turn 1-based cells into
        // pixels that start at 0.
        fill(cell_width * (g.left - 1), cell_height * (g.top - 1), cell_width * (g.scroll_column() - 1) - 1,
             cell_height * (g.last_row() + 1) - 1, 0);
    }
    // The path line edited on a copy: the editor's result and, after an edit, the edited text.
    int16_t edit_path(std::string_view path, std::string& edited, bool keep_notice) const {
        // The zeroed extra byte keeps the text terminated even when all 49 characters are copied.
        // Editing starts from at most the first 49 characters of the path.
        char buffer[path_editor_length + 1] = {};
        path.substr(0, path_editor_length).copy(buffer, path_editor_length);
        const int16_t edits = toolkit::graph_input_string(buffer, path_editor_length, i16(x()), i16(cell_height * top),
                                                          colours.messages, colours.panel, 8, 0);
        // Trailing blanks are cut from the copy, so an entry of blanks alone ends up empty.
        edited = buffer;
        while (!edited.empty() && edited.back() == ' ') edited.pop_back();
        // Repaints in the normal colours over the editor's own. Zero or a negative result shows
        // the old path again, so abandoned typing does not stay on the screen.
        draw_path(edits > 0 ? std::string_view(edited) : path);
        if (!keep_notice) clear_message();
        return edits;
    }
};

// The directory a listing path names, as the emptiness test searches it: the path up to its last
// backslash (kept for a drive's root), its drive, or the current directory.
std::string listed_directory(std::string_view path) {
    std::string dir = zeltra::picked_file_name(path, "");
    if (dir.empty()) return dos::current_directory();
    // A trailing backslash is dropped from "C:\BMP\" to give "C:\BMP", while "C:\" has just 3
    // characters and keeps it.
    if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
    // A bare drive such as "C:" becomes "C:\".
    if (dir.size() == 2 && dir[1] == ':') dir += '\\';
    return dir;
}

// Names run down each column before moving right. With 10 rows and first 20, index 33 has offset
// 13 and lands in row 3 of column 1, both counted from 0. Indexes outside the window paint
// nothing, so callers may pass one that has scrolled away.
void draw_cell(const GridLayout& l, const GridWindow& w, int16_t index, bool selected, const GraphGridColours& c,
               std::span<const std::string> names) {
    if (index < w.first || index > w.last_shown()) return;
    const int offset = index - w.first;
    // At most cell_width - 1 characters of the name are kept, which leaves a blank between
    // columns. The padding to the full width then overwrites a longer name drawn there before.
    std::string shown = names[static_cast<std::size_t>(index)].substr(0, static_cast<std::size_t>(l.cell_width - 1));
    shown.resize(static_cast<std::size_t>(l.cell_width), ' ');
    put_cells(l.first_row() + offset % l.rows, l.cell_column(offset / l.rows), shown, selected ? c.selected_text : c.text);
}

// One line of a frame: a corner, the inner run and the other corner.
std::string frame_line(uint8_t first, uint8_t run, std::size_t inner, uint8_t last) {
    std::string line(inner + 2, static_cast<char>(run));
    line.front() = static_cast<char>(first);
    line.back() = static_cast<char>(last);
    return line;
}

void draw_grid_frame(const GridLayout& l, int16_t colour) {
    const toolkit::FrameGlyphs& g = toolkit::frames_of(toolkit::CODE_TABLE_CP866).single_line;
    // The inner run is all cells side by side: 4 columns of 14 give 56, which puts the right side
    // 57 columns after the left one.
    const auto inner = static_cast<std::size_t>(l.cell_width * l.columns);
    put_cells(l.top, l.left, frame_line(g.top_left, g.horizontal, inner, g.top_right), colour);
    const char side = static_cast<char>(g.vertical);
    for (int r = l.first_row(); r <= l.last_row(); ++r) {
        put_cells(r, l.left, std::string_view(&side, 1), colour);
        put_cells(r, l.left + static_cast<int>(inner) + 1, std::string_view(&side, 1), colour);
    }
    put_cells(l.last_row() + 1, l.left, frame_line(g.bottom_left, g.horizontal, inner, g.bottom_right), colour);
}

}  // namespace

// grid_menu_draw decides which cells to repaint and calls back for each; names must cover the
// indexes that the window shows.
void graph_column_menu_draw(int16_t mouse, const GridLayout& layout, const GridWindow& window, int16_t new_index,
                            int16_t old_index, const GraphGridColours& colours, std::span<const std::string> names) {
    zeltra::grid_menu_draw(mouse, new_index, old_index, [&](int16_t index, bool selected) {
        draw_cell(layout, window, index, selected, colours, names);
    });
}

// Fills a GridDrawing with callbacks for this screen and leaves the selection loop to
// zeltra::grid_menu. The callbacks capture the parameters by reference, so the drawing must not be
// used after this call returns.
int16_t graph_column_menu(int16_t& sel, std::span<const std::string> names, int16_t first, int16_t last,
                          const GridLayout& layout, const GraphGridColours& colours, int16_t previous, int16_t mouse) {
    zeltra::GridDrawing drawing;
    drawing.cell_width = cell_width;
    drawing.cell_height = cell_height;
    drawing.pointer_x_max = 639;
    drawing.pointer_y_max = 349;
    drawing.frame = [&] { draw_grid_frame(layout, colours.text); };
    drawing.cell = [&](const GridWindow& window, int16_t index, bool selected) {
        draw_cell(layout, window, index, selected, colours, names);
    };
    // Column and row count from 0 here, within the grid, unlike the 1-based screen cells that
    // put_cells takes.
    drawing.blank_cell = [&](int column, int row) {
        put_cells(layout.first_row() + row, layout.cell_column(column),
                  std::string(static_cast<std::size_t>(layout.cell_width), ' '), colours.text);
    };
    // Painted as a pixel rectangle, because blanks written as text would leave black cells instead
    // of the panel's colour.
    drawing.blank_scroll_column = [&] {
        fill(cell_width * (layout.scroll_column() - 1), cell_height * (layout.first_row() - 1),
             cell_width * layout.scroll_column() - 1, cell_height * layout.last_row() - 1, colours.panel);
    };
    return zeltra::grid_menu(sel, static_cast<int16_t>(names.size()), first, last, layout, previous, mouse, drawing);
}

int16_t graph_choose_file(int16_t mode, std::string_view template_text, std::string& result, int16_t columns,
                          int16_t rows, int16_t left, int16_t top, const GraphChooserColours& colours) {
    if (!saved_chooser_path.set) saved_chooser_path.path.clear();
    const int16_t mouse = toolkit::use_mouse;
    keep_pointer_to_the_screen(mouse);
    toolkit::gtext_set_font(toolkit::font_8x8, 8);
    zeltra::FileListing listing;
    try {
        // Reserving the space up front tests for memory before the panel is drawn. This exit
        // bypasses leave, which is defined further down.
        listing.names.reserve(graph_chooser_name_limit + 1);
    } catch (const std::bad_alloc&) {
        return GRAPH_CHOOSER_NO_MEMORY;
    }
    const Panel panel{columns, rows, left, top, colours, mouse};
    if (mouse) toolkit::pointer_hide();
    panel.draw();

    // Whatever way the chooser returns: a typed full path is kept, the pointer hidden.
    std::string typed_full_path;
    const auto leave = [&](int16_t r) {
        // Saves just when a path with a drive was typed in this call; otherwise the path from an
        // earlier call stays. Every return after the panel is drawn must go through here,
        // including the ones for Esc.
        if (!typed_full_path.empty()) saved_chooser_path = {true, typed_full_path};
        if (mouse) toolkit::pointer_hide();
        return r;
    };

    const std::string current = dos::current_directory();
    std::string path = zeltra::listing_path(mode, template_text, current);
    // The directory that is listed, not the current one, decides whether there is any file at all.
    if (zeltra::list_files(zeltra::directory_check_path(listed_directory(path)), 0).empty()) {
        panel.message("Каталог пуст или ошибка в маршруте. <\x19>"_cp866);
        return leave(GRAPH_CHOOSER_EMPTY);
    }

    enum class Step { show_path, list, grid, edit };
    Step next = Step::show_path;
    bool notice = false;
    // first is the index at the window's start, sel the selected one and last the final one, -1
    // for an empty listing. previous hands the last scroll result back to the grid.
    int16_t first = 0, sel = 0, last = -1, previous = 0;
    const GraphGridColours grid_colours{colours.selected_text, colours.text, colours.panel};
    for (;;) {
        switch (next) {
        case Step::show_path:
            panel.draw_scroll_column();
            panel.draw_path(path);
            next = Step::list;
            break;
        case Step::list:
            listing = zeltra::list_files(path, graph_chooser_name_limit);
            first = sel = previous = 0;
            notice = listing.more;
            if (listing.empty()) {
                panel.message("Нет файлов или ошибка в маршруте."_cp866);
                last = -1;
                panel.blank_grid();
                // With no name to pick, the user goes straight to the path line.
                next = Step::edit;
                break;
            }
            if (notice)
                panel.message("Первые 150 имен."_cp866);
            else
                panel.clear_message();
            // The cut to 150 names comes before this sort, so a long listing need not show the
            // alphabetically first 150.
            zeltra::sort_names(listing.names);
            last = i16(static_cast<int>(listing.names.size()) - 1);
            next = Step::grid;
            break;
        case Step::grid: {
            const int16_t r =
                graph_column_menu(sel, listing.names, first, last, panel.grid(), grid_colours, previous, mouse);
            if (r == zeltra::GRID_PICK) {
                // sel indexes the sorted names, so listing must not be reordered between the grid
                // call and this line.
                result = zeltra::picked_file_name(path, listing.names[static_cast<std::size_t>(sel)]);
                return leave(GRAPH_CHOOSER_PICKED);
            }
            if (r == zeltra::GRID_LEAVE) return leave(GRAPH_CHOOSER_LEFT);
            if (r == zeltra::GRID_EDIT_PATH) {
                next = Step::edit;
            } else {
                // What remains is a scroll request: the window moves and the grid runs again on
                // the same listing, without reading the directory.
                first = zeltra::scroll_first({first, last, columns, rows}, r);
                previous = r;
            }
            break;
        }
        case Step::edit: {
            // Reset before editing, so even an unchanged path returns to the grid at its first
            // name.
            first = sel = previous = 0;
            std::string edited;
            const int16_t edits = panel.edit_path(path, edited, notice);
            if (edits < 0) return leave(GRAPH_CHOOSER_PATH_LEFT);
            if (edits == 0) {
                next = Step::grid;
            } else if (zeltra::names_a_drive(edited)) {
                // Later edits without a drive change path but not typed_full_path, so the last
                // path typed with a drive is still the one saved on leaving.
                path = typed_full_path = edited;
                next = Step::show_path;
            } else {
                path = zeltra::listing_path(mode, template_text, current);  // the caller's template again
                next = Step::show_path;
            }
            break;
        }
        }
    }
}

}  // namespace kalmedra
