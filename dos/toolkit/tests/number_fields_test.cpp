#include "dos/toolkit/number_fields.h"

#include <cfloat>
#include <cmath>

#include "dos/toolkit/gtext.h"
#include "dos/toolkit/tests/toolkit_fixture.h"

namespace {

using namespace toolkit;

// A key sequence: text typed as it stands, except '<' Backspace, '~' Del, '!' Esc, '|' Enter and '@' an
// extended key (Alt+X, whose second code is that of '-').
class NumberField : public ToolkitTest {
protected:
    void script(std::string_view s) {
        for (char c : s) {
            switch (c) {
            case '<': keys({"Backspace"}); break;
            case '~': keys({"Del"}); break;
            case '!': keys({"Esc"}); break;
            case '|': keys({"Enter"}); break;
            case '@': keys({"Alt+X"}); break;
            default: type(std::string_view(&c, 1));
            }
        }
    }
    void graphics_screen() {
        graph::_setvideomode(graph::_ERESCOLOR);
        graph::_setcolor(1);
        graph::_rectangle(graph::_GFILLINTERIOR, 0, 0, 639, 349);
        gtext_set_font(font_8x14, 14);
        graph::_setcolor(15);
    }
    // Whether the cell of 8 x 14 pixels at (x, y) shows the glyph of c in colour 15 on colour 1.
    static bool shows(int x, int y, char c) {
        for (int r = 0; r < 14; ++r)
            for (int j = 0; j < 8; ++j) {
                const bool dot = (font_8x14[static_cast<unsigned char>(c) * 14 + r] & (0x80 >> j)) != 0;
                if (pixel(x + j, y + r) != (dot ? 15 : 1)) return false;
            }
        return true;
    }
};

struct RealCase {
    const char* keys;
    int16_t repeat;
    double expected;
};

TEST_F(NumberField, RealFieldCharactersStatesAndRefusals) {
    graphics_screen();
    const RealCase cases[] = {
        {"1.5e-3|", 0, 1.5e-3},
        {"1..5|", 0, 1.5},             // a second point is ignored
        {"1.5e<e3|", 0, 1.5e3},        // after erasing the e a new one is taken
        {"1.5e<.2|", 0, 1.52},         // but no point
        {"-.5E+2|", 0, -50},
        {"|", 0, 0},                   // empty
        {"1-2|7|", 0, 7},              // malformed: asked again
        {"1e--5|2|", 0, 2},
        {"-|.|e|3|", 0, 3},            // nothing converts: asked again
        {"1e999|8|", 0, 8},            // beyond a double
        {"1e-999|", 0, 0},             // an underflow is the nearest value
        {"0|0.0|4|", 1, 4},            // asked again while zero
        {"5@|", 0, 5},                 // Alt+X types no minus
        {"12~|", 0, 1},
        {"1111111111111111111111123|", 0, 1111111111111111111111.0},  // 22 characters at most
        {"3!", 0, NO_VALUE_DOUBLE},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.keys);
        script(c.keys);
        EXPECT_EQ(graph_input_double(100, 50, c.repeat, 1), c.expected);
    }
}

TEST_F(NumberField, FloatFieldKeepsTheFloatRange) {
    graphics_screen();
    script("1e39|3.4e38|");
    EXPECT_EQ(graph_input_float(100, 50, 0, 1), static_cast<double>(3.4e38f));
    script("0.1|");
    EXPECT_EQ(graph_input_float(100, 50, 0, 1), static_cast<double>(0.1f));
    script("!");
    EXPECT_EQ(graph_input_float(100, 50, 0, 1), NO_VALUE_FLOAT);
}

struct IntCase {
    const char* keys;
    int16_t repeat;
    int32_t expected;
};

TEST_F(NumberField, IntegerFieldsSignFirstLengthAndRange) {
    graphics_screen();
    const IntCase ints[] = {
        {"-12|", 0, -12},
        {"1-2|", 0, 12},         // a sign after the first character is ignored
        {"+7|", 0, 7},
        {"|", 0, NO_VALUE_INT},  // empty
        {"123456|", 0, 12345},   // a sixth digit is ignored
        {"99999|5|", 0, 5},      // beyond 16 bits: asked again
        {"-<-3|", 0, -3},        // emptied, a sign is taken again
        {"-|4|", 0, 4},
        {"0|6|", 1, 6},
        {"1.5|", 0, 15},
        {"7!", 0, NO_VALUE_INT},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.keys);
        script(c.keys);
        EXPECT_EQ(graph_input_int(100, 50, c.repeat, 1), c.expected);
    }
    const IntCase longs[] = {
        {"2147483647|", 0, INT32_MAX},
        {"9999999999|-99|", 0, -99},
        {"|", 0, NO_VALUE_LONG},
    };
    for (const IntCase& c : longs) {
        SCOPED_TRACE(c.keys);
        script(c.keys);
        EXPECT_EQ(graph_input_long(100, 50, c.repeat, 1), c.expected);
    }
}

TEST_F(NumberField, GraphicsEchoCaretAndErasing) {
    graphics_screen();
    // The refused text is erased, the new one drawn from x; the caret is gone at the end.
    script("99999|7|");
    EXPECT_EQ(graph_input_int(100, 50, 0, 1), 7);
    EXPECT_TRUE(shows(100, 50, '7'));
    for (int x = 108; x < 156; x += 8) EXPECT_TRUE(shows(x, 50, ' ')) << x;
    EXPECT_EQ(graph::_getcolor(), 15);

    // Backspace erases its cell; Esc erases the caret.
    script("42<!");
    EXPECT_EQ(graph_input_int(200, 80, 0, 1), NO_VALUE_INT);
    EXPECT_TRUE(shows(200, 80, '4'));
    EXPECT_TRUE(shows(208, 80, ' '));
    EXPECT_TRUE(shows(216, 80, ' '));
    EXPECT_EQ(graph::_getcolor(), 15);

    // While the field waits, the caret stands after the text.
    bool caret_after_text = false;
    type("3");
    when_waiting([&] {
        caret_after_text = shows(300, 100, '3') && shows(308, 100, '_');
        pc::push_key(m(), *pc::key_by_name("Enter"));
    });
    EXPECT_EQ(graph_input_int(300, 100, 0, 1), 3);
    EXPECT_TRUE(caret_after_text);
    EXPECT_TRUE(shows(308, 100, ' '));
}

TEST_F(NumberField, TextFieldsEchoAtTheTextPosition) {
    graph::_settextposition(5, 10);
    script("12<3|");
    EXPECT_EQ(text_input_int(0), 13);
    EXPECT_EQ(row_text(5, 10, 5), "13   ");
    EXPECT_EQ(graph::_gettextposition().col, 14);  // two blanks after an integer

    graph::_settextposition(6, 10);
    script("99999|5|");
    EXPECT_EQ(text_input_int(0), 5);
    EXPECT_EQ(row_text(6, 10, 6), "5     ");

    graph::_settextposition(7, 1);
    script("0|2.5|");
    EXPECT_EQ(text_input_float(1), 2.5f);
    EXPECT_EQ(row_text(7, 1, 5), "2.5  ");
    EXPECT_EQ(graph::_gettextposition().col, 5);

    script("!");
    EXPECT_EQ(text_input_float(0), NO_VALUE_FLOAT);
}

TEST_F(NumberField, TextFloatWithDefault) {
    script("!");
    EXPECT_EQ(text_input_float_default(5), 5.0f);
    script("0|1|");
    EXPECT_EQ(text_input_float_default(5), 1.0f);
    script("0|");
    EXPECT_EQ(text_input_float_default(0), 0.0f);
    // The double form keeps what a float would round.
    script("0.1|");
    EXPECT_EQ(text_input_real(0, NO_VALUE_DOUBLE, false), 0.1);
}

}  // namespace
