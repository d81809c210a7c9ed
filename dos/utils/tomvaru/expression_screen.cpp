/*
 * Connects the expression engine to the text-mode toolkit: prompts, answers, key waits and pauses
 * are forwarded through one shared screen pointer, which set_expr_screen swaps and expr_screen
 * hands out as a reference.
 */
#include "dos/utils/tomvaru/expression_screen.h"

#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/line_editors.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"

namespace tomvaru {

void TextExprScreen::put_text(int16_t row, int16_t column, const char* text) {
    toolkit::text_put_clipped(row, column, text);
}

int16_t TextExprScreen::read_answer(int16_t row, int16_t column, char* buffer, int16_t max) {
    graph::_settextposition(row, column);
    return toolkit::text_input_string(buffer, max);
}

void TextExprScreen::wait_key() { toolkit::read_key_code(); }

void TextExprScreen::pause(uint16_t ticks) { toolkit::wait_ticks(ticks); }

namespace {

class SilentScreen : public ExprScreen {
public:
    void put_text(int16_t, int16_t, const char*) override {}
    // -1 is the Esc result, so a variable's prompt is abandoned here; buffer stays unwritten.
    int16_t read_answer(int16_t, int16_t, char*, int16_t) override { return -1; }
    void wait_key() override {}
    void pause(uint16_t) override {}
};

SilentScreen silent_screen;
// Not null at any time, since set_expr_screen turns nullptr into silent_screen; expr_screen
// therefore dereferences it unchecked.
ExprScreen* current_screen = &silent_screen;

}  // namespace

void set_expr_screen(ExprScreen* screen) { current_screen = screen ? screen : &silent_screen; }
ExprScreen& expr_screen() { return *current_screen; }

}  // namespace tomvaru
