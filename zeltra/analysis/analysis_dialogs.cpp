/*
 * Gives the analysis programs their message boxes, key waits and number fields by forwarding to
 * the toolkit with fixed arguments. install_analysis_dialogs puts two of these functions into the
 * toolkit's global hooks, so toolkit code that goes through the hooks reaches them too. Until it
 * has run, the hooks keep whatever they held before.
 */
#include "zeltra/analysis/analysis_dialogs.h"

#include "dos/toolkit/context.h"
#include "dos/toolkit/hooks.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/number_fields.h"
#include "dos/toolkit/text_boxes.h"
#include "dos/toolkit/text_message.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

#include <vector>

namespace zeltra {

namespace {

// The hook's form: these programs have no graphics screen, so the flag is not looked at.
int16_t wait_text_form(int16_t) { return wait_key_or_click(); }

}  // namespace

int16_t wait_key_or_click() {
    int16_t col = 1;
    int16_t row = 1;
    // The position variables exist for the call alone; callers get just the returned code.
    return toolkit::get_key_or_click_text(toolkit::use_mouse, &col, &row, 0);
}

void message_box(const char* text, int16_t ticks, int16_t col, int16_t row, int16_t foreground, int16_t background,
                 int16_t prompt_colour) {
    // The toolkit's box; its wait goes through the hook to the text form above.
    toolkit::message_box_default(text, ticks, col, row, foreground, background, prompt_colour);
}

void show_message(const std::string& text) { message_box(text.c_str(), 0, 0, 0, 14, 4, 7); }

void failure_box(std::initializer_list<const char*> lines, const FailureBoxPlace& place) {
    const std::vector<const char*> items(lines);
    // The call below takes the first and last index, and an empty list would make the last one -1.
    if (items.empty()) return;
    toolkit::text_message_draw(items.data(), 0, static_cast<int16_t>(items.size() - 1), place.width, place.col,
                               place.row, 4, 14, -1, 0, toolkit::code_table);
    if (place.prompt_col > 0) {
        // _outtext uses the current colours and text position, so these are set before it.
        graph::_settextcolor(7);
        graph::_setbkcolor(4);
        graph::_settextposition(place.prompt_row, place.prompt_col);
        graph::_outtext(" Нажмите клавишу "_cp866);
    }
    wait_key_or_click();
}

void install_analysis_dialogs() {
    toolkit::hooks.wait_key_or_click = &wait_text_form;
    toolkit::hooks.message_box = &message_box;
}

double text_input_double(int16_t repeat_flag) {
    return toolkit::text_input_real(repeat_flag, toolkit::NO_VALUE_DOUBLE, false);
}

double text_input_double_default(int16_t default_value) {
    // Any non-zero default turns the repeat flag on; the default itself is widened to double as
    // the value for Esc.
    return toolkit::text_input_real(default_value != 0 ? 1 : 0, default_value, false);
}

}  // namespace zeltra
