// The expression engine's screen side: a variable's prompt and its answer, the error list and the depth
// message all go through an ExprScreen, which the calculator binds to the text screen (TextExprScreen)
// and tests and the fuzzer bind to scripted answers.
#pragma once

#include <cstdint>
#include <string>

namespace tomvaru {

class ExprScreen {
public:
    virtual ~ExprScreen() = default;
    // Writes the text at (row, column), 1-based, in the current colours.
    virtual void put_text(int16_t row, int16_t column, const char* text) = 0;
    // Edits an empty answer of at most max characters at (row, column): the number of edits, -1 on Esc.
    // buffer holds max + 1 bytes.
    virtual int16_t read_answer(int16_t row, int16_t column, char* buffer, int16_t max) = 0;
    // Waits for a key (no echo).
    virtual void wait_key() = 0;
    // Waits that many timer ticks.
    virtual void pause(uint16_t ticks) = 0;

    void put_blanks(int16_t row, int16_t column, int count) { put_text(row, column, std::string(static_cast<std::size_t>(count), ' ').c_str()); }
};

// The text screen: the graphics library's text output clipped to the screen, the calculator's line editor,
// the toolkit's key read and tick wait.
class TextExprScreen : public ExprScreen {
public:
    void put_text(int16_t row, int16_t column, const char* text) override;
    int16_t read_answer(int16_t row, int16_t column, char* buffer, int16_t max) override;
    void wait_key() override;
    void pause(uint16_t ticks) override;
};

// Installs the screen the engine uses (not owned); nullptr installs a silent one whose answers are Esc.
void set_expr_screen(ExprScreen* screen);
ExprScreen& expr_screen();

}  // namespace tomvaru
