/*
 * Shows a panel over the text screen in which the user picks a file from a directory listing or
 * edits the path listed. choose_file runs the panel as a loop of steps and calls column_menu for
 * the grid, which hands text-mode drawing callbacks to grid_menu; grid_wait then turns keys and
 * presses into steps by the rules of chooser_grid. A scroll by one name ends the grid call, and
 * choose_file enters it again with first, sel and previous carried over. The text output uses the
 * toolkit's current colours, so each painting routine sets its own before it writes.
 */
#include "zeltra/shell/file_chooser.h"

#include <array>
#include <new>
#include <optional>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/line_editors.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/menu_input.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_video.h"
#include "platform/dos/names.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/shell/code_table.h"

namespace zeltra {

namespace {

int16_t i16(int v) { return static_cast<int16_t>(v); }

// The chooser's texts and shade as a code table shows them.
struct ChooserTexts {
    std::string tab_hint = "< Tab > - путь, шаблон."_cp866;
    std::string esc_hint = "< Esc > - выход."_cp866;
    // Code 25, the down arrow on the screen, is below 128, so recoding leaves it alone.
    std::string empty_directory = std::string(" Каталог пуст или ошибка в маршруте. "_cp866) + "<\x19>";
    std::string no_files = " Нет файлов или ошибка в маршруте. "_cp866;
    // The trailing spaces bring the text to the length of no_files, so that it covers that message
    // when it stands on the same row. The number in it is fixed; options.limit_text can replace
    // the whole text.
    std::string first_names = " Первые 200 имен.                  "_cp866;
    char shade = static_cast<char>(177);
};

// Converted once for each code table that needs it; every other table shows the CP866 texts.
const ChooserTexts& chooser_texts(int16_t table) {
    static const ChooserTexts cp866_texts;
    static std::array<std::optional<ChooserTexts>, 3> converted;
    // Tested before the subscript below, so that a table number outside the array cannot reach it.
    if (table != CODE_TABLE_BASIC && table != CODE_TABLE_MIK) return cp866_texts;
    std::optional<ChooserTexts>& texts = converted[static_cast<std::size_t>(table)];
    // Recoding works in place and must not run twice on the same text, so the filled optional
    // marks a finished set. The sets are static, which lets a Panel hold a reference to one.
    if (!texts) {
        texts.emplace();
        for (std::string* s : {&texts->tab_hint, &texts->esc_hint, &texts->empty_directory, &texts->no_files,
                               &texts->first_names})
            recode_string(*s, table);
        // 155 and 208 are what the two tables give for 176, not for the 177 of the CP866 set, so
        // the shade is assigned here and not recoded with the texts.
        texts->shade = static_cast<char>(table == CODE_TABLE_BASIC ? 155 : 208);
    }
    return *texts;
}

constexpr int16_t path_editor_length = 50;
constexpr int message_clear_length = 35;
// The length of first_names up to its full stop, without the padding.
constexpr int no_notice_length = 17;
constexpr char up_arrow = 24;
constexpr char down_arrow = 25;

// The panel of one call and its pieces.
struct Panel {
    int16_t columns, rows, left, top;
    // Held by reference: the panel must not outlive the arguments of the choose_file call that
    // made it.
    const ChooserColours& colours;
    const ChooserTexts& texts;
    int16_t frames;
    int16_t mouse;

    // With 4 columns this is 61. The scroll column stands at left + 14 x columns + 3, which is
    // inside the panel from two columns up.
    int inner_width() const { return 15 * columns + 1; }
    int path_width() const { return inner_width() - 2; }
    int text_column() const { return left + 2; }
    // The grid's frame starts one column and two rows inside the panel's corner. That puts
    // path_row at top + 1, where draw_path and edit_path write, and esc_row at top + rows + 6, the
    // panel's last inner row.
    GridLayout grid() const { return {columns, rows, 14, i16(left + 1), i16(top + 2)}; }

    void draw_frame(int16_t shadow) const {
        // The path line, the grid's rows with the two lines of its frame, the message row, the Tab
        // line and the Esc line: 1 + (rows + 2) + 3.
        const int16_t height = i16(rows + 6);
        toolkit::text_frame_single(0, mouse, left, top, i16(inner_width()), height, colours.text,
                                   colours.panel_background, frames);
        toolkit::text_set_colours(colours.text, colours.panel_background);
        for (int r = top + 1; r <= top + height; ++r) toolkit::text_put_repeated(r, left + 1, ' ', inner_width());
        // A negative shadow means that none is drawn.
        if (shadow >= 0)
            toolkit::text_box_shadow(left, top, inner_width(), height, toolkit::shadow_attribute(shadow), 0);
        toolkit::text_set_colours(colours.hints, colours.panel_background);
        toolkit::text_put_clipped(grid().tab_row(), text_column(), texts.tab_hint);
        toolkit::text_put_clipped(grid().esc_row(), text_column(), texts.esc_hint);
        toolkit::text_set_colours(colours.text, colours.panel_background);
    }
    void draw_scroll_column() const {
        const GridLayout g = grid();
        toolkit::text_set_colours(colours.hints, colours.panel_background);
        for (int r = g.first_row(); r <= g.last_row(); ++r) {
            const char c = r == g.first_row() ? up_arrow : r == g.last_row() ? down_arrow : texts.shade;
            // The length is given because c is a single character without a terminator.
            toolkit::text_put_clipped(r, g.scroll_column(), &c, 1);
        }
    }
    void draw_path(std::string_view path) const {
        toolkit::text_set_colours(colours.hints, colours.panel_background);
        toolkit::text_put_field(top + 1, text_column(), path_line_text(path, static_cast<std::size_t>(path_width())).c_str(),
                                path_width());
        toolkit::text_set_colours(colours.text, colours.panel_background);
    }
    void message(std::string_view text) const {
        toolkit::text_set_colours(colours.text, colours.message_background);
        toolkit::text_put_clipped(grid().message_row(), text_column(), text);
        toolkit::text_set_colours(colours.text, colours.panel_background);
    }
    void clear_message(int count) const {
        toolkit::text_set_colours(colours.text, colours.panel_background);
        toolkit::text_put_repeated(grid().message_row(), text_column(), ' ', count);
    }
    // Runs after each successful listing, so when nothing was cut it also has to wipe the notice
    // of the listing before: three spaces over the mark, or blanks over the message.
    void show_limit(const ChooserOptions& options, bool cut) const {
        if (options.limit_notice == LimitNotice::esc_line_mark) {
            toolkit::text_set_colours(colours.hints, colours.panel_background);
            toolkit::text_put_clipped(grid().esc_row(), left + 25, cut ? "***" : "   ");
            toolkit::text_set_colours(colours.text, colours.panel_background);
        } else if (cut) {
            message(options.limit_text ? std::string_view(options.limit_text) : std::string_view(texts.first_names));
        } else {
            clear_message(no_notice_length);
        }
    }
    // The grid area covered by an empty framed window.
    void blank_grid() const {
        // The corners are those of the grid's own frame; the scroll column, one column further
        // right, is left as it was.
        toolkit::text_window(i16(left + 1), i16(top + 2), i16(left + 14 * columns + 2), i16(top + rows + 3), -1,
                             colours.cell_background, colours.text, 0, frames);
    }
    GridColours grid_colours() const {
        return {colours.panel_background, colours.selected_background, colours.cell_background, colours.text};
    }

    // The path line edited on a copy. Gives the editor's result and, after an edit, the edited text.
    int16_t edit_path(std::string_view path, uint16_t cursor, int16_t text_colour, std::string& edited) const {
        std::array<char, path_editor_length + 2> buffer{};
        // Copies at most 50 characters and adds no terminator; the zero-filled buffer supplies it.
        // A longer path is cut in this copy only, so the caller still has it whole if nothing is
        // edited.
        path.substr(0, path_editor_length).copy(buffer.data(), path_editor_length);
        toolkit::text_set_colours(colours.hints, colours.panel_background);
        toolkit::text_put_repeated(top + 1, text_column(), ' ', path_width());
        toolkit::text_set_colours(text_colour, colours.message_background);
        graph::_settextposition(i16(top + 1), i16(text_column()));
        // The caller's cursor shape is shown just for the time of the input, as the chooser
        // otherwise runs with the cursor hidden.
        toolkit::set_cursor_shape(cursor);
        const int16_t edits = toolkit::text_input_string(buffer.data(), path_editor_length, 0);
        toolkit::set_cursor_shape(toolkit::cursor_hidden);
        edited = buffer.data();
        while (!edited.empty() && edited.back() == ' ') edited.pop_back();
        // Without an edit the old path is drawn again, because the row was blanked for the editor.
        draw_path(edits > 0 ? std::string_view(edited) : path);
        clear_message(message_clear_length);
        return edits;
    }
};

// Puts the cursor shape back however the chooser returns.
struct CursorShapeKept {
    uint16_t shape;
    ~CursorShapeKept() { toolkit::set_cursor_shape(shape); }
};

void draw_cell(const GridLayout& l, const GridWindow& w, int16_t index, bool selected, const GridColours& c,
               std::span<const std::string> names) {
    // Makes an index outside the window harmless: nothing is drawn and names is not read. An old
    // index of -1 can therefore be passed when there is nothing to unmark.
    if (index < w.first || index > w.last_shown()) return;
    const int offset = index - w.first;
    // Reverses index_at: with 6 rows, offset 13 is column 2, row 1.
    const int column = offset / l.rows;
    const int row = offset % l.rows;
    toolkit::text_set_colours(c.text, selected ? c.selected : c.cell);
    const std::string& name = names[static_cast<std::size_t>(index)];
    // One character less than the cell is kept, so neighbouring names do not touch: 13 characters
    // in a cell of 14.
    const std::string shown = name.substr(0, static_cast<std::size_t>(l.cell_width > 0 ? l.cell_width - 1 : 0));
    toolkit::text_put_field(l.first_row() + row, l.cell_column(column), shown.c_str(), l.cell_width);
}

// The grid's wait: hit_at finds the spot under the pointer (driver coordinates), show repaints a change
// of the selection (new, old). The step that returns.
struct GridEvents {
    std::function<GridHit(int x, int y)> hit_at;
    std::function<void(int16_t new_index, int16_t old_index)> show;
};

GridStep grid_wait(const GridWindow& window, int16_t sel, int16_t mouse, const GridEvents& events) {
    // The index marked on the screen, which may lag behind sel until the top of the loop repaints
    // it.
    int16_t drawn = sel;
    GridStep step{sel};
    for (;;) {
        // Repainting here, and not where the key is handled, leaves out steps that return: after a
        // scroll key the new selection is not in this window yet.
        if (sel != drawn) {
            events.show(sel, drawn);
            drawn = sel;
        }
        // A negative code means that no key is waiting; only then is the mouse asked.
        const int16_t key = toolkit::poll_menu_key();
        if (key >= 0) {
            step = grid_key(window, sel, key);
        } else if (mouse) {
            const toolkit::MenuPress press = toolkit::poll_left_button();
            if (!press.down) continue;
            const GridHit hit = events.hit_at(press.x, press.y);
            if (hit.spot == GridSpot::outside) continue;
            step = grid_press(window, hit, sel);
            if (step.returns) {
                toolkit::wait_ticks(1);  // a button held on the scroll column moves one name a tick
            } else {
                // The pressed name is marked at once, so the user sees it while the button is
                // still down.
                if (step.sel != drawn) {
                    sel = step.sel;
                    events.show(sel, drawn);
                    drawn = sel;
                }
                // If the wait ends without a release, the new selection stays but nothing is
                // picked.
                if (!toolkit::wait_left_release().released) continue;
                step = grid_release(window, hit, sel);
            }
        } else {
            continue;
        }
        sel = step.sel;
        if (step.returns) return step;
    }
}

}  // namespace

void column_menu_draw(int16_t mouse, const GridLayout& layout, const GridWindow& window, int16_t new_index,
                      int16_t old_index, const GridColours& colours, std::span<const std::string> names) {
    grid_menu_draw(mouse, new_index, old_index, [&](int16_t index, bool selected) {
        draw_cell(layout, window, index, selected, colours, names);
    });
}

int16_t column_menu(int16_t& sel, std::span<const std::string> names, int16_t first, int16_t last,
                    const GridLayout& layout, const GridColours& colours, int16_t previous, int16_t mouse,
                    int16_t frame_table) {
    GridDrawing drawing;
    // The mouse driver counts 8 units to a character cell in each direction in 80-column text
    // mode.
    drawing.cell_width = 8;
    drawing.cell_height = 8;
    drawing.pointer_x_max = toolkit::mouse_text_x_max;
    drawing.pointer_y_max = toolkit::mouse_text_y_max;
    // The callbacks capture this call's arguments by reference, which holds because grid_menu
    // returns before they go out of scope.
    drawing.frame = [&] {
        toolkit::text_frame_single(0, mouse, layout.left, layout.top, i16(layout.cell_width * layout.columns),
                                   layout.rows, colours.text, colours.cell, frame_table);
    };
    drawing.cell = [&](const GridWindow& window, int16_t index, bool selected) {
        draw_cell(layout, window, index, selected, colours, names);
    };
    drawing.blank_cell = [&](int column, int row) {
        toolkit::text_set_colours(colours.text, colours.cell);
        toolkit::text_put_repeated(layout.first_row() + row, layout.cell_column(column), ' ', layout.cell_width);
    };
    drawing.blank_scroll_column = [&] {
        toolkit::text_set_colours(colours.text, colours.panel);
        for (int r = layout.first_row(); r <= layout.last_row(); ++r)
            toolkit::text_put_repeated(r, layout.scroll_column(), ' ', 1);
    };
    return grid_menu(sel, static_cast<int16_t>(names.size()), first, last, layout, previous, mouse, drawing);
}

void grid_menu_draw(int16_t mouse, int16_t new_index, int16_t old_index,
                    const std::function<void(int16_t index, bool selected)>& cell) {
    // The pointer is hidden while cells change beneath it, or the driver would later restore the
    // old characters there.
    if (mouse) toolkit::pointer_hide();
    // The old cell goes first: when both indices are the same, the cell ends up marked.
    cell(old_index, false);
    cell(new_index, true);
    if (mouse) toolkit::pointer_show();
}

int16_t grid_menu(int16_t& sel, int16_t count, int16_t first, int16_t last, const GridLayout& layout, int16_t previous,
                  int16_t mouse, const GridDrawing& drawing) {
    // An empty listing gives last -1 here, and with it an empty window in which each cell is
    // blank.
    if (last >= count) last = i16(count - 1);
    const GridWindow window{first, last, layout.columns, layout.rows};
    if (mouse) toolkit::pointer_set_range(0, drawing.pointer_x_max, 0, drawing.pointer_y_max);
    // After a scroll by mouse sel is unchanged and may have left the window: sel 0 with first now
    // 1 becomes 1.
    sel = window.clamp(sel);

    if (mouse) toolkit::pointer_hide();
    drawing.frame();
    for (int k = 0; k < layout.columns; ++k)
        for (int r = 0; r < layout.rows; ++r) {
            const int16_t index = window.index_at(i16(k), i16(r));
            if (index >= 0)
                drawing.cell(window, index, index == sel);
            else
                drawing.blank_cell(k, r);
        }
    // With all names in view there is nothing to scroll to, so the arrows and the shade are
    // removed.
    if (window.all_visible()) drawing.blank_scroll_column();
    if (mouse) {
        toolkit::pointer_show();
        const auto x = i16((layout.scroll_column() - 1) * drawing.cell_width);
        // The pointer goes back to the arrow of the last scroll, so a button still held hits the
        // same half of the column and scrolls again. The position reverses the conversion in
        // hit_at: column 69 gives x 544, and 544 / 8 + 1 is 69.
        if (previous == GRID_FORWARD) toolkit::pointer_set_position(x, i16((layout.first_row() - 1) * drawing.cell_height));
        if (previous == GRID_BACK) toolkit::pointer_set_position(x, i16((layout.last_row() - 1) * drawing.cell_height));
    }

    const GridEvents events{
        [&](int x, int y) { return grid_hit(layout, x / drawing.cell_width + 1, y / drawing.cell_height + 1); },
        [&](int16_t new_index, int16_t old_index) {
            grid_menu_draw(mouse, new_index, old_index,
                           [&](int16_t index, bool selected) { drawing.cell(window, index, selected); });
        }};
    const GridStep step = grid_wait(window, sel, mouse, events);
    sel = step.sel;
    if (mouse) toolkit::pointer_hide();
    return step.result;
}

// Writes result only when a file is picked; every other return leaves it untouched. The steps
// normally run from build_path through show_path and list to grid, and edit leads back to one of
// the first two or to the grid.
int16_t choose_file(int16_t mode, std::string_view template_text, std::string& result, int16_t columns,
                    int16_t rows, int16_t left, int16_t top, int16_t shadow, const ChooserColours& colours,
                    const ChooserOptions& options) {
    const int16_t table = toolkit::code_table;
    const Panel panel{columns,
                      rows,
                      left,
                      top,
                      colours,
                      chooser_texts(options.recode_texts ? table : int16_t{CODE_TABLE_CP866}),
                      options.code_table_frames ? table : int16_t{CODE_TABLE_CP866},
                      options.detect_mouse ? toolkit::pointer_driver_present() : toolkit::use_mouse};
    // set_cursor_shape hands back the shape it replaces, which the destructor restores on each
    // return below and which edit_path shows during input.
    const CursorShapeKept cursor{toolkit::set_cursor_shape(toolkit::cursor_hidden)};
    const std::size_t limit = options.name_limit > 0 ? static_cast<std::size_t>(options.name_limit) : 0;
    FileListing listing;
    try {
        // Tried before the panel is drawn, so that a lack of memory is reported without a
        // half-painted screen.
        listing.names.reserve(limit + 1);
    } catch (const std::bad_alloc&) {
        return CHOOSER_NO_MEMORY;
    }

    panel.draw_frame(shadow);
    const std::string current = dos::current_directory();
    // Looks at the current directory, not at the path made from the template. The flag counts
    // once: the first list step clears it, so that an edited path is really listed.
    bool directory_empty = list_files(directory_check_path(current), 0).empty();
    if (directory_empty && !options.empty_directory_edits_path) {
        panel.message(panel.texts.empty_directory);
        panel.blank_grid();
        toolkit::read_key_code();
        return CHOOSER_LEFT;
    }

    enum class Step { build_path, show_path, list, grid, edit };
    Step next = Step::build_path;
    std::string path;
    int16_t first = 0, sel = 0, last = -1, previous = 0;
    bool listing_failed = false;
    for (;;) {
        switch (next) {
        case Step::build_path:
            path = listing_path(mode, template_text, current);
            next = Step::show_path;
            break;
        case Step::show_path:
            // Drawn again for each path, because a grid that showed all its names has blanked the
            // column.
            panel.draw_scroll_column();
            panel.draw_path(path);
            next = Step::list;
            break;
        case Step::list:
            first = sel = previous = 0;
            if (directory_empty) {  // nothing listed: the path is edited at once
                directory_empty = false;
                listing.names.clear();
                last = -1;
                panel.message(panel.texts.empty_directory);
                panel.blank_grid();
                next = Step::edit;
                break;
            }
            listing = list_files(path, limit);
            if (listing.empty()) {
                // Not cleared by a later good listing: it records that some listing in this call
                // has failed, which decides the code returned on Esc in the path line.
                listing_failed = true;
                panel.message(panel.texts.no_files);
                last = -1;
                panel.blank_grid();
                next = Step::edit;
                break;
            }
            panel.show_limit(options, listing.more);
            // Sorting comes after the limit was applied, so it orders the names kept and has no
            // say in which they are.
            sort_names(listing.names);
            last = i16(static_cast<int>(listing.names.size()) - 1);
            next = Step::grid;
            break;
        case Step::grid: {
            const int16_t r = column_menu(sel, listing.names, first, last, panel.grid(), panel.grid_colours(),
                                          previous, panel.mouse, panel.frames);
            if (r == GRID_PICK) {
                // sel is a valid index here, since the grid gives GRID_PICK only for a name it
                // shows.
                result = picked_file_name(path, listing.names[static_cast<std::size_t>(sel)]);
                return CHOOSER_PICKED;
            }
            if (r == GRID_LEAVE) return CHOOSER_LEFT;
            if (r == GRID_EDIT_PATH) {
                next = Step::edit;
            } else {
                // r can only be 1 or -1 at this point, the other results having been handled.
                // previous is set after a key as well, so the pointer moves to the arrow then too.
                first = scroll_first({first, last, columns, rows}, r);
                previous = r;
            }
            break;
        }
        case Step::edit: {
            // Leaving the editor without a change therefore returns to the first name, not to the
            // one selected before.
            first = sel = previous = 0;
            std::string edited;
            const int16_t edits =
                panel.edit_path(path, cursor.shape, options.path_edit_colour >= 0 ? options.path_edit_colour : colours.text, edited);
            // Esc in the path line counts as leaving the chooser only if the option asks for it
            // and no listing has failed; otherwise the caller gets CHOOSER_PATH_LEFT.
            if (edits < 0)
                return options.path_escape_left_until_listing_failed && !listing_failed ? CHOOSER_LEFT : CHOOSER_PATH_LEFT;
            // The old listing is used again. After a failed one last is still -1, so the grid is
            // empty and only Tab and Esc act in it.
            if (edits == 0) {
                next = Step::grid;
            } else if (names_a_drive(edited)) {
                path = edited;
                next = Step::show_path;
            } else {
                next = Step::build_path;  // the edit is dropped: the caller's mode and template again
            }
            break;
        }
        }
    }
}

}  // namespace zeltra
