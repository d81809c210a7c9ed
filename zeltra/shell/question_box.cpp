/*
 * Opens a one-line message box, runs a two-item menu bar inside it, closes the box and returns the
 * bar's result unchanged.
 */
#include "zeltra/shell/question_box.h"

#include "dos/toolkit/context.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_message.h"
#include "platform/pc/cp866.h"

namespace zeltra {

int16_t ask_yes_no(const QuestionBox& box) {
    // The order must match `ANSWER_YES` and `ANSWER_NO`, as the bar reports the item's index.
    static const char* const answers[] = {"  Да  "_cp866, "  Нет  "_cp866};
    const char* const lines[] = {box.question};
    toolkit::text_message_open(lines, 0, 0, box.width, box.col, box.row, box.background, box.foreground, -1, 0,
                               toolkit::code_table);
    // Goes in as the item selected first and comes out as the result.
    int16_t answer = ANSWER_NO;
    toolkit::text_menu_bar(&answer, answers, 0, 1, box.bar_col, static_cast<int16_t>(box.row + 1), 1, 0,
                           toolkit::use_mouse, box.selected_background, box.background, box.selected_foreground,
                           box.foreground);
    toolkit::text_message_close();
    return answer;
}

}  // namespace zeltra
