#include "dos/utils/kalmedra/graph_chooser.h"

#include <stdlib.h>

#include <cstdio>

#include "dos/toolkit/context.h"
#include "dos/toolkit/low_level.h"
#include "dos/utils/kalmedra/display_modes.h"
#include "dos/utils/kalmedra/tests/kalmedra_fixture.h"
#include "platform/pc/cp866.h"
#include "platform/screen/testing/graphics_text.h"

namespace {

using kalmedra::graph_choose_file;
using pcrun_test::graphics_text_is;
using pcrun_test::text_cells_are;

// kalmedra's call: 3 columns of 10 rows at text cell (16, 4), its six colours. The test's folder is
// drive D:, so that typed paths stay short.
class GraphChooser : public KalmedraTest {
protected:
    void SetUp() override {
        KalmedraTest::SetUp();
        setenv("PC_DRIVE_D", dir.c_str(), 1);
        kalmedra::saved_chooser_path = {};
        ASSERT_EQ(kalmedra::set_ega_mode(1), 1);
    }
    void TearDown() override {
        unsetenv("PC_DRIVE_D");
        KalmedraTest::TearDown();
    }
    void files_in(const std::string& folder, const std::vector<std::string>& names) const {
        std::filesystem::create_directories(dir / folder);
        for (const std::string& n : names) std::ofstream(dir / folder / n) << "x";
    }
    // Characters typed at once (a step's keys, at most the buffer's 15).
    static void type_now(const std::string& text) {
        for (char c : text) pc::push_key(m(), pc::key_for_char(static_cast<unsigned char>(c)));
    }
    static int16_t choose(const std::string& mask, std::string& result) {
        return graph_choose_file(1, mask, result, 3, 10, 16, 4, {15, 7, 8, 10, 11, 10});
    }
    // Where the chooser's lines stand: the path line, the message line, the first name's cell.
    static constexpr int text_x = 8 * 16 + 8, path_y = 14 * 4, message_y = 14 * 20 - 41;
    static constexpr int first_row = 7, first_column = 18;
};

TEST_F(GraphChooser, ListsTheMasksFolderSortedAndPicks) {
    // The current folder holds no file: the mask's folder is listed all the same.
    files_in("PICS", {"C.BMP", "A.BMP", "B.BMP", "NOTE.TXT"});
    bool seen = false;
    play({act([&] {
        const pc::IndexedImage im = shot();
        EXPECT_TRUE(graphics_text_is(im, text_x, path_y, "D:\\PICS\\*.BMP", 11));
        EXPECT_TRUE(text_cells_are(im, first_row, first_column, "A.BMP", 15));
        EXPECT_TRUE(text_cells_are(im, first_row + 1, first_column, "B.BMP", 7));
        EXPECT_TRUE(text_cells_are(im, first_row + 2, first_column, "C.BMP", 7));
        EXPECT_TRUE(graphics_text_is(im, text_x, 14 * 18, "<Tab>: путь, шаблон"_cp866, 11));
        EXPECT_TRUE(graphics_text_is(im, text_x, 14 * 19, "<Esc>: выход"_cp866, 11));
        EXPECT_EQ(im.at(8 * 16 - 8, 14 * 4 - 14), 8);  // the panel's corner
        EXPECT_EQ(im.at(8 * 16 - 4, 100), 10);         // its outline
        seen = true;
        press_now("Down");
        press_now("Enter");
    })});
    std::string picked;
    EXPECT_EQ(choose("D:\\PICS\\*.BMP", picked), kalmedra::GRAPH_CHOOSER_PICKED);
    EXPECT_TRUE(seen);
    EXPECT_EQ(picked, "D:\\PICS\\B.BMP");
}

TEST_F(GraphChooser, FirstOneHundredFiftyNames) {
    std::vector<std::string> names;
    for (int i = 150; i >= 0; --i) {
        char name[16];
        std::snprintf(name, sizeof name, "P%03d.BMP", i);
        names.push_back(name);
    }
    files_in("MANY", names);
    bool seen = false;
    play({act([&] {
        const pc::IndexedImage im = shot();
        EXPECT_TRUE(graphics_text_is(im, text_x, message_y, "Первые 150 имен."_cp866, 10));
        EXPECT_TRUE(text_cells_are(im, 7, 61, "\x18", 11));  // names follow: the scroll column stays
        seen = true;
        press_now("End");  // End is no key of the grid; Enter picks the first
        press_now("Enter");
    })});
    std::string picked;
    EXPECT_EQ(choose("D:\\MANY\\*.BMP", picked), kalmedra::GRAPH_CHOOSER_PICKED);
    EXPECT_TRUE(seen);
    // 150 of the 151, in the order the directory gave them, then sorted: one is missing.
    EXPECT_EQ(picked.substr(0, 8), "D:\\MANY\\");
}

TEST_F(GraphChooser, EscInTheGridAndInThePathEditor) {
    files_in("PICS", {"A.BMP"});
    std::string picked = "kept";
    keys({"Esc"});
    EXPECT_EQ(choose("D:\\PICS\\*.BMP", picked), kalmedra::GRAPH_CHOOSER_LEFT);
    keys({"Tab", "Esc"});
    EXPECT_EQ(choose("D:\\PICS\\*.BMP", picked), kalmedra::GRAPH_CHOOSER_PATH_LEFT);
    EXPECT_EQ(picked, "kept");
    EXPECT_FALSE(kalmedra::saved_chooser_path.set);
}

TEST_F(GraphChooser, APathTypedWithADriveIsListedAndKept) {
    files_in("PICS", {"A.BMP"});
    files_in("OTHER", {"X.BMP", "Y.BMP"});
    bool seen = false;
    play({act([] {
              press_now("Tab");
              press_now("End");
              for (int i = 0; i < 13; ++i) press_now("Backspace");
          }),
          act([] { type_now("D:\\OTHER\\*.BMP  "); }),  // trailing blanks are dropped
          act([] { press_now("Enter"); }),
          act([&] {
              const pc::IndexedImage im = shot();
              EXPECT_TRUE(graphics_text_is(im, text_x, path_y, "D:\\OTHER\\*.BMP", 11));
              EXPECT_TRUE(text_cells_are(im, first_row, first_column, "X.BMP", 15));
              seen = true;
              press_now("Esc");
          })});
    std::string picked;
    EXPECT_EQ(choose("D:\\PICS\\*.BMP", picked), kalmedra::GRAPH_CHOOSER_LEFT);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(kalmedra::saved_chooser_path.set);
    EXPECT_EQ(kalmedra::saved_chooser_path.path, "D:\\OTHER\\*.BMP");

    // An edit without a drive goes back to the caller's template and keeps the saved path.
    keys({"Tab", "Home", "Del", "Enter"});
    play({act([&] {
        EXPECT_TRUE(graphics_text_is(shot(), text_x, path_y, "D:\\PICS\\*.BMP", 11));
        press_now("Enter");
    })});
    EXPECT_EQ(choose("D:\\PICS\\*.BMP", picked), kalmedra::GRAPH_CHOOSER_PICKED);
    EXPECT_EQ(picked, "D:\\PICS\\A.BMP");
    EXPECT_EQ(kalmedra::saved_chooser_path.path, "D:\\OTHER\\*.BMP");
}

TEST_F(GraphChooser, NothingAtAllOrNothingMatching) {
    std::filesystem::create_directories(dir / "EMPTY");
    std::string picked;
    EXPECT_EQ(choose("D:\\EMPTY\\*.BMP", picked), kalmedra::GRAPH_CHOOSER_EMPTY);
    EXPECT_TRUE(graphics_text_is(shot(), text_x, message_y, "Каталог пуст или ошибка в маршруте. <\x19>"_cp866, 10));

    files_in("TEXTS", {"A.TXT"});
    bool seen = false;
    play({act([&] {
        const pc::IndexedImage im = shot();
        EXPECT_TRUE(graphics_text_is(im, text_x, message_y, "Нет файлов или ошибка в маршруте."_cp866, 10));
        EXPECT_EQ(im.at(8 * 17 + 20, 14 * 8), 0);  // the grid's place black
        seen = true;
        press_now("Esc");  // the path editor is open
    })});
    EXPECT_EQ(choose("D:\\TEXTS\\*.BMP", picked), kalmedra::GRAPH_CHOOSER_PATH_LEFT);
    EXPECT_TRUE(seen);
}

TEST_F(GraphChooser, AClickOnANamePicksIt) {
    files_in("PICS", {"A.BMP", "B.BMP", "C.BMP"});
    toolkit::use_mouse = toolkit::pointer_driver_present();
    ASSERT_NE(toolkit::use_mouse, 0);
    play({click(8 * (first_column - 1) + 20, 14 * (first_row + 1) + 5)});  // the cell of "C.BMP"
    std::string picked;
    EXPECT_EQ(choose("D:\\PICS\\*.BMP", picked), kalmedra::GRAPH_CHOOSER_PICKED);
    EXPECT_EQ(picked, "D:\\PICS\\C.BMP");
}

}  // namespace
