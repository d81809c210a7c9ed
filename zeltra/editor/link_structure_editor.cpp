/*
 * Lets the user step through the links and retype the node pair of the chosen one, then checks the
 * whole structure on leaving. The pairs are edited straight in the model, so there is no cancel
 * for a change already accepted. Leaving the list runs the check; its lists are turned into
 * messages and questions, and the answers decide whether the list opens again or the editor ends.
 * The screen position matters as well: the report starts under the rows of the list, and each
 * answer bar is placed from the current text row.
 */
#include "zeltra/editor/link_structure_editor.h"

#include <algorithm>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/number_fields.h"
#include "dos/toolkit/text_boxes.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/editor/editor_screen.h"
#include "zeltra/model/structure_check.h"

namespace zeltra {

namespace {

using namespace graph;

// Besides the length of the window this fixes where the check report starts: the heading takes row
// 1 and the links rows 2 to 8, so report_faults begins at row 9.
constexpr int VISIBLE_LINKS = 7;
constexpr int16_t PANEL_X = 264;
// The text rows of the graphics screen are 14 pixels high.
constexpr int TEXT_ROW_HEIGHT = 14;

// The last line is cut to the link count, so a short or empty list just shows fewer lines. The
// colour is set for every line because the current link has its own.
void draw_list(const EditorModel& m, int first, int current) {
    _settextposition(1, 3);
    _settextcolor(14);
    _outtext("СТРУКТУРА  СВЯЗЕЙ "_cp866);
    _outtext("    Для окончания нажмите <Esc>"_cp866);
    const int last = std::min(first + VISIBLE_LINKS - 1, m.link_count());
    for (int j = first; j <= last; ++j) {
        const Link& l = m.links[static_cast<size_t>(j)];
        _settextcolor(j == current ? 13 : 14);
        _outtext(format_text("\nСвязь %d  между узлами: %d - %d "_cp866, j, l.node_a, l.node_b).c_str());
    }
}

// The pair of the current link typed anew in the panel under its line.
void edit_pair(EditorModel& m, int first, int current) {
    const auto y = static_cast<int16_t>(8 * (current - first + 2));
    const std::string title = format_text("Теперь связь %d будет между узлами: "_cp866, current);
    const char* const lines[] = {title.c_str(), "Номер узла =       Номер узла ="_cp866, "<Esc>: отказ"_cp866};
    toolkit::graph_message_panel_2(1, lines, 0, 2, PANEL_X, y, 1, 0, PANEL_FILL, PANEL_TEXT, toolkit::use_mouse,
                                   toolkit::current_screen_extent());
    const int16_t a = panel_input_int(PANEL_X + 116, static_cast<int16_t>(y + 25));
    // Esc in the first field is passed on as the second value, so the second field is not opened
    // and one test below covers both.
    const int16_t b = a == toolkit::NO_VALUE_INT ? a : panel_input_int(PANEL_X + 268, static_cast<int16_t>(y + 25));
    // The panel is closed before the values are judged, so every way out leaves it taken down.
    toolkit::graph_message_panel_2_close(PANEL_X, y, 0);
    if (b == toolkit::NO_VALUE_INT) return;  // Esc in either field
    if (a == b) {
        editor_message("Одинаковые номера узлов! Игнорирую."_cp866);
        return;
    }
    // Below 1 as above the count: there is no such node.
    const int n = m.node_count();
    // Both numbers are tested before the link is touched, so a refused pair leaves the old one
    // whole.
    if (a < 1 || b < 1 || a > n || b > n) {
        editor_message("Номер больше числа узлов! Игнорирую."_cp866);
        return;
    }
    Link& l = m.links[static_cast<size_t>(current)];
    // The order of typing does not matter: 7 and 3 are stored as 3 and 7. The link's kind is left
    // as it was.
    l.node_a = std::min(a, b);
    l.node_b = std::max(a, b);
}

// The list of pairs until Esc.
void edit_pairs(EditorModel& m, const PictureView& view) {
    int first = 1, current = 1;
    for (;;) {
        // Picture and list are drawn again for each key, so a retyped pair shows at once.
        draw_editor_picture(view, m);
        draw_list(m, first, current);
        int16_t x = 1, y = 1, ordinary = 1;
        const int16_t key = toolkit::get_key_or_click_graph(toolkit::use_mouse, &x, &y, &ordinary, -1, 0, 0, 0);
        switch (key) {
        case toolkit::key_escape: return;
        case toolkit::key_up:
            if (current > 1) --current;
            first = std::min(first, current);
            break;
        case toolkit::key_down:
            // With no links current stays 1 although there is no link 1; the test at Enter keeps
            // that number from being used as an index.
            if (current < m.link_count()) ++current;
            // Scrolls by just enough to keep the current link in view: going down to link 8 moves
            // first from 1 to 2.
            first = std::max(first, current - VISIBLE_LINKS + 1);
            break;
        case toolkit::key_enter:
            if (m.link_count() > 0) edit_pair(m, first, current);
            break;
        default: break;
        }
    }
}

// "  Да  " / "  Нет  " at x on the row of the text position: whether the first was chosen.
bool answer_yes(int16_t x) {
    const char* const items[] = {"  Да  "_cp866, "  Нет  "_cp866};
    // Turns the text row into pixels, counting rows from 1: row 10 gives 14 * 9 + 1 = 127. The
    // question must therefore have been written just before the call, without a line end.
    const auto y = static_cast<int16_t>(TEXT_ROW_HEIGHT * (_gettextposition().row - 1) + 1);
    return editor_menu_bar(items, 1, x, y, 0) == 0;
}

// The report of the structure check on the text rows under the list: whether the user is to correct
// the structure (a node outside all links, or parallel links that should not be).
bool report_faults(const EditorModel& m, const StructureLists& lists) {
    _settextposition(VISIBLE_LINKS + 2, 1);
    bool fault = false;
    _settextcolor(ERROR_TEXT);
    for (int i = 1; i <= m.node_count(); ++i)
        if (lists.nodes[static_cast<size_t>(i)] == 1) {
            _outtext(format_text("\n Узел %d  отсутствет в списке структуры !"_cp866, i).c_str());
            fault = true;
        }
    // Element 0 tells whether there are parallel links at all; element j, when positive, is the
    // link that j runs parallel to.
    if (lists.links[0] > 0) {
        _settextcolor(13);
        _outtext("\n   Параллельные связи:\n"_cp866);
        for (int j = 1; j <= m.link_count(); ++j)
            if (lists.links[static_cast<size_t>(j)] > 0)
                _outtext(format_text(" %d - %d, ", j, lists.links[static_cast<size_t>(j)]).c_str());
        // Parallel links may be intended, so the user is asked. When a node is missing the
        // structure needs correcting anyway, and the question is left out.
        if (!fault) {
            _settextcolor(14);
            _outtext("\n Эти связи и должны быть параллельными ? "_cp866);
            fault = !answer_yes(336);
        }
    }
    return fault;
}

}  // namespace

// Three ways lead out: a sound structure, parallel links confirmed as intended, and a refusal to
// correct. The changes stay in the model in all three.
void edit_link_structure(EditorModel& m, const PictureView& view) {
    StructureLists lists;
    for (;;) {
        edit_pairs(m, view);
        if (check_structure(m.node_count(), m.link_count(), m.links, lists) == STRUCTURE_SOUND) return;
        if (!report_faults(m, lists)) return;
        _settextcolor(14);
        _outtext("\n Будете исправлять ? "_cp866);
        // The list opens again at link 1, since edit_pairs keeps its position only while it runs.
        if (answer_yes(176)) continue;
        _settextcolor(ERROR_TEXT);
        _outtext("\n Не забудьте исправить, иначе будут сбои в работе !"_cp866);
        _settextcolor(14);
        _outtext("  Нажмите клавишу."_cp866);
        // Holds the warning on the screen until the user has seen it, before control goes back to
        // the caller.
        toolkit::wait_key_or_click(1);
        return;
    }
}

}  // namespace zeltra
