// MUFA end to end: the program under pcrun in a folder of its own, driven by scripts as a user would
// drive it; the screens read back from the dumped pages, the settings file and the printer's bytes from
// the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "mufa/description.h"
#include "mufa/tests/print_stream.h"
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

// "Колебания": the view menu starts on the view chosen last (at first "Осцилятор и графики").
const std::string oscillation_from_data = menu(1, 2);

TEST(Mufa, ResonanceWithoutDampingIsRefusedAndAnIneffectiveMountWarned) {
    PcrunSession s("mufa_warnings");
    const std::string data = menu(0, 1) + typed_data({"1", "100", "1e-6", "1", "10", "0.5"});
    // Then h 0.01 and p 2.18: Kv = 1.05.
    const std::string changed = menu(2, 1) + "Down Down Down \"0.01\" Enter Down \"2.18\" Enter Esc\n";
    const std::string script = past_title + data + oscillation_from_data + "Enter\ndump refused\nSpace\ndump main\n" +
                               changed + oscillation_from_data + "Enter\ndump warned\nEsc\ndump menu\n" + leave;
    ASSERT_EQ(s.run(script, mufa_program, {}), 0) << s.file("dumps/stderr.txt");
    EXPECT_TRUE(status_shows(image(s, "refused"), "Резонанс при малом демпфировании ! Авария !", 12));
    EXPECT_TRUE(graphics_text_is(image(s, "main"), 28, 130, "Уравнение движения:"_cp866, 7, 14));
    EXPECT_TRUE(status_shows(image(s, "warned"), "Кв = 1.0. Амортизатор не дает положительного эффекта.", 12));
    const pc::IndexedImage menu_again = image(s, "menu");
    EXPECT_TRUE(graphics_text_is(menu_again, 28, 130, "Уравнение движения:"_cp866, 7, 14));
    EXPECT_TRUE(find_graphics_text(menu_again, "Колебания"_cp866, 0));  // the bar, on the item chosen
    EXPECT_EQ(bells(s), 2);
}

// The keys that pick a view in the view menu, which starts on "Осцилятор и графики".
const char* const pick_view[] = {"Up Enter\n", "Enter\n", "Down Enter\n", "Down Down Enter\n"};

// Two moments of a view of the theory data's animation (Kv < 1: no warning), and the screen after Esc.
PcrunSession animate(const std::string& name, int view) {
    PcrunSession s(name);
    const std::string script = past_title + theory_data + oscillation_from_data + pick_view[view] +
                               "dump early\nwait-ticks 5\ndump later\nEsc\ndump after\n" + leave;
    s.run(script, mufa_program, {});
    return s;
}

TEST(Mufa, EachViewAnimatesWithItsGraphOrTraces) {
    std::string traces_early, traces_later;
    for (int view = 0; view < 4; ++view) {
        PcrunSession s = animate("mufa_view_" + std::to_string(view), view);
        ASSERT_EQ(s.status, 0) << view << s.file("dumps/stderr.txt");
        EXPECT_EQ(bells(s), 0) << view;
        const pc::IndexedImage early = image(s, "early"), later = image(s, "later");
        EXPECT_FALSE(same_pixels(early, later, 0, 0, 639, 99)) << view;  // the scheme has moved
        EXPECT_FALSE(find_graphics_text(early, "Уравнение движения:"_cp866, 7, 14)) << view;
        if (view == 2) {
            EXPECT_TRUE(graphics_text_is(early, 186, 105, "Амплитудно-частотная характеристика"_cp866, 7));
        }
        if (view == 3) {
            EXPECT_TRUE(graphics_text_is(early, 216, 105, "Коэффициент виброизоляции"_cp866, 7));
        }
        if (view <= 1) {
            // View 1 draws the mass's trace in colour 14 under the scheme; view 0 nothing there.
            int trace = 0;
            for (int y = 116; y < 310; ++y)
                for (int x = 0; x < 640; ++x) trace += later.at(x, y) == 14;
            EXPECT_EQ(trace > 0, view == 1) << view;
        }
        if (view == 0) {
            EXPECT_TRUE(graphics_text_is(early, 512, 337, "<Esc>: прервать"_cp866, 7));
        }
        if (view == 1) {
            EXPECT_TRUE(graphics_text_is(early, 408, 337, "<F3,F4>:печать,<Esc>:прервать"_cp866, 7));
            traces_early = s.file("dumps/early.png");
            traces_later = s.file("dumps/later.png");
        }
        EXPECT_TRUE(graphics_text_is(image(s, "after"), 28, 130, "Уравнение движения:"_cp866, 7, 14)) << view;
    }
    // The same script gives the same frames.
    const PcrunSession again = animate("mufa_view_1_again", 1);
    EXPECT_EQ(again.file("dumps/early.png"), traces_early);
    EXPECT_EQ(again.file("dumps/later.png"), traces_later);
}

TEST(Mufa, ViewMenuExitAndEscReturnAtOnce) {
    PcrunSession s("mufa_view_menu_exits");
    const std::string script = past_title + theory_data + oscillation_from_data + "Down Down Down Enter\ndump exit_item\n" +
                               "Enter\nEsc\ndump esc\n" + leave;
    ASSERT_EQ(s.run(script, mufa_program, {}), 0);
    for (const char* dump : {"exit_item", "esc"}) {
        const pc::IndexedImage im = image(s, dump);
        EXPECT_TRUE(graphics_text_is(im, 28, 130, "Уравнение движения:"_cp866, 7, 14)) << dump;
        EXPECT_FALSE(status_shows(im, "Готовлю поле", 10)) << dump;
        EXPECT_TRUE(find_graphics_text(im, "Колебания"_cp866, 0)) << dump;
    }
    EXPECT_EQ(bells(s), 0);
}

// Where the frame shows the mass (the middle of its fill on row 20), its rest mark (the dotted line
// between the mass and the band's end) and the force arrow's tip on row 50, measured from the mass.
struct FramePlaces {
    int mass = -1, rest = -1, arrow = 0;
};
FramePlaces frame_places(const pc::IndexedImage& im) {
    FramePlaces f;
    int left = 640, right = -1;
    for (int x = 0; x < 640; ++x)
        if (im.at(x, 20) == 2) left = std::min(left, x), right = std::max(right, x);
    if (right - left == 48) f.mass = (left + right) / 2;
    int most = 0;
    for (int x = 0; x < 640; ++x) {
        int dots = 0;
        for (int y = 92; y <= 99; ++y) dots += im.at(x, y) == 7;
        if (dots > most) most = dots, f.rest = x;
    }
    for (int x = 0; x < 640; ++x)
        if (im.at(x, 50) == 12 && std::abs(x - f.mass) > std::abs(f.arrow)) f.arrow = x - f.mass;
    return f;
}

// The mass lags the force: far above resonance it moves against the force, well below it with it.
TEST(Mufa, MassMovesAgainstTheForceAboveResonanceAndWithItBelow) {
    PcrunSession s("mufa_phase");
    const std::string data = menu(0, 1) + typed_data({"50", "25000", "42", "10000", "39.2", "0.5"});
    const auto frames = [](const std::string& prefix) {
        std::string keys;
        for (int k = 0; k < 16; ++k) keys += "dump " + prefix + std::to_string(k) + "\nwait-ticks 1\n";
        return keys + "Esc\n";
    };
    const std::string script = past_title + data + oscillation_from_data + pick_view[0] + frames("above") + menu(2, 1) +
                               "Down Down Down Down Down \"6.7\" Enter Esc\n" + oscillation_from_data + "Enter\n" +
                               "dump warned\nSpace\n" + frames("below") + leave;
    ASSERT_EQ(s.run(script, mufa_program, {}), 0) << s.file("dumps/stderr.txt");
    EXPECT_TRUE(status_shows(image(s, "warned"), "Кв = 1.1. Амортизатор не дает положительного эффекта.", 12));
    for (const char* prefix : {"above", "below"}) {
        const int sign = std::string(prefix) == "above" ? -1 : 1;
        int judged = 0;
        for (int k = 0; k < 16; ++k) {
            const FramePlaces f = frame_places(image(s, prefix + std::to_string(k)));
            ASSERT_GE(f.mass, 0) << prefix << k;
            EXPECT_EQ(f.rest, 320) << prefix << k;
            if (std::abs(f.arrow) <= 10) continue;  // not longer than its head
            ++judged;
            const int off = f.mass - f.rest;
            EXPECT_NE(off, 0) << prefix << k;
            EXPECT_EQ((off > 0) == (f.arrow > 0), sign > 0) << prefix << k << ": mass " << off << ", arrow " << f.arrow;
        }
        EXPECT_GE(judged, 8) << prefix;
    }
}

TEST(Mufa, TracesViewPrintsWithF3AndWritesABmpWithF4) {
    PcrunSession s("mufa_animation_output");
    const std::string script = past_title + theory_data + oscillation_from_data + pick_view[1] + "F3\nLeft Enter\n" +
                               "F4\nHome \"FRAME\" Enter\nEnter\nEsc\n" + leave;
    ASSERT_EQ(s.run(script, mufa_program, {}), 0) << s.file("dumps/stderr.txt");
    // (0, 0)-(639, 336): 337 rows, 42 bands of 8 and one of 1, 640 dots wide.
    const std::string printed = s.file("dumps/printer.out");
    int bands = 0;
    for (std::size_t at = printed.find("\x1bL\x80\x02"); at != std::string::npos; at = printed.find("\x1bL\x80\x02", at + 1))
        ++bands;
    EXPECT_EQ(bands, 43);
    EXPECT_EQ(printed.substr(0, 4), "\n\x1b\x33\x18");
    const std::string bmp = s.file("FRAME.BMP");
    ASSERT_GT(bmp.size(), 26u);
    const auto word = [&](std::size_t at) { return static_cast<uint8_t>(bmp[at]) | static_cast<uint8_t>(bmp[at + 1]) << 8; };
    EXPECT_EQ(word(18), 640);
    EXPECT_EQ(word(22), 337);
}

// The help column of "Помощь": its items from the top.
std::string help_section(int item) {
    std::string keys = "Enter\n";
    for (int k = 0; k < item; ++k) keys += "Down ";
    return keys + "Enter\n";
}

TEST(Mufa, DescriptionScrollsAndGivesTheGraphicsScreenBack) {
    PcrunSession s("mufa_description");
    const std::string script = past_title + help_section(0) + "dump first\nEnd\ndump end\nHome Down\ndump down\n" +
                               "click cell 80 18\ndump clicked\nEsc\ndump back\nclick 620 340\ndump question\nLeft Enter\n";
    ASSERT_EQ(s.run(script, mufa_program, {}), 0) << s.file("dumps/stderr.txt");
    const std::vector<std::string> lines = mufa::description_lines();
    ASSERT_EQ(lines.size(), 42u);
    const auto shown = [&](const std::string& dump, int row, std::size_t line) {
        std::string text = lines[line];
        text.resize(77, ' ');
        return s.cells(dump, row, 2, 77) == cp866::to_utf8(text);
    };
    EXPECT_TRUE(shown("first", 2, 0));
    EXPECT_TRUE(shown("first", 24, 22));
    EXPECT_EQ(s.cells("first", 25, 58, 16), " < Esc >: выход ");
    EXPECT_EQ(s.cells("first", 5, 80, 1), "↑");
    EXPECT_TRUE(shown("end", 2, 19));  // the last 23 lines
    EXPECT_TRUE(shown("end", 24, 41));
    EXPECT_TRUE(shown("down", 2, 1));
    EXPECT_TRUE(shown("clicked", 2, 2));
    EXPECT_TRUE(shown("clicked", 24, 24));
    // The quotes and the arrows of the keys.
    EXPECT_NE(cp866::to_utf8(lines[12]).find("\"Помощь\""), std::string::npos);
    EXPECT_NE(cp866::to_utf8(lines[14]).find("<↑>,<↓>"), std::string::npos);
    EXPECT_TRUE(graphics_text_is(image(s, "back"), 28, 130, "Уравнение движения:"_cp866, 7, 14));
    // The mouse still works on the graphics screen: a click on "Выход".
    EXPECT_TRUE(graphics_text_is(image(s, "question"), 12, 338, "Выходим из программы ?"_cp866, 14));
}

// Which help page a dump shows, by a text of its own (0: the main screen, -1: none of them).
int help_page(const pc::IndexedImage& im) {
    const struct {
        int page, x, y, colour;
        const char* text;
    } marks[] = {
        {1, 160, 4, 14, "Теория. Два вида возбуждения колебаний"}, {2, 8, 140, 15, "  Качество амортизатора"},
        {3, 8, 86, 14, "Зона эффективной виброизоляции"},        {4, 8, 140, 14, "Амплитудно-частотная характеристика (АЧХ)"},
        {11, 8, 86, 14, "    Предположим, заказчик требует:"},  {12, 8, 86, 15, "3. Демпфер выбираем из при-"},
        {13, 8, 86, 15, "4. Попробуем  C = 9,5"},       {0, 28, 130, 7, "Уравнение движения:"},
    };
    for (const auto& m : marks)
        if (graphics_text_is(im, m.x, m.y, cp866::from_utf8(m.text), m.colour, 14)) return m.page;
    return -1;
}

TEST(Mufa, TheoryAndPracticePagesGoBackAndForthAndKeepTheType) {
    PcrunSession s("mufa_help_pages");
    const std::string theory = help_section(1) + "dump t1\nPgUp\ndump t2\nEnter\ndump t3\nHome\ndump t1_again\n" +
                               "Enter\nEnter\nEnter\ndump t4\nPgUp\ndump t3_again\nEsc\ndump after_theory\n";
    const std::string practice = help_section(2) + "dump p1\nEnter\ndump p2\nEnter\ndump p3\nPgUp\ndump p2_again\n" +
                                 "Enter\nx\ndump after_practice\n";
    const std::string leave_on_first = help_section(1) + "Esc\ndump after_esc\n";
    ASSERT_EQ(s.run(past_title + theory + practice + leave_on_first + leave, mufa_program, {}), 0)
        << s.file("dumps/stderr.txt");
    const struct {
        const char* dump;
        int page;
    } expected[] = {{"t1", 1},  {"t2", 2},      {"t3", 3},        {"t1_again", 1},       {"t4", 4},   {"t3_again", 3},
                    {"after_theory", 0}, {"p1", 11}, {"p2", 12}, {"p3", 13}, {"p2_again", 12}, {"after_practice", 0},
                    {"after_esc", 0}};
    for (const auto& e : expected) EXPECT_EQ(help_page(image(s, e.dump)), e.page) << e.dump;
    // The pages draw force excitation; the user's kinematic scheme comes back after each section.
    for (const char* dump : {"after_theory", "after_practice", "after_esc"})
        EXPECT_TRUE(graphics_text_is(image(s, dump), 100, 12, "C", 14, 14)) << dump;
    EXPECT_TRUE(graphics_text_is(image(s, "t1"), 16, 338, "Для продолжения нажмите любую клавишу. <F3>:печать, <F4>:в файл, <Esc>:выход"_cp866, 7));
}

}  // namespace
