// kalmedra as the user meets it: the program under pcrun on a task folder with pictures made here (the
// folder is drive D:, so that typed paths stay short), its screens read back from the dumps; and its
// end in the mode it started in, in process memory.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/toolkit/tests/toolkit_fixture.h"
#include "dos/utils/kalmedra/menus.h"
#include "dos/utils/kalmedra/tests/bmp_files.h"
#include "platform/dos/names.h"
#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "platform/pc/video.h"
#include "platform/screen/testing/graphics_text.h"
#include "platform/screen/testing/pcrun_session.h"

namespace {

using pcrun_test::find_graphics_text;
using pcrun_test::graphics_text_is;
using pcrun_test::text_cells_are;

uint8_t pattern(int x, int y) { return static_cast<uint8_t>((3 * x + y) % 16); }

// A session whose folder holds PICS (B.BMP 300 x 100 in the pattern, A.BMP small) and OTHER (X.BMP),
// seen by the program as drive D:.
struct KalmedraSession : pcrun_test::PcrunSession {
    explicit KalmedraSession(const std::string& name) : PcrunSession("kalmedra_" + name) {
        std::filesystem::create_directories(dir / "PICS");
        std::filesystem::create_directories(dir / "OTHER");
        write("PICS/B.BMP", kalmedra_test::standard_bmp(300, 100, 4, pattern));
        write("PICS/A.BMP", kalmedra_test::standard_bmp(33, 7, 4, [](int x, int) { return static_cast<uint8_t>(x % 16); }));
        write("OTHER/X.BMP", kalmedra_test::standard_bmp(20, 20, 1, [](int x, int) { return static_cast<uint8_t>(x % 2); }));
    }
    // Runs kalmedra as zeltra starts it, with the task's status file in PICS.
    void run_kalmedra(const std::string& script) {
        setenv("PC_DRIVE_D", dir.c_str(), 1);
        run(script, KALMEDRA_PROGRAM, {"BMP", "D:\\PICS\\DERFIL.STA"});
        unsetenv("PC_DRIVE_D");
        EXPECT_EQ(status, 0) << file("dumps/stderr.txt");
    }
    pc::IndexedImage dump(const std::string& name) const {
        pc::IndexedImage im;
        EXPECT_TRUE(pc::read_indexed_png((dir / "dumps" / (name + ".png")).string(), im)) << name;
        return im;
    }
};

// The part of an image from (x, y).
pc::IndexedImage part(const pc::IndexedImage& im, int x, int y, int width, int height) {
    pc::IndexedImage p;
    p.width = std::min(width, im.width - x);
    p.height = std::min(height, im.height - y);
    for (int r = 0; r < p.height; ++r)
        for (int c = 0; c < p.width; ++c) p.pixels.push_back(im.at(x + c, y + r));
    return p;
}

// Pixels of a colour in an image.
int count(const pc::IndexedImage& im, int colour) {
    return static_cast<int>(std::count(im.pixels.begin(), im.pixels.end(), colour));
}

// Pixels of B.BMP that differ from the pattern (or its inverse) at (x0, y0).
int wrong_picture_pixels(const pc::IndexedImage& im, int x0, int y0, bool inverted = false) {
    int wrong = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) wrong += im.at(x0 + x, y0 + y) != (inverted ? 15 - pattern(x, y) : pattern(x, y));
    return wrong;
}

// The script's steps to the menu, and from the menu (on " Файл ") to B.BMP shown.
const std::string to_menu = "wait-idle\nEnter\n";
const std::string pick_b = "Enter\nDown Enter\n";
const std::string confirm_exit = "Esc\nLeft Enter\n";

TEST(Kalmedra, WithoutBmpItEndsAtOnce) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"bmp"}, {"XYZ", "C:\\TASK\\DERFIL.STA"}}) {
        pcrun_test::PcrunSession s("kalmedra_no_bmp");
        s.run("", KALMEDRA_PROGRAM, args);
        EXPECT_EQ(s.status, 2);
        EXPECT_EQ(s.file("dumps/stderr.txt").rfind("usage: kalmedra BMP", 0), 0u) << s.file("dumps/stderr.txt");
    }
}

TEST(Kalmedra, TitleScreenAndEscEnds) {
    KalmedraSession s("title");
    s.run_kalmedra("wait-idle\ndump title\nEsc\n");
    const pc::IndexedImage im = s.dump("title");
    ASSERT_EQ(im.height, 350);
    // Green dots of the mask bytes over black, above the title lines and inside the frames.
    static constexpr uint8_t mask[8] = {0x25, 0x9A, 0x04, 0x1A, 0xC7, 0x20, 0x68, 0x49};
    int wrong = 0;
    for (int y = 4; y < 60; ++y)
        for (int x = 4; x < 636; ++x) wrong += im.at(x, y) != ((mask[y % 8] >> (7 - x % 8)) & 1 ? 2 : 0);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ((std::vector<int>{im.at(0, 200), im.at(1, 200), im.at(2, 200), im.at(3, 200)}),
              (std::vector<int>{2, 2, 10, 10}));
    int yellow = 0;
    for (int y = 70; y < 240; ++y)
        for (int x = 0; x < 640; ++x) yellow += im.at(x, y) == 14;
    EXPECT_GT(yellow, 3000);  // three lines of letters 24 x 48
}

TEST(Kalmedra, PicksAPictureOfTheStatusFilesFolder) {
    KalmedraSession s("pick");
    s.run_kalmedra(to_menu + "Enter\ndump chooser\nDown Enter\ndump picture\n" + confirm_exit);
    const pc::IndexedImage chooser = s.dump("chooser");
    EXPECT_TRUE(graphics_text_is(chooser, 8 * 16 + 8, 14 * 4, "D:\\PICS\\*.BMP", 11));
    EXPECT_TRUE(text_cells_are(chooser, 7, 18, "A.BMP", 15));
    EXPECT_TRUE(text_cells_are(chooser, 8, 18, "B.BMP", 7));
    const pc::IndexedImage picture = s.dump("picture");
    EXPECT_EQ(wrong_picture_pixels(picture, 169, 28), 0);  // in the middle, under the bar
    EXPECT_EQ(picture.at(168, 50), 0);
    EXPECT_TRUE(find_graphics_text(part(picture, 0, 0, 640, 16), " Файл "_cp866, 0).has_value());  // the bar
}

TEST(Kalmedra, APathTypedWithADriveIsOfferedByTheNextFileCommand) {
    KalmedraSession s("typed_path");
    std::string erase;
    for (int i = 0; i < 13; ++i) erase += "Backspace\n";
    s.run_kalmedra(to_menu + "Enter\nTab End\n" + erase + "\"D:\\\\OTHER\\\\*.BMP\"\nEnter\ndump other\nEsc\n" +
                   "Enter\ndump again\nEsc\n" + confirm_exit);
    for (const char* name : {"other", "again"}) {
        const pc::IndexedImage im = s.dump(name);
        EXPECT_TRUE(graphics_text_is(im, 8 * 16 + 8, 14 * 4, "D:\\OTHER\\*.BMP", 11)) << name;
        EXPECT_TRUE(text_cells_are(im, 7, 18, "X.BMP", 15)) << name;
    }
}

TEST(Kalmedra, SettingsStepColoursAndVideoMode) {
    KalmedraSession s("settings");
    std::string script = to_menu + "Right Right Enter\ndump step_2\nDown Down Down Enter\n";
    for (int step : {4, 8, 16, 32}) script += "dump step_" + std::to_string(step) + "\nEnter\n";
    script += "dump step_2_again\nDown Enter\n";
    // The colours on a picture, then VGA and back.
    script += "Left Left Enter\nDown Enter\nRight Right Enter\nDown Down Enter\ndump inverted\n";
    script += "Enter\nDown Enter\ndump vga\nEnter\nDown Enter\ndump ega\n" + confirm_exit;
    s.run_kalmedra(script);
    for (const char* name : {"step_2", "step_4", "step_8", "step_16", "step_32", "step_2_again"}) {
        const std::string value = std::string(name).substr(5, 2) == "2_" ? "2" : std::string(name).substr(5);
        // Selected (black on white) once the item has been chosen, else yellow.
        const int colour = std::string(name) == "step_2" ? 14 : 0;
        const std::string text = "Надставка: "_cp866 + value;
        EXPECT_TRUE(find_graphics_text(part(s.dump(name), 222, 16, 300, 120), text, colour).has_value()) << name;
    }
    const pc::IndexedImage inverted = s.dump("inverted");
    EXPECT_EQ(wrong_picture_pixels(inverted, 169, 28, true), 0);
    const pc::IndexedImage vga = s.dump("vga");
    ASSERT_EQ(vga.height, 480);
    EXPECT_EQ(wrong_picture_pixels(vga, 169, 28, true), 0);
    EXPECT_EQ(s.dump("ega").height, 350);
}

TEST(Kalmedra, PrintsFromTheLeftEdgeAndRefusesAnEmptyScreen) {
    KalmedraSession s("print");
    s.run_kalmedra(to_menu + "Right Enter\ndump no_print\nSpace\nRight Right Enter\ndump no_processing\nSpace\n" +
                   "Right Enter\ndump no_write\nSpace\n" + "Left Left Left Left " + pick_b +
                   "Right Enter\nLeft Enter\n" + confirm_exit);
    const int y = 349 / 2;
    EXPECT_TRUE(find_graphics_text(part(s.dump("no_print"), 116, y, 500, 40), " Печатать пустой экран не буду."_cp866, 14, 14)
                    .has_value());
    EXPECT_TRUE(find_graphics_text(part(s.dump("no_processing"), 80, y, 560, 40), " Обрабатывать пустой экран"_cp866, 14, 14)
                    .has_value());
    EXPECT_TRUE(find_graphics_text(part(s.dump("no_write"), 96, y, 544, 40), " Записывать пустой экран"_cp866, 14, 14)
                    .has_value());

    const std::string printed = s.file("dumps/printer.out");
    ASSERT_GE(printed.size(), 9u + 469);
    EXPECT_EQ(printed.substr(0, 4), std::string("\x0A\x1B\x33\x18"));
    // One band of 469 columns, from x = 0 to the picture's right edge 169 + 299: the first 169 blank,
    // then the picture's light grey and bright colours as dots, its top row on the top pin.
    EXPECT_EQ(printed.substr(4, 4), std::string("\x1BL") + static_cast<char>(469 % 256) + static_cast<char>(469 / 256));
    int wrong = 0;
    for (int x = 0; x < 469; ++x) {
        int expected = 0;
        for (int j = 0; j < 8; ++j) {
            const int c = x < 169 ? 0 : pattern(x - 169, j);
            if (c == 7 || c > 8) expected |= 128 >> j;
        }
        wrong += static_cast<uint8_t>(printed[static_cast<std::size_t>(8 + x)]) != expected;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Kalmedra, WritesTheSameFileAndAsksBeforeReplacingAnother) {
    KalmedraSession s("write");
    s.write("OLD.BMP", "old picture");  // in the current folder, where a typed name lies
    const std::string to_write = "Right Right Right Right Enter\n";
    s.run_kalmedra(to_menu + pick_b + to_write + "Enter\nEnter\n" +  // the same file, as on the screen
                   "Enter\nDown Enter\nHome \"OLD\" Enter\ndump ask\nEnter\n" +  // OLD.BMP exists: "  Нет  "
                   "Enter\nDown Enter\nHome \"C\" Enter\nEsc\n" +              // Esc in the colours
                   "Enter\nDown Enter\nHome \"*\" Enter\nEnter\ndump refused\nSpace\n" + confirm_exit);
    const std::string b = s.file("PICS/B.BMP");
    ASSERT_EQ(b.size(), 118u + 320 * 100 / 2);
    EXPECT_EQ(kalmedra_test::get32(b, 54 + 4 * 7), 0xAAAAAAu);
    int wrong = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) {
            const auto byte = static_cast<uint8_t>(b[118 + static_cast<std::size_t>((99 - y) * 160 + x / 2)]);
            wrong += (x % 2 == 0 ? byte >> 4 : byte & 15) != pattern(x, y);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(find_graphics_text(part(s.dump("ask"), 164, 16, 476, 40), " Файл существует:"_cp866, 14, 14).has_value());
    EXPECT_EQ(s.file("OLD.BMP"), "old picture");
    EXPECT_FALSE(std::filesystem::exists(s.dir / "PICS" / "C.BMP"));
    EXPECT_FALSE(std::filesystem::exists(s.dir / "C.BMP"));
    EXPECT_TRUE(find_graphics_text(part(s.dump("refused"), 0, 160, 640, 40), " Файл *.BMP не открылся."_cp866, 14, 14)
                    .has_value());
}

TEST(Kalmedra, QuestionsOnTheBarLeaveNothingBehindOnAPictureUnderIt) {
    KalmedraSession s("bar_questions");
    s.write("PICS/A.BMP", kalmedra_test::standard_bmp(640, 340, 4, pattern));  // from y = 0, under the bar
    // The exit question answered " Нет ", then the picture written to its file as the screen shows it;
    // B.BMP, narrower, the position row left with Esc and "Настройка" again.
    s.run_kalmedra(to_menu + "Enter\nEnter\nEsc\nEnter\nRight Right Right Right Right Right Enter\nEnter\nEnter\n" +
                   "Right Right Right " + pick_b + "Right Right Enter\nEnter\nEsc\nEnter\ndump settings_again\nEsc\n" +
                   confirm_exit);
    // Beside the column the bar's place is as the cleared screen left it.
    const pc::IndexedImage settings = s.dump("settings_again");
    EXPECT_EQ(count(part(settings, 0, 0, 222, 16), 0), 222 * 16);
    const std::string a = s.file("PICS/A.BMP");
    ASSERT_EQ(a.size(), 118u + 640 * 340 / 2);
    int wrong = 0;
    for (int y = 0; y < 340; ++y)
        for (int x = 0; x < 640; ++x) {
            const auto byte = static_cast<uint8_t>(a[118 + static_cast<std::size_t>((339 - y) * 320 + x / 2)]);
            wrong += (x % 2 == 0 ? byte >> 4 : byte & 15) != pattern(x, y);
        }
    EXPECT_EQ(wrong, 0);
}

TEST(Kalmedra, HelpAndTheExitQuestion) {
    KalmedraSession s("help");
    s.run_kalmedra(to_menu + "Left Enter\nEnter\ndump page_1\nSpace\nEnter\nDown Enter\nSpace\nEnter\ndump topics\nEsc\n" +
                   "Esc\ndump exit\nEnter\ndump menu\n" + confirm_exit);
    EXPECT_TRUE(find_graphics_text(part(s.dump("page_1"), 0, 17, 640, 40), " Программа показывает"_cp866, 0, 14).has_value());
    // The topic last chosen, "Настройка", is offered first: black on white.
    EXPECT_TRUE(find_graphics_text(part(s.dump("topics"), 0, 16, 200, 80), "Настройка"_cp866, 0).has_value());
    const pc::IndexedImage exit = s.dump("exit");
    EXPECT_TRUE(graphics_text_is(exit, 16, 1, "Выход из программы:"_cp866, 14, 14));
    EXPECT_EQ(exit.at(170, 5), 1);
    EXPECT_TRUE(find_graphics_text(part(s.dump("menu"), 0, 0, 640, 16), "Настройка"_cp866, 14).has_value());
}

// Processing, on pictures of 20 x 10 (shown from (309, 28)) put in the place of A.BMP, the first name.
constexpr int small_x = 309, small_y = 28;

// Rows of the screen as hexadecimal colours.
std::vector<std::string> rows_of(const pc::IndexedImage& im, int x, int y, int width, int height) {
    std::vector<std::string> rows;
    for (int r = 0; r < height; ++r) {
        std::string row;
        for (int c = 0; c < width; ++c) row += "0123456789ABCDEF"[im.at(x + c, y + r)];
        rows.push_back(row);
    }
    return rows;
}

const std::string pick_a = "Enter\nEnter\n";
const std::string to_processing = "Right Right Right Enter\n";  // from " Файл "
const std::string no = "Right Enter\n";                         // "  Нет  " after the processing

TEST(KalmedraProcessing, ThickerAlongXOnceAndTwiceAndTheWritingDialog) {
    KalmedraSession s("thicker");
    s.write("PICS/A.BMP", kalmedra_test::standard_bmp(20, 10, 4, [](int x, int) { return static_cast<uint8_t>(x == 5 ? 4 : 1); }));
    s.run_kalmedra(to_menu + pick_a + to_processing + "Enter\nRight Right Right Right Enter\ndump question\n" + no +
                   "dump once\nEnter\nEnter\nEnter\n" + no + "dump twice\n" +
                   "Enter\nEnter\nEnter\nEnter\ndump write_column\nEsc\n" + confirm_exit);
    const pc::IndexedImage question = s.dump("question");
    EXPECT_TRUE(graphics_text_is(question, 8, 1, "Результаты обработки:"_cp866, 14, 14));
    EXPECT_TRUE(find_graphics_text(part(question, 186, 0, 200, 16), "Записать"_cp866, 0).has_value());
    EXPECT_EQ(rows_of(question, small_x, small_y, 20, 10), std::vector<std::string>(10, "11111441111111111111"));
    EXPECT_EQ(rows_of(s.dump("once"), small_x, small_y - 1, 20, 12),
              (std::vector<std::string>{"00000000000000000000", "11111441111111111111", "11111441111111111111",
                                        "11111441111111111111", "11111441111111111111", "11111441111111111111",
                                        "11111441111111111111", "11111441111111111111", "11111441111111111111",
                                        "11111441111111111111", "11111441111111111111", "00000000000000000000"}));
    EXPECT_EQ(rows_of(s.dump("twice"), small_x, small_y, 20, 10), std::vector<std::string>(10, "11111444111111111111"));
    const pc::IndexedImage column = s.dump("write_column");
    EXPECT_TRUE(find_graphics_text(part(column, 448, 16, 192, 60), "В тот же файл"_cp866, 0).has_value());
    EXPECT_EQ(rows_of(column, small_x, small_y + 9, 20, 1), (std::vector<std::string>{"11111444411111111111"}));
}

TEST(KalmedraProcessing, AZoneSetByKeysLimitsTheThickeningAndEscKeepsIt) {
    KalmedraSession s("zone");
    s.write("PICS/A.BMP", kalmedra_test::standard_bmp(20, 10, 4, [](int, int y) { return static_cast<uint8_t>(y == 3 ? 4 : 1); }));
    const std::string zone = "Enter\nDown Down Down Down Enter\n";  // "Зона" from "Обработка"
    const std::string thicker_y = "Enter\nDown Enter\n";
    s.run_kalmedra(to_menu + pick_a + to_processing + "Down Down Down Down Enter\ndump zone_row\nRight Enter\n" +
                   "Right Right Right Right Right Down Down\nshift ctrl\nCtrl+Left Ctrl+Left Ctrl+Left Ctrl+Left Ctrl+Left\n" +
                   "shift\ndump frame\nEnter\n" + thicker_y + "Right Right Right Right Enter\n" + no + "dump zone_y\n" +
                   zone + "dump zone_row_again\nEnter\nUp Up Left Esc\n" + thicker_y + "Enter\n" + no + "dump kept\n" +
                   zone + "Left Enter\n" + thicker_y + "Enter\n" + no + "dump whole\n" +  // " Все поле "
                   "Enter\nDown Down Down Enter\ndump restored\n" + confirm_exit);            // "Восстановить"
    const pc::IndexedImage row = s.dump("zone_row");
    EXPECT_TRUE(graphics_text_is(row, 16, 1, "Обрабатываемая часть картинки:"_cp866, 14, 14));
    EXPECT_TRUE(find_graphics_text(part(row, 264, 0, 376, 16), "Все поле"_cp866, 0).has_value());
    // The frame from (5, 2) to (14, 9) of the picture, in light red.
    const pc::IndexedImage frame = s.dump("frame");
    EXPECT_EQ(rows_of(frame, small_x + 4, small_y + 1, 12, 3),
              (std::vector<std::string>{"111111111111", "1CCCCCCCCCC1", "4C44444444C4"}));
    EXPECT_EQ(rows_of(frame, small_x + 4, small_y + 9, 12, 1), (std::vector<std::string>{"1CCCCCCCCCC1"}));
    const std::vector<std::string> zone_y = {"11111111111111111111", "11111111111111111111", "11111111111111111111",
                                             "44444444444444444444", "11111444444444411111", "11111111111111111111"};
    EXPECT_EQ(rows_of(s.dump("zone_y"), small_x, small_y, 20, 6), zone_y);
    // The row offered on "Установить границы" now; the frame left with Esc keeps the zone.
    EXPECT_TRUE(find_graphics_text(part(s.dump("zone_row_again"), 264, 0, 376, 16), "Установить границы"_cp866, 0).has_value());
    EXPECT_EQ(rows_of(s.dump("kept"), small_x, small_y, 20, 6), zone_y);
    EXPECT_EQ(rows_of(s.dump("whole"), small_x, small_y + 4, 20, 1), std::vector<std::string>{"44444444444444444444"});
    const std::vector<std::string> file_rows = {"11111111111111111111", "44444444444444444444", "11111111111111111111"};
    EXPECT_EQ(rows_of(s.dump("restored"), small_x, small_y + 2, 20, 3), file_rows);
}

TEST(KalmedraProcessing, ReplacingAColourOverTheWholePictureAndWritingIt) {
    KalmedraSession s("replace");
    s.write("PICS/A.BMP", kalmedra_test::standard_bmp(20, 10, 4, [](int x, int y) {
        return static_cast<uint8_t>(x == 0 || y == 9 ? 5 : x == y ? 3 : 1);
    }));
    const std::string replace = "Enter\nDown Down Enter\n";  // "Сменить цвет" from "Обработка"
    s.run_kalmedra(to_menu + pick_a + to_processing + "Down Down Enter\nRight Right Right Right Right Enter\n" +
                   "dump new_colour\nLeft Left Left Enter\n" + no + "dump replaced\n" +
                   replace + "Enter\nRight Right Right Right Enter\nEnter\nEnter\nEnter\n" + confirm_exit);
    const pc::IndexedImage new_colour = s.dump("new_colour");
    EXPECT_TRUE(graphics_text_is(new_colour, 8, 1, " Установить цвет:"_cp866, 14, 14));
    EXPECT_EQ(new_colour.at(176 + 5 * 28, 8), 15);  // the next offer is the colour taken with Enter
    const pc::IndexedImage replaced = s.dump("replaced");
    int fives = 0, twos = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            fives += replaced.at(small_x + x, small_y + y) == 5;
            twos += replaced.at(small_x + x, small_y + y) == 2;
        }
    EXPECT_EQ(fives, 0);
    EXPECT_EQ(twos, 10 + 19);
    EXPECT_EQ(replaced.at(small_x + 3, small_y + 3), 3);
    // 2 to 6, "Записать", "В тот же файл", " Как на экране ": the file holds the screen as processed.
    const std::string a = s.file("PICS/A.BMP");
    ASSERT_EQ(a.size(), 118u + 32 * 10 / 2);
    const auto pixel = [&](int x, int y) {
        const auto byte = static_cast<uint8_t>(a[118 + static_cast<std::size_t>((9 - y) * 16 + x / 2)]);
        return x % 2 == 0 ? byte >> 4 : byte & 15;
    };
    EXPECT_EQ((std::vector<int>{pixel(0, 0), pixel(0, 9), pixel(19, 9), pixel(3, 3), pixel(4, 3)}),
              (std::vector<int>{6, 6, 6, 3, 1}));
}

TEST(KalmedraProcessing, ABlockToANewFileBecomesTheCurrentOneAndARefusedBlockRedraws) {
    KalmedraSession s("block");
    const std::string block = "Enter\nDown Down Down Down Down Enter\n";  // "Блок" from "Обработка"
    // The block (10, 5)-(49, 29) of B.BMP set by the mouse, written to NEW.BMP; a thickening on the new
    // picture, then a block refused.
    s.run_kalmedra(to_menu + pick_b + to_processing + "Down Down Down Down Down Enter\nclick left 179 33\n" +
                   "click right 218 57\nclick left 100 10\nEnter\ndump block_question\nDown Enter\nHome \"NEW\" Enter\n" +
                   "Enter\nwait-ticks 60\ndump new\nEnter\nEnter\nRight Enter\n" + no + "dump thicker\n" + block +
                   "Enter\nDown Down Enter\ndump refused\n" + confirm_exit);
    const pc::IndexedImage question = s.dump("block_question");
    EXPECT_TRUE(find_graphics_text(part(question, 184, 1, 240, 30), " Выделенный блок записать:"_cp866, 15, 14).has_value());
    EXPECT_TRUE(find_graphics_text(part(question, 412, 1, 228, 60), "В другой"_cp866, 4).has_value());
    // 40 pixels widened to 64: the screen right of the block comes along.
    const std::string written = s.file("NEW.BMP");
    ASSERT_EQ(written.size(), 118u + 64 * 25 / 2);
    EXPECT_EQ(kalmedra_test::get32(written, 18), 64u);
    EXPECT_EQ(kalmedra_test::get32(written, 22), 25u);
    const auto shows_block = [](const pc::IndexedImage& im) {
        int wrong = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 64; ++x) wrong += im.at((639 - 64) / 2 + x, 28 + y) != pattern(10 + x, 5 + y);
        return wrong;
    };
    const pc::IndexedImage shown = s.dump("new");
    EXPECT_EQ(shows_block(shown), 0);
    EXPECT_EQ(shown.at(200, 60), 0);  // the screen cleared around it
    EXPECT_GT(shows_block(s.dump("thicker")), 0);
    EXPECT_EQ(shows_block(s.dump("refused")), 0);
    EXPECT_EQ(s.file("PICS/B.BMP").size(), kalmedra_test::standard_bmp(300, 100, 4, pattern).size());
}

// In process memory: the program ends in the mode the machine had when it started.
using KalmedraEnd = ToolkitTest;

TEST_F(KalmedraEnd, InTheStartModeFromTheTitleAndAfterTheConfirmedExit) {
    const char* const argv[] = {"kalmedra", "BMP"};
    for (const std::vector<std::string_view>& k : {std::vector<std::string_view>{"Esc"},
                                                   {"Enter", "Esc", "Enter", "Esc", "Left", "Enter"}}) {
        ASSERT_GT(graph::_setvideomode(graph::_TEXTC80), 0);
        graph::reset_library();
        for (std::string_view name : k) keys({name});
        EXPECT_EQ(kalmedra::bmp_main(2, argv), 0);
        EXPECT_EQ(m().video.mode, pc::mode_text_80x25);
        EXPECT_FALSE(bios::key_waiting());
    }
}

// The chooser's first mask: the status file's drive and folder, else the current directory (a drive's
// root without a doubled backslash).
TEST(KalmedraStart, MaskOfTheStatusFilesFolderOrOfTheCurrentDirectory) {
    const char* const with_drive[] = {"kalmedra", "BMP", "D:\\PICS\\DERFIL.STA"};
    EXPECT_EQ(kalmedra::start_mask(3, with_drive), "D:\\PICS\\*.BMP");

    struct BackHome {
        std::filesystem::path host = std::filesystem::current_path();
        ~BackHome() { std::filesystem::current_path(host); }
    } back_home;
    const char* const without_drive[] = {"kalmedra", "BMP", "PICS\\DERFIL.STA"};
    const char* const alone[] = {"kalmedra", "BMP"};
    ASSERT_TRUE(dos::change_directory("C:\\"));
    EXPECT_EQ(kalmedra::start_mask(3, without_drive), "C:\\*.BMP");
    EXPECT_EQ(kalmedra::start_mask(2, alone), "C:\\*.BMP");
    ASSERT_TRUE(dos::change_directory("C:\\tmp"));
    EXPECT_EQ(kalmedra::start_mask(2, alone), "C:\\tmp\\*.BMP");
}

}  // namespace
