/*
 * Drives the message box, the screen print and the BMP save through their dialogs on the emulated
 * machine. These calls block until they are answered, so the keys are queued or a ScriptedUser is
 * set up before the call, and its look steps examine the screen while a dialog is open. Afterwards
 * the tests check the return value, the bytes that reached the printer's file or the files in the
 * directory, and often that the screen equals the copy taken before. Printer conditions are
 * scripted to begin after a given number of bytes.
 */
#include "mufa/screen_output.h"

#include <QImage>
#include <cstring>
#include <thread>

#include "dos/toolkit/context.h"
#include "dos/toolkit/dot_predicates.h"
#include "dos/toolkit/graphics_dump.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/printer.h"
#include "dos/toolkit/screen_bmp.h"
#include "dos/toolkit/tests/dialog_fixture.h"
#include "mufa/message_boxes.h"
#include "mufa/screen_module.h"
#include "mufa/tests/mufa_screen.h"
#include "platform/dos/testing/write_fault_cases.h"
#include "platform/pc/cp866.h"
#include "platform/pc/poll.h"
#include "platform/pc/printer.h"
#include "platform/pc/timer.h"
#include "platform/screen/testing/graphics_text.h"

namespace {

using namespace mufa;
using pcrun_test::find_graphics_text;
using pcrun_test::graphics_text_is;

pc::IndexedImage shot() { return current_screen(); }

using Screen = GraphWidgetTest;

class TutorOutput : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        graphics_screen();
        toolkit::screen_max_y = 349;
        install_screen_services();
        // The colour mode and the printer's error handler are toolkit globals that outlive a test,
        // so they are reset both here and in TearDown.
        toolkit::bmp_colour_mode = 0;
        toolkit::printer_set_error_handler(nullptr);
    }
    void TearDown() override {
        toolkit::bmp_colour_mode = 0;
        toolkit::printer_set_error_handler(nullptr);
        DialogTest::TearDown();
    }
    // Holds only what was printed to the default output; a test that calls set_printer_output
    // reads its own file instead.
    std::string printed() const { return file("printer.out"); }
    // The status takes effect once after_bytes bytes have been sent, 0 meaning at once. The name
    // must be a known one, because the lookup's result is dereferenced directly.
    static void printer_status(const char* name, uint32_t after_bytes = 0) {
        pc::script_printer_status(m(), *pc::printer_status_by_name(name), after_bytes);
    }
};

TEST_F(TutorOutput, MessageBoxAtItsPlaceWithItsStrip) {
    // At x 100: the panel there, the prompt under the text.
    const std::string text = "Проверка"_cp866;
    ScriptedUser user({look([] {
                           const pc::IndexedImage im = shot();
                           // On the light panel 3 the prompt is dark grey.
                           const auto prompt = find_graphics_text(im, "Нажмите клавишу"_cp866, 8);
                           ASSERT_TRUE(prompt.has_value());
                           // The pixel just above the prompt belongs to the panel, which gives the
                           // panel's colour at that place.
                           EXPECT_EQ(im.at(prompt->first, prompt->second - 1), 3);
                           EXPECT_TRUE(find_graphics_text(im, "Проверка"_cp866, 15, 14).has_value());
                       }),
                       key("Space")});
    const std::vector<uint8_t> before = graphics();
    show_message_box(text.c_str(), 100, 100, 2, 15, 3, 0);
    user.finish();
    EXPECT_EQ(graphics(), before);
    EXPECT_EQ(toolkit::gtext_get_font(), toolkit::font_8x16);

    // A long text is cut to 73 characters and centred.
    const std::string long_text(80, 'W');
    ScriptedUser cut({look([&] {
                          const pc::IndexedImage im = shot();
                          // Finding 73 letters but not 74 pins the cut exactly; 73 characters take
                          // 584 of the 640 pixels.
                          EXPECT_TRUE(find_graphics_text(im, std::string(73, 'W'), 14, 14).has_value());
                          EXPECT_FALSE(find_graphics_text(im, std::string(74, 'W'), 14, 14).has_value());
                      }),
                      key("Space")});
    show_message_box(long_text.c_str(), -1, 100, 2, 14, 4, 1);
    cut.finish();
}

TEST_F(TutorOutput, PrintSendsTheToolkitsDumpOfColourMatchedDots) {
    // The question starts on No, so Left is needed before Enter.
    keys({"Left", "Enter"});  // " Принтер готов ? ": "  Да  "
    EXPECT_EQ(print_screen_region(0, 0, 320, 126), 1);
    const std::string tutor = printed();
    // The same rectangle through the toolkit's dump alone.
    ASSERT_TRUE(pc::set_printer_output(m(), (dir / "expected.out").string()));
    toolkit::printer_put_byte('\n');
    // The region is 127 rows high, 15 bands of 8 and one of 7, so the shorter last band is
    // compared too. The two line feeds around the dump are what print_screen_region adds to it.
    ASSERT_EQ(toolkit::print_graphics_region(0, 0, 320, 126, 1, 1, toolkit::dot_colour_match), 0);
    toolkit::printer_put_byte('\n');
    EXPECT_EQ(tutor, file("expected.out"));
    // Keeps two empty outputs from passing as equal.
    EXPECT_GT(tutor.size(), 1000u);
}

TEST_F(TutorOutput, PrinterOffShowsTheRedPanelAndPrintsNothing) {
    // Time-out without an I/O error: the status test's printer that is off. (An off-line printer reports
    // an I/O error, which the status test takes for connected: its first byte gets the prompt.)
    printer_status("timeout");
    const std::vector<uint8_t> before = graphics();
    const uint32_t bells = m().keyboard.bell_count;
    keys({"Left", "Enter"});
    // Held 5 ticks into the panel's 22 and looked at.
    bool seen = false;
    {
        // The gate stops virtual time 5 ticks from now, which freezes the program with the panel
        // still up. The timer is shared with the machine's thread, so it is changed under the
        // lock.
        pc::MachineLock lock(m());
        m().timer.gate = pc::RunGate{};
        m().timer.gate.active = 1;
        m().timer.next_event_ns = m().timer.virtual_ns + 5 * pc::ns_per_tick;
    }
    // Started before the print call, which blocks this thread. It polls until the gate holds the
    // program, taking the lock anew on each pass so that the machine can get on in between.
    std::thread watcher([&] {
        for (;;) {
            pc::MachineLock lock(m());
            if (m().timer.gate.held) break;
        }
        const pc::IndexedImage im = shot();
        // The rectangle has 183 x 29 = 5307 pixels, so more than half of it must be red.
        seen = find_graphics_text(im, "Принтер не готов"_cp866, 14, 14).has_value() && Screen::count(im, 4, 228, 22, 410, 50) > 3000;
        pc::MachineLock lock(m());
        // Replacing the gate lets time run again; without this the print call would stay held and
        // the test would never reach the join.
        m().timer.gate = pc::RunGate{};
    });
    const uint32_t start = bios::tick_count();
    EXPECT_EQ(print_screen_region(0, 0, 639, 333), 0);
    // The panel stays for at least 22 ticks, about 1.2 seconds, with no key needed.
    EXPECT_GE(bios::tick_count() - start, 22u);
    watcher.join();
    EXPECT_TRUE(seen);
    EXPECT_EQ(m().keyboard.bell_count - bells, 1u);
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(graphics(), before);
}

TEST_F(TutorOutput, PaperOutAsksAbortOrRetry) {
    for (const char* answer : {"A", "R"}) {
        SCOPED_TRACE(answer);
        // A file of its own for each answer, so that the sizes below count one run only.
        ASSERT_TRUE(pc::set_printer_output(m(), (dir / (std::string(answer) + ".out")).string()));
        printer_status("ready");
        // The printer takes 300 bytes and then runs out of paper, so the failure comes in the
        // middle of the dump and not in the first status test.
        printer_status("paper-out", 300);
        const std::vector<uint8_t> before = graphics();
        ScriptedUser user({key("Left"), key("Enter"), look([answer] {
                               const pc::IndexedImage im = shot();
                               EXPECT_TRUE(find_graphics_text(im, " Принтер не готов. (A)bort, (R)etry "_cp866, 14, 14)
                                               .has_value());
                               EXPECT_GT(Screen::count(im, 4, 160, 44, 460, 70), 2000);
                               // For a retry the printer must be ready again before the R key, the
                               // next step, is pressed; otherwise the same question would come
                               // back.
                               if (answer[0] == 'R') pc::script_printer_status(m(), *pc::printer_status_by_name("ready"), 0);
                           }),
                           key(answer)});
        const int16_t result = print_screen_region(0, 0, 639, 333);
        user.finish();
        const std::string bytes = file(std::string(answer) + ".out");
        if (answer[0] == 'A') {
            EXPECT_EQ(result, 0);
            // Abort sends nothing more: the file ends at the byte where the paper ran out.
            EXPECT_EQ(bytes.size(), 300u);
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_GT(bytes.size(), 300u);
            // The closing line spacing command and line feed, the same tail expected_print builds,
            // show that the dump went on to its end after the retry.
            EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x1b\x33\x24\n"));
        }
        EXPECT_EQ(graphics(), before);
    }
}

// The name field of the dialog: at (152, 349 / 2 + 36) in the 8x14 font, white on green.
bool field_shows(const std::string& name) { return graphics_text_is(shot(), 152, 210, name, 15, 14); }

TEST_F(TutorOutput, BmpNameStartsAsBmpAtEveryCall) {
    bool preset = false;
    // Home puts the cursor before the preset extension, so typing PIC gives PIC.BMP. The first
    // Enter takes the name, the second answers the colour question.
    ScriptedUser first({look([&] { preset = field_shows(".BMP"); }), key("Home"), key("P"), key("I"), key("C"),
                        key("Enter"), key("Enter")});
    EXPECT_EQ(save_screen_bmp(1, 0, 0, 639, 333), 1);
    first.finish();
    EXPECT_TRUE(preset);
    EXPECT_EQ(files(), std::vector<std::string>{"PIC.BMP"});
    EXPECT_EQ(toolkit::gtext_get_font(), toolkit::font_8x14);
    EXPECT_EQ(toolkit::bmp_name_set, 0);  // the toolkit's name is not the tutor's

    preset = false;
    ScriptedUser again({look([&] { preset = field_shows(".BMP"); }), key("Esc")});
    EXPECT_EQ(save_screen_bmp(1, 0, 0, 639, 333), 0);
    again.finish();
    EXPECT_TRUE(preset);

    // An empty name, and Esc in the colour question.
    keys({"Backspace", "Backspace", "Backspace", "Backspace", "Enter"});
    EXPECT_EQ(save_screen_bmp(1, 0, 0, 639, 333), 0);
    keys({"Home", "N", "Enter", "Esc"});
    EXPECT_EQ(save_screen_bmp(1, 0, 0, 639, 333), 0);
    // Neither the empty name nor the Esc after N.BMP was entered has left a file.
    EXPECT_EQ(files(), std::vector<std::string>{"PIC.BMP"});

    // A bad rectangle: the bell, no dialog.
    const uint32_t bells = m().keyboard.bell_count;
    // Equal x values are refused, and so is a bottom above the top in the next call; each rings
    // the bell once.
    EXPECT_EQ(save_screen_bmp(1, 10, 10, 10, 50), 0);
    EXPECT_EQ(save_screen_bmp(1, 10, 50, 20, 40), 0);
    EXPECT_EQ(m().keyboard.bell_count - bells, 2u);
}

TEST_F(TutorOutput, BareExtensionAndExistingFile) {
    write("OLD.BMP", "old picture");
    bool reported = false, reopened = false;
    // Both a name that does not open and a No to overwriting lead back to the name field, with the
    // last name still in it, so only Esc ends the dialog. These checks come before the colour
    // question, hence a single Enter after each name.
    ScriptedUser user({
        key("Enter"),  // ".BMP" as it stands
        look([&] { reported = find_graphics_text(shot(), " Файл .BMP не открылся."_cp866, 14, 14).has_value(); }),
        key("Space"),
        key("Home"), key("O"), key("L"), key("D"), key("Enter"),
        key("Enter"),  // " Файл существует:": "  Нет  "
        look([&] { reopened = field_shows("OLD.BMP"); }),
        key("Esc"),
    });
    EXPECT_EQ(save_screen_bmp(1, 0, 0, 639, 333), 0);
    user.finish();
    EXPECT_TRUE(reported);
    EXPECT_TRUE(reopened);
    EXPECT_EQ(files(), std::vector<std::string>{"OLD.BMP"});
    EXPECT_EQ(file("OLD.BMP"), "old picture");
}

TEST_F(TutorOutput, LongestNameAndThePicture) {
    const std::string name = std::string(53, 'N') + ".BMP";  // 57 characters, all the field takes
    keys({"Home"});
    // Typed in front of the extension, 53 letters and its 4 characters fill the field, so X, Y and
    // Z find no room.
    type(std::string(53, 'N') + "XYZ");  // three more are refused
    keys({"Enter", "Enter"});
    const std::vector<uint8_t> before = graphics();
    // The whole screen reaches the bottom: the strip goes to the top rows, after the picture was read.
    EXPECT_EQ(save_screen_bmp(1, 0, 0, 639, 349), 1);
    EXPECT_EQ(files(), std::vector<std::string>{name});
    EXPECT_EQ(graphics(), before);
    const std::string bytes = file(name);
    // 118 bytes come before the pixels: 14 of file header, 40 of info header and 16 palette
    // entries of 4. Two pixels share a byte, and a row of 320 bytes needs no padding, being a
    // multiple of 4.
    ASSERT_EQ(bytes.size(), 118u + 640 * 350 / 2);
    // The palette begins at byte 54, so entry 7 is at 54 + 28 = 82.
    EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 4 * 7]), 170);  // light grey, blue green red
    EXPECT_EQ(static_cast<uint8_t>(bytes[55 + 4 * 7]), 170);
    EXPECT_EQ(static_cast<uint8_t>(bytes[56 + 4 * 7]), 170);
    EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 4 * 8]), 32);
    const QImage image(QString::fromStdString((dir / name).string()));
    ASSERT_FALSE(image.isNull());
    // Counted and checked once at the end, so that a wrong picture gives one failure and not up to
    // 224000.
    int wrong = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
            const toolkit::BmpRgb& c = toolkit::screen_bmp_palette_grey170[before[y * 640 + x]];
            wrong += image.pixel(x, y) != qRgb(c.red, c.green, c.blue);
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(TutorOutput, StripOfFourRows) {
    // The strip takes the four bottom rows when the picture ends above them. A picture that
    // reaches row 346 would overlap it, so it moves to rows 0 to 3; its x range follows the
    // picture.
    const toolkit::ScreenRect under = tutor_bmp_strip({0, 0, 639, 333}, 639, 349);
    EXPECT_EQ(under.y1, 346);
    EXPECT_EQ(under.y2, 349);
    const toolkit::ScreenRect over = tutor_bmp_strip({100, 300, 200, 346}, 639, 349);
    EXPECT_EQ(over.y1, 0);
    EXPECT_EQ(over.y2, 3);
    EXPECT_EQ(over.x1, 100);
    EXPECT_EQ(over.x2, 200);
}

TEST_F(TutorOutput, AFailedWriteKeepsTheOldFileAndReports) {
    // The old file is written anew for each faulty step, and the fault is injected only after
    // that, so it meets the save and not the preparation.
    for (const std::string& fault : write_fault_test::step_faults) {
        SCOPED_TRACE(fault);
        write("OLD.BMP", "old picture");
        write_fault_test::InjectedFault injected(fault);
        bool reported = false;
        // Left and Enter say Yes to overwriting, and the last Enter answers the colour question,
        // so the write itself is reached. After its report Space ends the call; the name field
        // does not return.
        ScriptedUser user({key("Home"), key("O"), key("L"), key("D"), key("Enter"), key("Left"), key("Enter"),
                           key("Enter"),
                           look([&] {
                               reported = find_graphics_text(shot(), " Файл OLD.BMP не открылся."_cp866, 14, 14).has_value();
                           }),
                           key("Space")});
        EXPECT_EQ(save_screen_bmp(1, 0, 0, 639, 333), 0);
        user.finish();
        EXPECT_TRUE(reported);
        EXPECT_EQ(file("OLD.BMP"), "old picture");
        // No partly written file is left beside the old one.
        EXPECT_EQ(files(), std::vector<std::string>{"OLD.BMP"});
        EXPECT_EQ(toolkit::gtext_get_font(), toolkit::font_8x14);
    }
}

}  // namespace
