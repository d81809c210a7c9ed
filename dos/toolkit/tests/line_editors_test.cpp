#include "dos/toolkit/line_editors.h"

#include <cstring>

#include "dos/toolkit/gtext.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/tests/toolkit_fixture.h"

namespace {

using namespace toolkit;

// Keys of a script: text typed as it stands, and names in braces: "{Home}x{Enter}".
class LineEditor : public ToolkitTest {
protected:
    void script(std::string_view s) {
        while (!s.empty()) {
            if (s.front() == '{') {
                const std::size_t close = s.find('}');
                keys({s.substr(1, close - 1)});
                s.remove_prefix(close + 1);
            } else {
                type(s.substr(0, 1));
                s.remove_prefix(1);
            }
        }
    }
    // A buffer of max + 1 bytes and a guard byte after it.
    struct Buffer {
        char bytes[32];
        explicit Buffer(const char* text, char guard = '#') {
            std::memset(bytes, guard, sizeof bytes);
            std::strcpy(bytes, text);
        }
    };
};

struct EditCase {
    const char* start;
    int16_t max;
    const char* keys;
    int16_t result;
    const char* text;
};

TEST_F(LineEditor, GraphicsEditorKeys) {
    graph::_setvideomode(graph::_ERESCOLOR);
    const EditCase cases[] = {
        {"abc", 5, "{Home}x{Enter}", 1, "xabc"},
        {"abc", 5, "{Del}{Enter}", 0, "abc"},              // Del after the last character
        {"abc", 5, "{Home}x{Esc}", -1, "abc"},             // Esc leaves the buffer
        {"abc", 5, "de{Home}f{End}g{Enter}", 2, "abcde"},  // a full field takes no more
        {"abc", 5, "{Left}{Backspace}{Enter}", 1, "ac"},
        {"abc", 5, "{Left}{Left}{Del}{Enter}", 1, "ac"},
        {"abc", 5, "{Home}{Ins}XY{Right}Z{Enter}", 3, "XYcZ"},  // overwrite, then append at the end
        {"abc", 5, "{Home}{Backspace}{Left}{Enter}", 0, "abc"},
        {"", 6, "GKMORS{Enter}", 6, "GKMORS"},             // letters, not the keys that share their codes
        {"ab", 5, "\x01{Enter}", 0, "ab"},                 // control characters are ignored
        {"", 5, "\x8f\xa0{Enter}", 0, ""},                 // Cyrillic only with the flag
        {"abcdefgh", 4, "{Backspace}{Enter}", 1, "abc"},   // a longer text is taken up to max
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.keys);
        Buffer b(c.start);
        script(c.keys);
        EXPECT_EQ(graph_input_string(b.bytes, c.max, 40, 100, 15, 1, 14, 0), c.result);
        EXPECT_STREQ(b.bytes, c.text);
    }
    Buffer cyrillic("");
    script("\x8f\xa0{Enter}");
    EXPECT_EQ(graph_input_string(cyrillic.bytes, 5, 40, 100, 15, 1, 14, 1), 2);
    EXPECT_STREQ(cyrillic.bytes, "\x8f\xa0");
}

TEST_F(LineEditor, GraphicsEditorScreenAndCaret) {
    graph::_setvideomode(graph::_ERESCOLOR);
    Buffer b("ab");
    bool caret_in_insert = false, caret_in_overwrite = false;
    // Caret at x + 8 n + 1 to x + 8 n + 6 on the line y + h; a second line below it in overwrite mode.
    auto caret_rows = [](int x, int y) {
        return std::pair{pixel(x, y) == 15 && pixel(x + 5, y) == 15 && pixel(x + 6, y) != 15,
                         pixel(x, y + 1) == 15 && pixel(x + 5, y + 1) == 15};
    };
    when_waiting([&] {
        const auto [line, second] = caret_rows(40 + 16 + 1, 100 + 16);
        caret_in_insert = line && !second;
        pc::push_key(m(), *pc::key_by_name("Ins"));
        pc::push_key(m(), *pc::key_by_name("Left"));
        pc::push_key(m(), *pc::key_by_name("Esc"));
    });
    // The box behind the text: from (x, y - 2) to (x + 8 length, y + h).
    EXPECT_EQ(graph_input_string(b.bytes, 5, 40, 100, 15, 1, 16, 0), -1);
    EXPECT_EQ(gtext_get_font(), font_8x16);
    EXPECT_EQ(pixel(40, 98), 1);
    EXPECT_EQ(pixel(56, 116), 1);
    EXPECT_EQ(pixel(40, 97), 0);
    EXPECT_EQ(pixel(57, 98), 0);
    // The caret is gone at the end.
    EXPECT_TRUE(caret_in_insert);
    for (int x = 40; x < 70; ++x) {
        EXPECT_NE(pixel(x, 116), 15) << x;
        EXPECT_NE(pixel(x, 117), 15) << x;
    }

    when_waiting([&] {
        const auto [line, second] = caret_rows(40 + 8 + 1, 100 + 16);
        caret_in_overwrite = line && second;
        pc::push_key(m(), *pc::key_by_name("Enter"));
    });
    script("{Ins}{Left}");
    EXPECT_EQ(graph_input_string(b.bytes, 5, 40, 100, 15, 1, 16, 0), 0);
    EXPECT_TRUE(caret_in_overwrite);
}

TEST_F(LineEditor, TextEditorKeys) {
    const EditCase cases[] = {
        {"abc", 5, "{Ins}x{Enter}", 1, "abx"},       // the cursor starts on the last character
        {"abc", 5, "{Del}{Enter}", 1, "ab"},
        {"abc", 5, "{Home}x{Enter}", 1, "xabc"},
        {"abcde", 5, "{Home}x{Enter}", 1, "xabcd"},   // a full field drops its last character
        {"abc", 5, "{End}{Right}de{Enter}", 2, "abcde"},
        {"abc", 5, "{End}{Right}def{Enter}", 2, "abcde"},  // nothing after the last cell
        {"abc", 5, "{Backspace}{Enter}", 1, "ac"},
        {"ab c", 6, "{Right}{Right}  {Enter}", 2, "ab c"},  // trailing blanks are not kept
        {"", 4, "GKMORS{Enter}", 4, "GKMO"},
        {"abc", 5, "zz{Esc}", -1, "abc"},
        {"", 5, "\x8f{Enter}", 0, ""},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.keys);
        Buffer b(c.start);
        graph::_settextposition(3, 20);
        script(c.keys);
        EXPECT_EQ(text_input_string(b.bytes, c.max, 0), c.result);
        EXPECT_STREQ(b.bytes, c.text);
    }
}

TEST_F(LineEditor, TextEditorScreenBufferEndAndCursorShape) {
    set_cursor_shape(0x0E0F);
    graph::_settextposition(4, 30);
    Buffer b("abcdef", '#');
    uint16_t shape_while_waiting = 0;
    int cursor_column = 0;
    script("{Ins}");
    when_waiting([&] {
        shape_while_waiting = get_cursor_shape();
        cursor_column = graph::_gettextposition().col;
        for (const char* k : {"Home", "Del", "Enter"}) pc::push_key(m(), *pc::key_by_name(k));
    });
    EXPECT_EQ(text_input_string(b.bytes, 8, 0), 1);
    EXPECT_EQ(shape_while_waiting, cursor_overwrite);
    EXPECT_EQ(cursor_column, 35);
    EXPECT_EQ(get_cursor_shape(), 0x0E0F);
    EXPECT_EQ(row_text(4, 30, 9), "bcdef    ");
    // The text, zero bytes up to index max, and nothing written after it.
    EXPECT_EQ(std::string(b.bytes, 9), std::string("bcdef\0\0\0\0", 9));
    EXPECT_EQ(b.bytes[9], '#');
}

TEST_F(LineEditor, CalculatorFormOfTheTextEditor) {
    const EditCase cases[] = {
        {"abc", 5, "x{Enter}", 1, "abcx"},                // the cursor starts after the text
        {"abc", 5, "{Home}{End}x{Enter}", 1, "abcx"},     // End goes after the last character
        {"abc", 5, "{Backspace}{Enter}", 1, "ab"},
        {"abcde", 5, "{Home}x{Enter}", 0, "abcde"},       // a full line takes nothing in insert mode
        {"abcde", 5, "{Home}{Ins}x{Enter}", 1, "xbcde"},  // but overwrites
        {"ab", 5, "  {Enter}", 2, "ab  "},                // typed blanks are kept
        {"", 6, "GKMORS{Enter}", 6, "GKMORS"},
        {"", 5, "\x8f\x01~{Enter}", 3, "\x8f\x01~"},     // every code that is no command key
        {"abc", 5, "zz{Esc}", -1, "abc"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.keys);
        Buffer b(c.start);
        graph::_settextposition(3, 20);
        script(c.keys);
        EXPECT_EQ(text_input_string(b.bytes, c.max), c.result);
        EXPECT_STREQ(b.bytes, c.text);
    }
    graph::_settextposition(5, 14);
    Buffer b("1/0");
    int cursor_column = 0;
    when_waiting([&] {
        cursor_column = graph::_gettextposition().col;
        pc::push_key(m(), *pc::key_by_name("Enter"));
    });
    EXPECT_EQ(text_input_string(b.bytes, 20), 0);
    EXPECT_EQ(cursor_column, 17);
    EXPECT_EQ(row_text(5, 14, 4), "1/0 ");
}

}  // namespace
