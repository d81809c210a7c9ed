/*
 * Runs the calculator's screen: draws the help box and the window, lets the user edit a line until
 * it gives a value, then asks in the menu bar whether to clear the line, keep it or end. The
 * syntax check and the evaluation run together under dos::guarded_evaluation, so a floating-point
 * exception comes back as a kind and the loop goes on. The drawing helpers share args and texts,
 * which calculator_main must fill before the first of them is called. The error hooks, the
 * expression screen and the blinking setting are installed before the loop and undone after it.
 */
#include "dos/utils/tomvaru/calculator.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "dos/toolkit/context.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/line_editors.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_region.h"
#include "dos/toolkit/text_video.h"
#include "dos/utils/tomvaru/calculator_arguments.h"
#include "dos/utils/tomvaru/expression.h"
#include "dos/utils/tomvaru/expression_screen.h"
#include "platform/graph/graph.h"
#include "platform/pc/bios_video.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "zeltra/shell/code_table.h"

namespace tomvaru {

namespace {

using namespace graph;

constexpr int16_t TEXT_COLUMN = 3;
constexpr int16_t INPUT_COLUMN = 14;
// Together with the terminator this stays below BUFFER_SIZE.
constexpr int16_t INPUT_LENGTH = 68 - TEXT_COLUMN;  // 65 characters
constexpr int16_t TITLE_COLUMN = 33;
constexpr int16_t MENU_COLUMN = 39;
constexpr int16_t HELP_WIDTH = 78;
constexpr std::size_t BUFFER_SIZE = 81;

// The values are the positions in texts.menu, which choose_next hands to the menu bar as items 0
// to 2.
enum MenuChoice : int16_t { CHOICE_NEW = 0, CHOICE_EDIT = 1, CHOICE_EXIT = 2 };

// Every text the program shows, in CP866 until converted once for the screen's code table.
struct CalculatorTexts {
    std::array<std::string, 3> menu = {" Новое выражение "_cp866, " Редактирование "_cp866, " Выход "_cp866};
    std::string title = " Калькулятор "_cp866;
    std::string expression_label = "Выражение:"_cp866;
    std::string result_label = "Результат:"_cp866;
    std::array<std::string, 7> help = {
        "    Наберите арифметическое или алгебраическое выражение и нажмите <Ввод>."_cp866,
        " Знаки операций: +, -, *, /, ^. Константы в показательной форме записываются"_cp866,
        " в виде: 1.2*10^5. В выражении допускаются обозначения аргументов ОДИНОЧНЫМИ"_cp866,
        " ПРОПИСНЫМИ буквами.  Имена функций следует набирать СТРОЧНЫМИ буквами."_cp866,
        " Предусмотрено использование функций:  abs, arccos, arcsin, arctg, sin, cos,"_cp866,
        " sec, cosec, tg, ctg, sh, ch, th, exp, log, ln."_cp866,
        " Пример выражения:  0.25*sin(X)+Y^2.                        Выход - < Esc >."_cp866,
    };
    // The o after ш is the Latin letter.
    std::string floating_point = "Деление на 0 или использование слишком большoго числа!"_cp866;
    // In the order of the math error types: calc_matherr takes entry type - 1, so type 1 shows the
    // first text.
    std::array<std::string, 6> math = {"Ошибка в аргументе"_cp866, "Особенность в аргументе"_cp866,
                                       "Переполнение"_cp866,       "Потеря порядка"_cp866,
                                       "Потеря значимости"_cp866,  "Частичная потеря значимости"_cp866};
    std::string press_key = " Нажмите клавишу."_cp866;
};

CalculatorTexts texts;
CalculatorArguments args;

// Converts in place, the engine's texts included, so it may run only once on a fresh set: a second
// pass would convert bytes that are already converted.
void recode_texts(int16_t table) {
    const auto recode_all = [table](auto& list) {
        for (std::string& s : list) zeltra::recode_string(s, table);
    };
    recode_all(texts.menu);
    recode_all(texts.help);
    recode_all(texts.math);
    for (std::string* s : {&texts.title, &texts.expression_label, &texts.result_label, &texts.floating_point,
                           &texts.press_key})
        zeltra::recode_string(*s, table);
    ExprTexts& engine = expr_texts();
    recode_all(engine.errors);
    zeltra::recode_string(engine.key_prompt, table);
    zeltra::recode_string(engine.depth_message, table);
}

// Screen row at an offset from the window's top line. With top_row held at 1 to 9, the largest
// offset used, 16, reaches row 25 at most.
int16_t row(int offset) { return static_cast<int16_t>(args.top_row + offset); }

void message_colours() { toolkit::text_set_colours(args.text_colour, args.window_background); }

// A message at (r, TEXT_COLUMN), " Нажмите клавишу." after it, a key, then the row blank again.
void message_until_key(int16_t r, const std::string& text) {
    message_colours();
    toolkit::text_put_clipped(r, TEXT_COLUMN, text);
    // The texts hold one byte per character, so size() is also the width in columns.
    toolkit::text_put_clipped(r, static_cast<int16_t>(TEXT_COLUMN + text.size()), texts.press_key);
    toolkit::read_key_code();
    toolkit::text_put_repeated(r, TEXT_COLUMN, ' ', 71);
}

void draw_help_box() {
    std::array<const char*, 7> lines{};
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = texts.help[i].c_str();
    // The box starts one row below the window, whose last row is row(7).
    toolkit::text_list_box(lines.data(), 0, 6, HELP_WIDTH, 1, row(8), args.help_background, args.help_text_colour,
                           args.code_table);
}

void draw_window() {
    toolkit::text_window(1, row(0), 80, row(7), -1, args.window_background, args.frame_colour, args.text_page,
                         args.code_table);
    toolkit::text_put_clipped(row(0), TITLE_COLUMN, texts.title);
}

// Error lists of deep answers reach the lower frame line and the help box: both are drawn again.
void mend_frame_and_help_box() {
    draw_help_box();
    toolkit::text_frame_double(0, 1, row(0), 78, 6, args.frame_colour, args.window_background, args.code_table);
    // The title stands on the top frame line, so it has to be written after the frame.
    toolkit::text_put_clipped(row(0), TITLE_COLUMN, texts.title);
    message_colours();
}

void show_result(double value) {
    message_colours();
    // Blanked first, because a shorter result would leave the end of the previous one standing.
    toolkit::text_put_repeated(row(6), TEXT_COLUMN, ' ', 64);
    char line[80];
    // %g keeps six significant digits: 1234567 is shown as 1.23457e+06.
    std::snprintf(line, sizeof line, "%s %g ", texts.result_label.c_str(), value);
    toolkit::text_put_clipped(row(6), TEXT_COLUMN, line);
}

// The menu bar, starting on the last choice.
int16_t choose_next(int16_t last_choice) {
    std::array<const char*, 3> items{};
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = texts.menu[i].c_str();
    // The menu bar starts on this value and writes the user's choice back through the pointer.
    int16_t choice = last_choice;
    toolkit::text_menu_bar(&choice, items.data(), 0, 2, MENU_COLUMN, row(6), 1, 0, 0, args.menu_colour,
                           args.window_background, args.window_background, args.text_colour);
    _settextcolor(0);
    return choice;
}

enum class Checked { value, ended };

// Edits the expression until it gives a value (shown on the result line) or the user ends.
Checked edit_until_value(std::array<char, BUFFER_SIZE>& expression, std::array<char, BUFFER_SIZE>& compact) {
    for (;;) {
        message_colours();
        _settextposition(row(1), INPUT_COLUMN);
        if (toolkit::text_input_string(expression.data(), INPUT_LENGTH) < 0) return Checked::ended;
        // Only the copy loses its blanks; expression keeps the line as typed, so it can be edited
        // again in that form.
        const std::string text = without_blanks(expression.data());
        std::snprintf(compact.data(), compact.size(), "%s", text.c_str());

        int16_t listed = 0;
        TokenList postfix;
        double value = 0;
        // The results are variables outside the lambda, because an exception leaves it at any
        // point, also while a variable's answer is being evaluated.
        const dos::FpeKind fpe = dos::guarded_evaluation([&] {
            listed = check_expr(compact.data(), row(2), TEXT_COLUMN, postfix, 0);
            if (listed == 0 && postfix.count > 0) value = eval_postfix(postfix);
        });
        // Must be tested before the other results. A 1 followed by 39 zeros throws while the text
        // is still being split, when listed and postfix.count are both 0; that would otherwise
        // read as an abandoned expression and end the program.
        if (fpe != dos::FpeKind::none) {
            // Prompts of the answers that led to it may still stand under the input line.
            for (int r = 2; r <= 5; ++r) toolkit::text_put_repeated(row(r), TEXT_COLUMN, ' ', 76);
            mend_frame_and_help_box();
            continue;
        }
        mend_frame_and_help_box();
        // The errors have been shown and a key read; the same line is offered again.
        if (listed != 0) continue;
        // Nothing listed and nothing converted: an empty line, or a variable's prompt that was
        // abandoned.
        if (postfix.count == 0) return Checked::ended;
        show_result(value);
        return Checked::value;
    }
}

}  // namespace

// Shows one text for every kind, on row(3), one row below the math errors.
void calc_fpe_handler(dos::FpeKind) {
    pc::ring_bell(pc::machine());
    message_colours();
    toolkit::text_put_clipped(row(3), TEXT_COLUMN, texts.floating_point);
    dos::fp_reset();
    toolkit::text_put_clipped(row(3), static_cast<int16_t>(TEXT_COLUMN + texts.floating_point.size()), texts.press_key);
    toolkit::read_key_code();
    // The message has 54 characters and the key prompt 17, together exactly these 71 cells; a
    // longer text needs a larger count.
    toolkit::text_put_repeated(row(3), TEXT_COLUMN, ' ', 71);
}

int calc_matherr(dos::MathException& error) {
    // A type outside 1 to 6 has no text, so only the key prompt appears.
    const bool known = error.type >= 1 && error.type <= 6;
    message_until_key(row(2), known ? texts.math[static_cast<std::size_t>(error.type - 1)] : std::string());
    return 1;
}

int calculator_main(int argc, const char* const* argv) {
    // Read before any mode is set, since setting a video mode moves the cursor.
    const rccoord cursor = _gettextposition();
    args = read_calculator_arguments(argc, argv);
    // Both sets of texts outlive a call, so each run starts again from the CP866 originals and
    // converts them at most once.
    texts = CalculatorTexts{};
    expr_texts() = ExprTexts{};  // as stored, before the conversion
    if (args.set_text_mode == 1) _setvideomode(_TEXTC80);
    if (args.code_table != 1) recode_texts(args.code_table);
    toolkit::code_table = args.code_table;

    std::array<char, BUFFER_SIZE> expression{};
    std::array<char, BUFFER_SIZE> compact{};

    int16_t exit_mode = args.exit_mode;
    std::unique_ptr<toolkit::TextRegionSave> saved;
    // Saved after the optional mode change and before the first drawing, so the copy holds what
    // the window and the help box are about to cover. When it can't be made, the exit only puts
    // the cursor back.
    if (exit_mode == 1) {
        saved = toolkit::text_region_save(row(0), row(16), 1, 81);
        if (!saved) exit_mode = 0;
    }
    // Backgrounds 8 to 15 need the adapter's bright backgrounds in place of blinking.
    const bool was_blinking = bios::blinking();
    if (args.window_background >= 8 || args.menu_colour >= 8 || args.help_background >= 8) bios::set_blinking(false);

    const dos::FpeHandler previous_fpe = dos::set_fpe_handler(calc_fpe_handler);
    const dos::MathErrorHandler previous_math = dos::set_math_error_handler(calc_matherr);
    TextExprScreen screen;
    set_expr_screen(&screen);

    int16_t choice = CHOICE_NEW;
    for (;;) {
        // After " Редактирование " both buffers stay as they are and the last line comes up for
        // editing.
        if (choice == CHOICE_NEW) {
            expression.fill('\0');
            compact.fill('\0');
        }
        draw_help_box();
        draw_window();
        message_colours();
        toolkit::text_put_clipped(row(1), TEXT_COLUMN, texts.expression_label);
        // Drops keys typed ahead, which would otherwise land in the input line.
        bios::flush_keyboard();
        if (edit_until_value(expression, compact) == Checked::ended) break;
        choice = choose_next(choice);
        // Whatever is neither of these two ends the program, so leaving the menu bar without a
        // choice counts as " Выход ".
        if (choice != CHOICE_NEW && choice != CHOICE_EDIT) break;
    }

    // The engine holds a pointer to the local screen object, so it is taken back before that
    // object goes out of scope.
    set_expr_screen(nullptr);
    dos::set_math_error_handler(previous_math);
    dos::set_fpe_handler(previous_fpe);
    if (exit_mode == 1) toolkit::text_region_restore(saved, 1);
    if (exit_mode == 2) _setvideomode(_DEFAULTMODE);
    // Comes after the mode change, because setting a mode brings back the adapter's own blinking
    // default.
    bios::set_blinking(was_blinking);
    // In mode 2 the screen has been set up anew, and the old cursor position no longer belongs to
    // anything on it.
    if (exit_mode != 2) _settextposition(cursor.row, cursor.col);
    return 0;
}

}  // namespace tomvaru
