/*
 * Decides what a key or a mouse press does to a scrolling grid of names, drawing nothing and
 * keeping nothing between calls. A key goes to grid_key; a press is located by grid_hit, handled
 * by grid_press, and on release finished by grid_release with the same hit. Each answers with a
 * GridStep, and after a scroll result the caller moves the window with scroll_first.
 */
#include "zeltra/shell/chooser_grid.h"

#include <algorithm>

#include "dos/toolkit/key_wait.h"

namespace zeltra {

namespace {

int16_t i16(int v) { return static_cast<int16_t>(v); }

GridStep stay(int16_t sel) { return {sel, false, 0}; }
GridStep result(int16_t sel, int16_t r) { return {sel, true, r}; }

}  // namespace

int16_t GridWindow::last_shown() const { return std::min(i16(first + rows * columns - 1), last); }

bool GridWindow::all_visible() const { return empty() || (first == 0 && last_shown() == last); }

int16_t GridWindow::index_at(int16_t column, int16_t row) const {
    if (empty() || column < 0 || column >= columns || row < 0 || row >= rows) return -1;
    const int16_t index = i16(first + column * rows + row);
    return index <= last_shown() ? index : int16_t{-1};
}

int16_t GridWindow::clamp(int16_t sel) const {
    // An empty grid is answered apart: last_shown can lie below first there, and std::clamp needs
    // its bounds in order.
    if (empty()) return first < 0 ? int16_t{0} : first;
    return std::clamp(sel, first, last_shown());
}

int16_t scroll_first(const GridWindow& window, int16_t move) {
    const int16_t first = std::max<int16_t>(i16(window.first + move), 0);
    // With 4 x 6 cells and last 30, first 7 shows up to 30; a move to 8 would end at 31, so 7
    // stays.
    return first + window.rows * window.columns - 1 > window.last ? window.first : first;
}

GridStep grid_key(const GridWindow& w, int16_t sel, int16_t key) {
    if (key == toolkit::key_tab) return result(sel, GRID_EDIT_PATH);
    if (key == toolkit::key_escape) return result(sel, GRID_LEAVE);
    if (w.empty()) return stay(sel);
    const int16_t shown = w.last_shown();
    switch (key) {
    case toolkit::key_enter: return result(sel, GRID_PICK);
    case toolkit::key_down:
        if (sel + 1 <= shown) return stay(i16(sel + 1));
        if (w.all_visible()) return stay(w.first);
        // The new selection lies one past the window: with 24 cells from 0, Down on 23 gives 24,
        // which is shown once first has become 1.
        if (w.names_follow()) return result(i16(sel + 1), GRID_FORWARD);
        return stay(shown);
    case toolkit::key_up:
        if (sel - 1 >= w.first) return stay(i16(sel - 1));
        if (w.all_visible()) return stay(shown);
        if (w.first > 0) return result(i16(sel - 1), GRID_BACK);
        return stay(w.first);
    // Where no name stands a column further, the move ends on the last name shown: 20 + 6 with
    // shown 23 gives 23.
    case toolkit::key_right: return stay(std::min(i16(sel + w.rows), shown));
    case toolkit::key_left: return stay(std::max(i16(sel - w.rows), w.first));
    default: return stay(sel);
    }
}

GridHit grid_hit(const GridLayout& l, int column, int row) {
    const int scroll = l.scroll_column();
    if (column < l.left || column > scroll || row < l.path_row() || row > l.esc_row()) return {};
    if (row == l.path_row()) return {GridSpot::path_line};
    if (row == l.tab_row()) return {GridSpot::tab_line};
    if (row == l.esc_row()) return {GridSpot::esc_line};
    if (row >= l.first_row() && row <= l.last_row()) {
        // With top 8 and 6 rows, rows 9 to 11 scroll forward and 12 to 14 back; an odd middle row
        // counts as forward.
        if (column == scroll)
            return {row <= l.top + (l.rows + 1) / 2 ? GridSpot::scroll_forward : GridSpot::scroll_back};
        const int k = (column - l.cell_column(0)) / l.cell_width;
        // Division rounds towards zero, so the left frame, at -1 / 14, also gives k 0 and needs
        // the column test; the right frame gives k equal to columns.
        if (column >= l.cell_column(0) && k < l.columns) return {GridSpot::cell, i16(k), i16(row - l.first_row())};
    }
    return {GridSpot::elsewhere};
}

GridStep grid_press(const GridWindow& w, const GridHit& hit, int16_t sel) {
    switch (hit.spot) {
    case GridSpot::scroll_forward:
        return !w.all_visible() && w.names_follow() ? result(sel, GRID_FORWARD) : stay(sel);
    case GridSpot::scroll_back: return !w.all_visible() && w.first > 0 ? result(sel, GRID_BACK) : stay(sel);
    case GridSpot::cell: {
        const int16_t index = w.index_at(hit.column, hit.row);
        return stay(index >= 0 ? index : sel);
    }
    default: return stay(sel);
    }
}

GridStep grid_release(const GridWindow& w, const GridHit& press, int16_t sel) {
    // The place of the press decides; where the button was let go is not asked.
    switch (press.spot) {
    case GridSpot::esc_line: return result(sel, GRID_LEAVE);
    case GridSpot::path_line:
    case GridSpot::tab_line: return result(sel, GRID_EDIT_PATH);
    case GridSpot::cell: {
        const int16_t index = w.index_at(press.column, press.row);
        return index >= 0 ? result(index, GRID_PICK) : stay(sel);
    }
    default: return stay(sel);
    }
}

}  // namespace zeltra
