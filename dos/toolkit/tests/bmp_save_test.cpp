#include "dos/toolkit/bmp_save.h"

#include <signal.h>
#include <sys/resource.h>

#include <QImage>
#include <cstring>

#include "dos/toolkit/context.h"
#include "dos/toolkit/output_dialogs.h"
#include "dos/toolkit/screen_bmp.h"
#include "dos/toolkit/tests/dialog_fixture.h"
#include "platform/dos/testing/write_fault_cases.h"
#include "platform/pc/keyboard.h"

using namespace toolkit;

namespace {

class BmpSave : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        graphics_screen();
        bmp_colour_mode = 0;
    }
    void TearDown() override {
        bmp_colour_mode = 0;
        DialogTest::TearDown();
    }
    static void set_name(const char* name) {
        std::memset(bmp_file_name, 0, sizeof bmp_file_name);
        std::strcpy(bmp_file_name, name);
    }
    void clear_field() {
        keys({"End"});
        for (int i = 0; i < 60; ++i) keys({"Backspace"});
    }
    // The saved picture decoded by Qt's reader, against the screen `shown` through the colour map.
    void expect_picture(const char* name, const std::vector<uint8_t>& shown, int x1, int y1, int x2, int y2) const {
        const QImage image(QString::fromStdString((dir / name).string()));
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.width(), x2 - x1 + 1);
        ASSERT_EQ(image.height(), y2 - y1 + 1);
        int wrong = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                const BmpRgb& c = screen_bmp_palette[static_cast<std::size_t>(bmp_colour_map(shown[y * 640 + x]))];
                wrong += image.pixel(x - x1, y - y1) != qRgb(c.red, c.green, c.blue);
            }
        EXPECT_EQ(wrong, 0);
    }
};

TEST_F(BmpSave, InvalidRectangleRingsTheBell) {
    const uint32_t bells = m().keyboard.bell_count;
    EXPECT_EQ(save_screen_bmp(1, 10, 0, 10, 50), 0);
    EXPECT_EQ(save_screen_bmp(1, 0, 50, 10, 50), 0);
    EXPECT_EQ(m().keyboard.bell_count, bells + 2);
    EXPECT_FALSE(bios::key_waiting());
}

TEST_F(BmpSave, SavesTheScreenAsItWas) {
    const std::vector<uint8_t> before = graphics();
    type("PIC.BMP");
    keys({"Enter", "Enter"});  // the name, then " Как на экране " (the start mode 0 shows the first)
    EXPECT_EQ(save_screen_bmp(1, 0, 0, 100, 50), 1);
    EXPECT_FALSE(bios::key_waiting());
    EXPECT_EQ(graphics(), before);
    EXPECT_EQ(files(), std::vector<std::string>{"PIC.BMP"});
    const std::string bytes = file("PIC.BMP");
    ASSERT_EQ(bytes.size(), 3382u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[42]) | static_cast<uint8_t>(bytes[43]) << 8, 2000);
    expect_picture("PIC.BMP", before, 0, 0, 127, 50);
    EXPECT_EQ(bmp_name_set, 1);
    EXPECT_EQ(bmp_colour_mode, 1);
}

TEST_F(BmpSave, EscOrEmptyNameSavesNothing) {
    for (const std::vector<std::string_view>& k : {std::vector<std::string_view>{"Esc"}, {"Enter"}}) {
        set_name("");
        for (std::string_view name : k) keys({name});
        EXPECT_EQ(save_screen_bmp(1, 0, 0, 100, 50), 0);
    }
    // Esc in the colour question.
    set_name("PIC.BMP");
    keys({"Enter", "Esc"});
    EXPECT_EQ(save_screen_bmp(1, 0, 0, 100, 50), 0);
    EXPECT_EQ(files(), std::vector<std::string>{});
    EXPECT_EQ(bmp_name_set, 0);
}

TEST_F(BmpSave, ExistingFileAsksBeforeOverwriting) {
    write("OLD.BMP", "old picture");
    const std::vector<uint8_t> before = graphics();
    // "  Нет  ": back to the name, then Esc.
    set_name("OLD.BMP");
    keys({"Enter", "Enter", "Esc"});
    EXPECT_EQ(save_screen_bmp(0, 620, 0, 639, 10), 0);
    EXPECT_EQ(file("OLD.BMP"), "old picture");
    // " Переписать ", then " Бело-черные ".
    keys({"Enter", "Left", "Enter", "Down", "Down", "Down", "Enter"});
    EXPECT_EQ(save_screen_bmp(0, 620, 0, 639, 10), 1);
    EXPECT_EQ(bmp_colour_mode, bmp_white_black);
    const std::string bytes = file("OLD.BMP");
    EXPECT_EQ(static_cast<uint8_t>(bytes[18]), 32);  // x1 moved left to 608
    expect_picture("OLD.BMP", before, 608, 0, 639, 10);
    EXPECT_EQ(graphics(), before);
    // The next save proposes the last name and mode again.
    keys({"Enter", "Left", "Enter", "Enter"});
    EXPECT_EQ(save_screen_bmp(0, 0, 0, 31, 1), 1);
    EXPECT_EQ(file("OLD.BMP").size(), 118u + 32);
    EXPECT_EQ(bmp_colour_mode, bmp_white_black);
}

TEST_F(BmpSave, NameThatCannotBeCreatedIsReported) {
    // The default name is a pattern: it is reported and edited again.
    default_output_names("C:\\WORK\\PROG.EXE");
    ScriptedUser user({
        key("Enter"),
        // The red report, at x = 312 - 4 x 34 for its short first line.
        look([] { EXPECT_EQ(pc::graphics_page(pc::machine().video, 0)[190 * 640 + 176], 4); }),
        key("Space"),
        key("Esc"),
    });
    EXPECT_EQ(save_screen_bmp(1, 0, 0, 100, 50), 0);
    user.finish();
    EXPECT_EQ(files(), std::vector<std::string>{});
}

TEST_F(BmpSave, NameFieldStaysInsideItsPanel) {
    // 57 characters, the most the field takes (a 58th is refused): the panel reaches to x 621, past the
    // caret after the last character (up to 152 + 8 x 57 + 6), and the screen right of it is untouched.
    const std::string name = std::string(53, 'N') + ".BMP";
    const std::vector<uint8_t> before = graphics();
    std::vector<toolkit_test::UserStep> steps;
    for (const char c : name + "X") steps.push_back(key(std::string(1, c).c_str()));
    steps.push_back(look([&] {
            const std::vector<uint8_t> now = graphics();
            const int y = 175 + 36;
            EXPECT_EQ(now[y * 640 + 621], 2);
            for (int x = 622; x < 640; ++x) EXPECT_EQ(now[y * 640 + x], before[y * 640 + x]) << x;
            int lit = 0;  // the 57th character is drawn in the text colour
            for (int r = y; r < y + 14; ++r)
                for (int x = 600; x < 608; ++x) lit += now[r * 640 + x] == 15;
            EXPECT_GT(lit, 0);
        }));
    steps.push_back(key("Enter"));
    steps.push_back(key("Esc"));  // the colour question
    ScriptedUser user(steps);
    EXPECT_EQ(save_screen_bmp(1, 0, 0, 100, 50), 0);
    user.finish();
    EXPECT_EQ(std::string(bmp_file_name), name);
    EXPECT_EQ(graphics(), before);
}

TEST_F(BmpSave, DiskFullReportsAndLeavesNoFile) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = 20000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    set_name("FULL.BMP");
    keys({"Enter", "Enter", "Space"});  // the name, the colours, the key that closes the report
    const int16_t saved_result = save_screen_bmp(1, 0, 0, 639, 349);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);
    EXPECT_EQ(saved_result, 0);
    EXPECT_FALSE(bios::key_waiting());
    EXPECT_EQ(files(), std::vector<std::string>{});
}

TEST_F(BmpSave, EachFailingStepOfTheWriteIsReportedAndKeepsTheOldFile) {
    for (const std::string& fault : write_fault_test::step_faults) {
        SCOPED_TRACE(fault);
        write("OLD.BMP", "old picture");
        set_name("OLD.BMP");
        const std::vector<uint8_t> before = graphics();
        write_fault_test::InjectedFault injected(fault);
        ScriptedUser user({
            key("Enter"), key("Left"), key("Enter"),  // the name, " Переписать "
            key("Enter"),                             // the colours as on the screen
            // The red report " Файл OLD.BMP не открылся" over the screen.
            look([] { EXPECT_EQ(pc::graphics_page(pc::machine().video, 0)[190 * 640 + 176], 4); }),
            key("Space"),
        });
        EXPECT_EQ(save_screen_bmp(1, 0, 0, 639, 349), 0);
        user.finish();
        EXPECT_EQ(file("OLD.BMP"), "old picture");
        EXPECT_EQ(files(), std::vector<std::string>{"OLD.BMP"});
        EXPECT_EQ(graphics(), before);
    }
}

}  // namespace
