/*
 * Reads numbers typed into a field, either drawn with the bitmap font or written at the text
 * position. read_field runs the key loop and knows nothing of the display or the number type: it
 * reports each change to an Echo and hands the text to a done callback on Enter. real_field and
 * integer_field supply that callback, which parses, applies the zero rule and stores the value.
 * The public functions build the echo, which fixes the start position, and pick the limits and the
 * no-value result.
 */
#include "dos/toolkit/number_fields.h"

#include <cstdint>
#include <optional>
#include <string>

#include "dos/toolkit/gtext.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/number_text.h"
#include "platform/graph/graph.h"

namespace toolkit {

namespace {

constexpr int real_max_chars = 22;

// Reads keys into the field until Esc (false) or an Enter whose text `done` takes (true). Echo shows
// what happens: shown(n, c) after the character c became the n-th (0-based), erased(n) after the field
// went down to n characters, restarted(n) when a field of n characters is asked again, and
// finished(n) or cancelled(n) at the end.
template <class Echo, class Done>
bool read_field(NumberText& field, Echo& echo, Done done) {
    for (;;) {
        // The flag separates codes that share a number: 72 is the up arrow as an extended code and
        // H as a character.
        bool extended = false;
        const int16_t key = read_key_code(&extended);
        if (!extended && key == key_escape) {
            echo.cancelled(field.size());
            return false;
        }
        if ((!extended && key == key_backspace) || (extended && key == key_del)) {
            if (field.size() >= 1) {
                field.erase_last();
                echo.erased(field.size());
            }
        } else if (extended) {
            // other extended keys are not part of a number
        } else if (key == key_enter) {
            if (done(field.text())) {
                echo.finished(field.size());
                return true;
            }
            echo.restarted(field.size());
            field.clear();
        } else if (field.accept(static_cast<char>(key))) {
            echo.shown(field.size() - 1, static_cast<char>(key));
        }
    }
}

// Graphics echo: characters 8 pixels apart from x, the caret "_" after the last one.
class GraphEcho {
public:
    // The text colour and the font height are read here once, so both must be set before the echo
    // is built; the first caret is drawn at once.
    GraphEcho(int16_t x, int16_t y, int16_t background)
        : x_(x), y_(y), bottom_(static_cast<int16_t>(y + gtext_get_font_height())), background_(background),
          colour_(graph::_getcolor()) {
        caret(0);
    }
    void shown(int n, char c) {
        // The caret stands in the cell the character takes. With x = 100 and n = 2 the box runs
        // from 116 to 123 and the new caret goes to 124.
        erase(cell(n), cell(n) + 7);
        const char text[2] = {c, '\0'};
        gtext_draw_string(text, cell(n), y_);
        caret(n + 1);
    }
    void erased(int n) {
        // Two cells go, the erased character's and the caret's after it: pixels 116 to 131 for x =
        // 100 and n = 2.
        erase(cell(n), cell(n + 1) + 7);
        caret(n);
    }
    void restarted(int n) {
        erase(x_, cell(n) + 7);
        caret(0);
    }
    void finished(int n) { erase(cell(n), cell(n) + 7); }
    // Only the caret's surroundings are wiped; the typed characters stay on the screen after Esc.
    void cancelled(int n) { erase(cell(n), cell(n) + 16); }

private:
    int cell(int n) const { return x_ + 8 * n; }
    void caret(int n) { gtext_draw_string("_", static_cast<int16_t>(cell(n)), y_); }
    void erase(int x1, int x2) {
        graph::_setcolor(background_);
        graph::_rectangle(graph::_GFILLINTERIOR, static_cast<int16_t>(x1), y_, static_cast<int16_t>(x2), bottom_);
        graph::_setcolor(colour_);
    }

    int16_t x_, y_, bottom_, background_, colour_;
};

// Text echo at the text position where the field starts.
class TextEcho {
public:
    explicit TextEcho(int trailing_blanks) : start_(graph::_gettextposition()), trailing_(trailing_blanks) {}
    void shown(int, char c) {
        const char text[2] = {c, '\0'};
        graph::_outtext(text);
    }
    void erased(int n) {
        // Writing the blank moves the text position on, so it is set back for the next character.
        at(n);
        graph::_outtext(" ");
        at(n);
    }
    void restarted(int n) {
        at(0);
        graph::_outtext(std::string(static_cast<std::size_t>(n), ' ').c_str());
        at(0);
    }
    void finished(int) { graph::_outtext(std::string(static_cast<std::size_t>(trailing_), ' ').c_str()); }
    void cancelled(int) {}

private:
    void at(int n) { graph::_settextposition(start_.row, static_cast<short>(start_.col + n)); }

    graph::rccoord start_;
    int trailing_;
};

template <class Echo>
double real_field(Echo& echo, bool repeat_while_zero, double esc_value, bool single_precision) {
    NumberText field(NumberKind::real, real_max_chars);
    double value = 0;
    const bool entered = read_field(field, echo, [&](const std::string& text) {
        const std::optional<double> v = parse_real(text, single_precision);
        // An empty text counts as 0, so with the flag set Enter alone asks again too.
        if (!v || (repeat_while_zero && *v == 0)) return false;
        value = *v;
        return true;
    });
    return entered ? value : esc_value;
}

template <class Echo>
int64_t integer_field(Echo& echo, int max_chars, bool repeat_while_zero, int64_t min, int64_t max, int64_t no_value) {
    NumberText field(NumberKind::integer, max_chars);
    int64_t value = no_value;
    const bool entered = read_field(field, echo, [&](const std::string& text) {
        // Tested before the zero rule, so Enter alone ends the field even with the flag set and
        // gives the same result as Esc.
        if (text.empty()) {
            value = no_value;
            return true;
        }
        const std::optional<int64_t> v = parse_integer(text, min, max);
        if (!v || (repeat_while_zero && *v == 0)) return false;
        value = *v;
        return true;
    });
    return entered ? value : no_value;
}

}  // namespace

double graph_input_double(int16_t x, int16_t y, int16_t repeat_while_zero, int16_t background) {
    GraphEcho echo(x, y, background);
    return real_field(echo, repeat_while_zero != 0, NO_VALUE_DOUBLE, false);
}

double graph_input_float(int16_t x, int16_t y, int16_t repeat_while_zero, int16_t background) {
    GraphEcho echo(x, y, background);
    // Esc gives the float constant widened to double, which need not equal the double -9e30;
    // compare with NO_VALUE_FLOAT.
    return real_field(echo, repeat_while_zero != 0, NO_VALUE_FLOAT, true);
}

int16_t graph_input_int(int16_t x, int16_t y, int16_t repeat_while_zero, int16_t background) {
    GraphEcho echo(x, y, background);
    // Five characters limit negative numbers to four digits; 40000 fits the length but fails the
    // range, which clears the field.
    return static_cast<int16_t>(integer_field(echo, 5, repeat_while_zero != 0, INT16_MIN, INT16_MAX, NO_VALUE_INT));
}

int32_t graph_input_long(int16_t x, int16_t y, int16_t repeat_while_zero, int16_t background) {
    GraphEcho echo(x, y, background);
    return static_cast<int32_t>(integer_field(echo, 10, repeat_while_zero != 0, INT32_MIN, INT32_MAX, NO_VALUE_LONG));
}

double text_input_real(int16_t repeat_while_zero, double esc_value, bool single_precision) {
    TextEcho echo(1);
    return real_field(echo, repeat_while_zero != 0, esc_value, single_precision);
}

float text_input_float(int16_t repeat_while_zero) {
    return static_cast<float>(text_input_real(repeat_while_zero, NO_VALUE_FLOAT, true));
}

float text_input_float_default(int16_t default_value) {
    // An int16_t fits a float exactly, so the default comes back unchanged.
    return static_cast<float>(text_input_real(default_value != 0, default_value, true));
}

int16_t text_input_int(int16_t repeat_while_zero) {
    TextEcho echo(2);
    return static_cast<int16_t>(integer_field(echo, 5, repeat_while_zero != 0, INT16_MIN, INT16_MAX, NO_VALUE_INT));
}

}  // namespace toolkit
