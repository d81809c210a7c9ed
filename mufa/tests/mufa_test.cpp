// MUFA end to end: the program under pcrun in a folder of its own, driven by scripts as a user would
// drive it; the screens read back from the dumped pages, the settings file and the printer's bytes from
// the folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "platform/screen/testing/graphics_text.h"
#include "platform/screen/testing/pcrun_session.h"

namespace {

namespace fs = std::filesystem;
using pcrun_test::find_graphics_text;
using pcrun_test::graphics_text_is;
using pcrun_test::PcrunSession;
using pcrun_test::text_cells_are;

const std::string mufa_program = PROGRAM_DIR "/mufa";

pc::IndexedImage image(const PcrunSession& s, const std::string& dump) {
    pc::IndexedImage im;
    EXPECT_TRUE(pc::read_indexed_png((s.dir / "dumps" / (dump + ".png")).string(), im)) << dump;
    return im;
}

int bells(const PcrunSession& s) { return std::stoi(s.file("dumps/bells.txt")); }

// Whether every pixel of the rectangle is the same in both pictures.
bool same_pixels(const pc::IndexedImage& a, const pc::IndexedImage& b, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

// The status line's text at x 24 in the 8 x 8 font.
::testing::AssertionResult status_shows(const pc::IndexedImage& im, const std::string& cp866_text, int colour) {
    return graphics_text_is(im, 24, 338, cp866_text, colour);
}
::testing::AssertionResult status_shows(const pc::IndexedImage& im, const char* utf8, int colour) {
    return status_shows(im, cp866::from_utf8(utf8), colour);
}

// Scripts. The title waits for a key; the menu starts on the item chosen last.
const std::string past_title = "wait-idle\nEnter\n";
const std::string leave = "Esc\nLeft Enter\n";
// From item `from` of the main menu to item `to`, and Enter.
std::string menu(int from, int to) {
    std::string keys;
    for (int k = 0; k < (to - from + 8) % 8; ++k) keys += "Right ";
    return keys + "Enter\n";
}
// In the table from its type row: force excitation and the values from m on, then out.
std::string typed_data(const std::vector<std::string>& values) {
    std::string keys = "Enter Up Enter\nDown\n";
    for (const std::string& v : values) keys += "\"" + v + "\" Enter\n";
    return keys + "Esc\n";
}
// The theory pages' oscillator: m 50, C 25000, h 420, Fo 10000, p 39.2, [Kv] 0.5.
const std::string theory_data = menu(0, 1) + typed_data({"50", "25000", "420", "10000", "39.2", "0.5"});

TEST(Mufa, EmptyFolderTitleMainScreenAndTheExitQuestion) {
    PcrunSession s("mufa_first_start");
    const std::string script = "wait-idle\ndump title\nEnter\ndump main\nEsc\ndump question\nEnter\ndump back\n" + leave;
    ASSERT_EQ(s.run(script, mufa_program, {}), 0) << s.file("dumps/stderr.txt");

    const pc::IndexedImage title = image(s, "title");
    EXPECT_EQ(title.at(0, 0), 10);  // the two frames
    EXPECT_EQ(title.at(1, 1), 10);
    EXPECT_EQ(title.at(5, 2), 2);  // the dot of the fill pattern's third row
    EXPECT_EQ(title.at(4, 2), 0);
    EXPECT_FALSE(find_graphics_text(title, "Уравнение движения:"_cp866, 7, 14));

    const pc::IndexedImage main_screen = image(s, "main");
    EXPECT_TRUE(graphics_text_is(main_screen, 28, 130, "Уравнение движения:"_cp866, 7, 14));
    EXPECT_TRUE(graphics_text_is(main_screen, 100, 12, "C", 14, 14));  // the kinematic scheme's letters
    EXPECT_TRUE(graphics_text_is(main_screen, 100, 75, "h", 14, 14));
    EXPECT_EQ(s.file("MUFA.STA"), "0  8  0\n");

    // The question starts on "  Нет  " (its text dark on the light face); Enter on it goes back.
    const pc::IndexedImage question = image(s, "question");
    EXPECT_TRUE(graphics_text_is(question, 12, 338, "Выходим из программы ?"_cp866, 14));
    EXPECT_TRUE(find_graphics_text(question, "Нет"_cp866, 0));
    EXPECT_TRUE(find_graphics_text(question, "Да"_cp866, 14));
    const pc::IndexedImage back = image(s, "back");
    EXPECT_FALSE(find_graphics_text(back, "Выходим из программы ?"_cp866, 14));
    EXPECT_TRUE(find_graphics_text(back, "Помощь"_cp866, 0));  // the bar, on the item chosen last
}

// The settings column names the flag's state and stands where its text has room; the panels show the
// values read, and the file stays as it was.
TEST(Mufa, SettingsFileValuesAreTakenWithinTheirRanges) {
    const struct {
        const char* name;
        const char* file;
        bool saving;
        const char* scale;
        const char* slowdown;
    } cases[] = {
        {"all", "1  12.5  300\n", true, "12.5", "300"}, {"flag_only", "1\n", true, "8.0", "0"},
        {"word", "abc\n", false, "8.0", "0"},          {"nan", "0  nan  5\n", false, "8.0", "5"},
        {"zero_scale", "0  0  5\n", false, "8.0", "5"}, {"large_slowdown", "0  8  99999\n", false, "8.0", "0"},
    };
    const std::string script = past_title + "Left Left Enter\nwait-idle\ndump column\nEnter\ndump scale\nEsc\n" +
                               "Enter\nDown Enter\ndump slowdown\nEsc\n" + leave;
    for (const auto& c : cases) {
        PcrunSession s(std::string("mufa_settings_file_") + c.name);
        s.write("MUFA.STA", c.file);
        ASSERT_EQ(s.run(script, mufa_program, {}), 0) << c.name;
        const pc::IndexedImage column = image(s, "column");
        const char* state = c.saving ? "Настройку сохранять" : "Настройку не сохранять";
        EXPECT_TRUE(find_graphics_text(column, cp866::from_utf8(state), 14)) << c.name;
        const int left = c.saving ? 458 : 446;  // the column's outer frame, black over the blue screen
        EXPECT_EQ(column.at(left, 290), 0) << c.name;
        EXPECT_EQ(column.at(left - 1, 290), 1) << c.name;
        const std::string scale = "Относительный масштаб графиков АЧХ и Кв: Mг = " + std::string(c.scale);
        EXPECT_TRUE(find_graphics_text(image(s, "scale"), cp866::from_utf8(scale), 15)) << c.name;
        const std::string slowdown = "Замедление = " + std::string(c.slowdown);
        EXPECT_TRUE(find_graphics_text(image(s, "slowdown"), cp866::from_utf8(slowdown), 15)) << c.name;
        EXPECT_EQ(s.file("MUFA.STA"), c.file) << c.name;
    }
}

TEST(Mufa, ScaleRefusedAtItsBoundsTakenInsideAndWrittenOnlyWithTheFlag) {
    PcrunSession s("mufa_settings_scale");
    // From the settings item (6) of the menu: its column, then "Масштаб".
    const std::string scale = "Enter\nEnter\n";
    const std::string script = past_title + theory_data + menu(1, 3) + "dump graph\n" + menu(3, 6) + "Enter\n" +
                               "\"1.0\" Enter\ndump refused\nSpace\n" + scale + "\"1000\" Enter\ndump refused_1000\nSpace\n" +
                               scale + "\"1.5\" Enter\ndump taken\n" + scale + "dump panel\nEsc\n" + leave;
    ASSERT_EQ(s.run(script, mufa_program, {}), 0) << s.file("dumps/stderr.txt");
    EXPECT_TRUE(status_shows(image(s, "refused"), "Это не серьезно.", 12));
    EXPECT_TRUE(status_shows(image(s, "refused_1000"), "Это не серьезно.", 12));
    EXPECT_EQ(bells(s), 2);
    // The graph is drawn again with the new scale; the left half stays.
    const pc::IndexedImage before = image(s, "graph"), after = image(s, "taken");
    EXPECT_FALSE(same_pixels(before, after, 319, 0, 639, 332));
    EXPECT_TRUE(same_pixels(before, after, 0, 0, 318, 332));
    EXPECT_TRUE(find_graphics_text(image(s, "panel"), "масштаб графиков АЧХ и Кв: Mг = 1.5"_cp866, 15));
    EXPECT_EQ(s.file("MUFA.STA"), "0  8  0\n");  // the flag is off: the file keeps its Mg
}

TEST(Mufa, StateItemWritesTheSettingsAndSlowdownKeepsItsRange) {
    PcrunSession s("mufa_settings_state");
    const std::string settings = "Left Left Enter\n";
    const std::string first = past_title + settings + "Enter\n\"1.5\" Enter\n" + "Enter\nDown Down Enter\nwait-idle\n" +
                              "dump saving\nDown Enter\n" + leave;
    ASSERT_EQ(s.run(first, mufa_program, {}), 0);
    EXPECT_TRUE(find_graphics_text(image(s, "saving"), "Настройку сохранять"_cp866, 0));  // selected again
    EXPECT_EQ(s.file("MUFA.STA"), "1  1.5  0\n");

    // With the flag set, an accepted slowdown is written at once; one above 30000 rings and changes nothing.
    const std::string second = past_title + settings + "Down Enter\n\"30000\" Enter\n" + "Enter\nDown Enter\n" +
                               "\"30001\" Enter\n" + "Enter\nDown Enter\ndump panel\nEsc\n" + leave;
    ASSERT_EQ(s.run(second, mufa_program, {}), 0);
    EXPECT_EQ(s.file("MUFA.STA"), "1  1.5  30000\n");
    EXPECT_EQ(bells(s), 1);
    EXPECT_TRUE(find_graphics_text(image(s, "panel"), "Замедление = 30000"_cp866, 15));
}

// The table's cells in the BIOS font, 8 x 14 pixels a text cell.
::testing::AssertionResult cell_shows(const pc::IndexedImage& im, int row, const char* text, int colour) {
    return text_cells_are(im, row, 65, cp866::from_utf8(text), colour);
}

TEST(Mufa, DataTableTypesValuesAndEsc) {
    PcrunSession s("mufa_data_table");
    const std::string script = past_title + menu(0, 1) + "dump table\n" + "Enter Up Enter\ndump force\n" +
                               "Enter Down Enter\ndump kinematic\nDown\n" +
                               "\"12345\" Enter \"150.5\" Enter \"0.5\" Enter \"0\" Enter \"1.5e-3\" Enter \"1..5ee2\" Enter\n" +
                               "dump values\nUp Up Up Up Up\n\"777\"\ndump typing\nEsc\ndump kept\nEsc\ndump left\n" + leave;
    ASSERT_EQ(s.run(script, mufa_program, {}), 0) << s.file("dumps/stderr.txt");

    const pc::IndexedImage table = image(s, "table");
    EXPECT_TRUE(text_cells_are(table, 1, 67, " Данные: "_cp866, 10));
    EXPECT_TRUE(text_cells_are(table, 9, 66, "<Esc>-выход"_cp866, 10));
    EXPECT_TRUE(text_cells_are(table, 6, 40, "Амплитуда воздействия, м"_cp866, 10));
    EXPECT_TRUE(cell_shows(table, 2, "Кинематическое", 12));  // the type row, selected
    EXPECT_TRUE(cell_shows(table, 3, "      0.     ", 10));
    // The arrow glyphs 25 and 24 of the font.
    const std::string hint = cp866::from_utf8("Готов к вводу. Выбор: <") + "\x19>,<\x18" +
                             cp866::from_utf8(">. Тип воздействия: <Enter>.");
    EXPECT_TRUE(status_shows(table, hint, 7));

    // The unit follows the type at once: the Latin H for a force.
    EXPECT_TRUE(text_cells_are(image(s, "force"), 6, 63, "H", 10));
    EXPECT_TRUE(cell_shows(image(s, "force"), 2, "   Силовое    ", 12));
    EXPECT_TRUE(text_cells_are(image(s, "kinematic"), 6, 63, "м"_cp866, 10));

    const pc::IndexedImage values = image(s, "values");
    EXPECT_TRUE(cell_shows(values, 3, "   1.2345e+04", 10));
    EXPECT_TRUE(cell_shows(values, 4, "      150.500", 10));
    EXPECT_TRUE(cell_shows(values, 5, "     0.500000", 10));
    EXPECT_TRUE(cell_shows(values, 6, "      0.     ", 10));
    EXPECT_TRUE(cell_shows(values, 7, "     0.001500", 10));
    EXPECT_TRUE(cell_shows(values, 8, "      150.000", 12));  // "1..5ee2" typed as 1.5e2; Enter stays on the last row

    EXPECT_TRUE(cell_shows(image(s, "typing"), 3, "777          ", 12));
    // Esc after typing: the old value, the cell still entered; the second Esc leaves the table.
    EXPECT_TRUE(cell_shows(image(s, "kept"), 3, "   1.2345e+04", 12));
    const pc::IndexedImage left = image(s, "left");
    EXPECT_EQ(left.at(320, 50), 1);  // the main screen again, the table gone
    EXPECT_FALSE(text_cells_are(left, 9, 66, "<Esc>-выход"_cp866, 10));
    EXPECT_TRUE(graphics_text_is(left, 28, 130, "Уравнение движения:"_cp866, 7, 14));
}

TEST(Mufa, F10StartsTheGraphicCalculatorWhenThereIsOne) {
    const std::string script = past_title + menu(0, 1) + "Down\ndump before\nF10\ndump after\nEsc\n" + leave;
    PcrunSession with("mufa_calculator");
    with.copy_in(STUB_PROGRAM, "tomvirla");
    fs::permissions(with.dir / "tomvirla", fs::perms::owner_all);
    ASSERT_EQ(with.run(script, mufa_program, {}), 0);
    const std::vector<std::string> log = with.later_log_lines();
    ASSERT_GE(log.size(), 1u);
    EXPECT_EQ(log[0], R"(start 2 child "tomvirla" "-2" "0" "299" "11" "8" "2" "1" "1")");

    PcrunSession without("mufa_no_calculator");
    ASSERT_EQ(without.run(script, mufa_program, {}), 0);
    EXPECT_EQ(without.file("dumps/before.png"), without.file("dumps/after.png"));
}

TEST(Mufa, OscillationWithoutDampingNamesItAndOpensTheTable) {
    PcrunSession s("mufa_missing_datum");
    const std::string script = past_title + menu(0, 1) + "Down \"50\" Enter \"25000\" Enter Esc\n" + menu(1, 2) +
                               "dump missing\nSpace\ndump table\nEsc\n" + leave;
    ASSERT_EQ(s.run(script, mufa_program, {}), 0);
    EXPECT_TRUE(status_shows(image(s, "missing"), "Не задано демпфирование.", 12));
    const pc::IndexedImage table = image(s, "table");
    EXPECT_TRUE(text_cells_are(table, 2, 40, "Тип воздействия:"_cp866, 10));
    EXPECT_TRUE(cell_shows(table, 4, "   2.5000e+04", 10));
}

// The bytes the print of a rectangle of the screen gives: a line feed, the line spacing, bands of 8 rows
// in ESC L bit images of the grey and bright dots, the last band with the rows left, and a line feed.
std::string expected_print(const pc::IndexedImage& im, int x1, int y1, int x2, int y2) {
    const auto dot = [&](int x, int y) { return y <= y2 && (im.at(x, y) == 7 || im.at(x, y) > 8); };
    std::string bytes = "\n\x1b\x33\x18";
    const auto band = [&](int y, int rows) {
        const int width = x2 - x1 + 1;
        bytes += "\x1bL";
        bytes += static_cast<char>(width % 256);
        bytes += static_cast<char>(width / 256);
        for (int x = x1; x <= x2; ++x) {
            int byte = 0;
            for (int j = 0; j < rows; ++j)
                if (dot(x, y + j)) byte += 128 >> j;
            bytes += static_cast<char>(byte);
        }
        bytes += "\r\n";
    };
    int y = y1;
    for (; y <= y2 - 7; y += 8) band(y, 8);
    const int rest = y2 - y + 1;
    bytes += "\x1b\x33";
    bytes += static_cast<char>(3 * rest);
    band(y, rest);
    return bytes + "\x1b\x33\x24\n";
}

TEST(Mufa, TheoryDataGraphsPanelPrintAndBmp) {
    PcrunSession s("mufa_theory_data");
    const std::string script = past_title + theory_data + "dump data\n" + menu(1, 3) + "dump amplitude\n" +
                               menu(3, 4) + "dump kv\n" + menu(4, 5) + "Enter\nEnter\nLeft Enter\n" + "Enter\nDown Enter\n" +
                               "Down Down Down Down Down Enter\n" + "Home \"SCREEN\" Enter\nEnter\n" + leave;
    ASSERT_EQ(s.run(script, mufa_program, {}), 0) << s.file("dumps/stderr.txt");

    const pc::IndexedImage data = image(s, "data");
    for (const char* line : {"m = 50 кг", "C = 25000 Н/м", "h = 420 Н*с/м", "n = 4.2 1/с", "A = 0.183878 м", "Кв = 0.550425"})
        EXPECT_TRUE(find_graphics_text(data, cp866::from_utf8(line), 7, 14)) << line;

    const pc::IndexedImage amplitude = image(s, "amplitude");
    EXPECT_TRUE(graphics_text_is(amplitude, 349, 3, "Амплитудно-частотная характеристика"_cp866, 7));
    EXPECT_TRUE(same_pixels(data, amplitude, 0, 0, 318, 332));
    const pc::IndexedImage kv = image(s, "kv");
    EXPECT_TRUE(graphics_text_is(kv, 379, 3, "Коэффициент виброизоляции"_cp866, 7));
    EXPECT_TRUE(same_pixels(data, kv, 0, 0, 318, 332));

    EXPECT_EQ(s.file("dumps/printer.out"), expected_print(kv, 0, 0, 320, 126));
    // The whole screen above the bar: 640 x 334 pixels.
    const std::string bmp = s.file("SCREEN.BMP");
    ASSERT_GT(bmp.size(), 26u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    const auto word = [&](std::size_t at) { return static_cast<uint8_t>(bmp[at]) | static_cast<uint8_t>(bmp[at + 1]) << 8; };
    EXPECT_EQ(word(18), 640);
    EXPECT_EQ(word(22), 334);
}

}  // namespace
