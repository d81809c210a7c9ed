/*
 * Plays a user against the dialogs that choose an output file, ask about overwriting and report
 * results. The dialogs block until they are answered, so a test either queues its keys before the
 * call or starts a ScriptedUser whose steps inspect the screen between keys. The text-output
 * choice works on the globals txt_file_name and txt_name_set, which its cases set afresh. Several
 * tests run in text mode first and then in graphics, and many compare the screen before and after
 * to prove that a dialog restores it.
 */
#include "dos/toolkit/output_dialogs.h"

#include <atomic>
#include <cstring>
#include <thread>

#include "dos/toolkit/context.h"
#include "dos/toolkit/tests/dialog_fixture.h"
#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "platform/pc/timer.h"

using namespace toolkit;

namespace {

class OutputDialogs : public DialogTest {
protected:
    static void set_name(const char* name) {
        // The whole buffer is zeroed first so that nothing of a longer earlier name stays behind
        // the new one. The copy is unchecked, so the name has to fit the buffer.
        std::memset(txt_file_name, 0, sizeof txt_file_name);
        std::strcpy(txt_file_name, name);
    }
    // Keys to clear a field of up to 60 characters: Home, then Del on each.
    void clear_field() {
        // End comes first because Backspace erases to the left of the caret. The presses beyond
        // the length of the text must leave the empty field as it is.
        keys({"End"});
        for (int i = 0; i < 60; ++i) keys({"Backspace"});
        keys({"Del"});
    }
};

TEST_F(OutputDialogs, DefaultNamesFromTheProgramPath) {
    // The drive is not part of the 31: a backslash, 29 letters and a backslash. The last case
    // below has 30 letters, one character more, and loses its directory.
    const std::string dir31 = "C:\\" + std::string(29, 'D') + "\\";  // 31 characters of directory
    const struct {
        std::string path, bmp, txt;
    } cases[] = {
        {"C:\\WORK\\PROG.EXE", "C:\\WORK\\*.BMP", "C:\\WORK\\*.TXT"},
        {"PROG.EXE", "*.BMP", "*.TXT"},
        {"..\\BIN\\ZELTRA5", "..\\BIN\\*.BMP", "..\\BIN\\*.TXT"},
        {dir31 + "P.EXE", dir31 + "*.BMP", dir31 + "*.TXT"},
        {"C:\\" + std::string(30, 'D') + "\\P.EXE", "*.BMP", "*.TXT"},  // too long: the current directory
    };
    for (const auto& c : cases) {
        // Filling with x proves that the zeros behind the name are written by the call and are not
        // left from an earlier case.
        std::memset(bmp_file_name, 'x', sizeof bmp_file_name);
        std::memset(txt_file_name, 'x', sizeof txt_file_name);
        bmp_name_set = txt_name_set = 1;
        default_output_names(c.path.c_str());
        EXPECT_EQ(std::string(bmp_file_name), c.bmp) << c.path;
        EXPECT_EQ(std::string(txt_file_name), c.txt) << c.path;
        EXPECT_EQ(bmp_name_set + txt_name_set, 0);
        EXPECT_EQ(std::string(bmp_file_name + c.bmp.size(), 45 - c.bmp.size()), std::string(45 - c.bmp.size(), '\0'));
        EXPECT_EQ(bmp_file_name[45], 'x');  // only the first 45 bytes are cleared
    }
}

TEST_F(OutputDialogs, NameFieldLayoutAndRestore) {
    // A patterned page makes the restore check strict: a dialog that merely blanked its area would
    // not match the dump.
    fill_pattern();
    const std::string before = page_dump();
    set_name("OLD.TXT");
    ScriptedUser user({
        look([] {
            EXPECT_EQ(cells(21, 12, 27), "║ Имя файла = OLD.TXT      ");
            EXPECT_EQ(attrs(21, 13, 1), "70");
        }),
        key("Enter"),
    });
    // An unedited name counts as cancelled even though OLD.TXT would be a valid one, so callers
    // cannot take Enter alone for consent.
    EXPECT_EQ(edit_output_name(txt_file_name, 44, 0, 2, 20, 1), output_cancelled);  // Enter without an edit
    user.finish();
    EXPECT_EQ(page_dump(), before);
}

TEST_F(OutputDialogs, EditedNames) {
    // The file must exist for the question to appear. With check 1, mode 2 offers rewrite, append
    // and exit, while mode 1 offers only rewrite and no. Up from the first entry wraps round to
    // the last.
    write("OLD.TXT", "old");
    const struct {
        const char* typed;
        int16_t check, mode;
        std::vector<std::string_view> answer;
        int16_t result;
    } cases[] = {
        {"NEW.TXT", 0, 2, {}, output_write},
        {"NEW.TXT", 1, 2, {}, output_write},            // a new name asks nothing
        {"OLD.TXT", 0, 2, {}, output_write},            // no check: no question
        {"OLD.TXT", 1, 2, {"Enter"}, output_write},     // "Переписать"
        {"OLD.TXT", 1, 2, {"Down", "Enter"}, output_append},
        {"OLD.TXT", 1, 2, {"Up", "Enter"}, output_cancelled},  // "Выход"
        {"OLD.TXT", 1, 2, {"Esc"}, output_cancelled},
        {"OLD.TXT", 1, 1, {"Enter"}, output_write},     // "Переписываем"
        {"OLD.TXT", 1, 1, {"Down", "Enter"}, output_cancelled},  // "Heт"
        {"", 1, 2, {}, output_cancelled},               // an empty name
    };
    for (int16_t text_mode : {1, 0}) {
        if (!text_mode) graphics_screen();
        for (const auto& c : cases) {
            char buffer[60] = "PROPOSED.TXT";
            clear_field();
            type(c.typed);
            keys({"Enter"});
            for (std::string_view k : c.answer) keys({k});
            // NEW.TXT is entered several times with no question expected, also in the second pass
            // with check 1, so accepting a name must not leave the file on disk.
            EXPECT_EQ(edit_output_name(buffer, 44, c.check, c.mode, 20, text_mode), c.result)
                << text_mode << " " << c.typed << " " << c.check << c.mode;
            // An answer still in the queue would mean that the expected question was never asked.
            EXPECT_FALSE(bios::key_waiting());
            if (c.typed[0]) {
                EXPECT_STREQ(buffer, c.typed);
            }
        }
    }
}

TEST_F(OutputDialogs, EscAndLongNames) {
    char buffer[60] = "KEEP.TXT";
    // The Backspace changes only the field's own text. Esc drops that edit, and the caller's
    // buffer keeps the full name.
    keys({"Backspace", "Esc"});
    EXPECT_EQ(edit_output_name(buffer, 44, 1, 2, 20, 1), output_cancelled);
    EXPECT_STREQ(buffer, "KEEP.TXT");

    // A name longer than the capacity is cut first; the field holds 40 characters however long the name.
    char longer[60];
    std::memset(longer, 'N', 55);
    longer[55] = '\0';
    // The Backspace makes the name count as edited and takes one letter: 55 are cut to the
    // capacity of 8, and 7 remain.
    keys({"Backspace", "Enter"});
    EXPECT_EQ(edit_output_name(longer, 8, 0, 2, 20, 1), output_write);
    EXPECT_STREQ(longer, "NNNNNNN");
    std::memset(longer, 'N', 55);
    longer[55] = '\0';
    keys({"Backspace", "Enter"});
    // Here the capacity of 50 is not the limit: the field keeps 40 letters and the Backspace
    // leaves 39.
    EXPECT_EQ(edit_output_name(longer, 50, 0, 2, 20, 1), output_write);
    EXPECT_EQ(std::strlen(longer), 39u);
}

TEST_F(OutputDialogs, NamesThatCannotBeCreatedAreReportedAndEditedAgain) {
    for (const char* bad : {"A*.TXT", "PRN", "NODIR\\X.TXT", "A?.TXT"}) {
        char buffer[60] = "";
        // The name is queued before the user starts, so it is already in the field when the
        // scripted Enter arrives.
        type(bad);
        ScriptedUser user({
            key("Enter"),
            look([bad] {
                // The message is put together in code page 866 and converted as a whole, because
                // the page is read back as UTF-8.
                const std::string shown = cp866::to_utf8(" Файл "_cp866 + std::string(bad) + " не открылся"_cp866);
                EXPECT_NE(pc::text_page_utf8(pc::machine(), 0).find(shown), std::string::npos) << bad;
            }),
            key("Space"),  // closes the message: the field again
            key("Esc"),
        });
        EXPECT_EQ(edit_output_name(buffer, 44, 1, 2, 20, 1), output_cancelled) << bad;
        user.finish();
    }
    // Trying out a refused name must not leave a file behind.
    EXPECT_EQ(files(), std::vector<std::string>{});
}

TEST_F(OutputDialogs, TextOutputChoice) {
    write("REPORT.TXT", "old");
    const struct {
        int16_t set;
        const char* name;
        std::vector<std::string_view> keys;
        // Null where the case ends without reaching the name field.
        const char* typed;
        int16_t result;
        const char* name_after;
    } cases[] = {
        {1, "REPORT.TXT", {"Down", "Down", "Enter"}, nullptr, output_append, "REPORT.TXT"},  // " Этот дополнить "
        {1, "REPORT.TXT", {"Down", "Enter"}, nullptr, output_write, "REPORT.TXT"},           // " Этот переписать "
        {1, "REPORT.TXT", {"Esc"}, nullptr, output_cancelled, "REPORT.TXT"},
        {1, "REPORT.TXT", {"F2"}, nullptr, output_cancelled, "REPORT.TXT"},
        {1, "REPORT.TXT", {"Enter"}, "NEW.TXT", output_write, "NEW.TXT"},                   // " В новый "
        {1, "REPORT.TXT", {"Enter"}, "REPORT.TXT", output_append, "REPORT.TXT"},             // then "Дополнить"
        {1, "GONE.TXT", {}, "REPORT.TXT", output_cancelled, "REPORT.TXT"},                   // mode 1: "Heт"
        {0, "*.TXT", {}, "NEW.TXT", output_write, "NEW.TXT"},                                // first name
    };
    for (int16_t text_mode : {1, 0}) {
        if (!text_mode) graphics_screen();
        for (const auto& c : cases) {
            set_name(c.name);
            txt_name_set = c.set;
            for (std::string_view k : c.keys) {
                // The choice is a menu in text mode and a row of buttons in graphics.
                const std::string_view moved = text_mode ? k : k == "Down" ? "Right" : k;
                keys({moved});
            }
            if (c.typed) {
                clear_field();
                type(c.typed);
                keys({"Enter"});
                // The typed file exists, so one more question follows. The second entry is append
                // after the three-way choice, but "no" when the field opened directly for
                // GONE.TXT, hence the different results.
                if (std::string(c.typed) == "REPORT.TXT") keys({"Down", "Enter"});
            }
            EXPECT_EQ(choose_text_output(text_mode), c.result) << text_mode << " " << c.name;
            // The GONE.TXT case is cancelled and still leaves the newly typed name in the global.
            EXPECT_STREQ(txt_file_name, c.name_after);
            // The flag is raised only by a positive result, so this relies on write and append
            // being above zero and cancelled not.
            EXPECT_EQ(txt_name_set, c.result > 0 ? 1 : c.set);
            EXPECT_FALSE(bios::key_waiting());
        }
    }
}

TEST_F(OutputDialogs, ExistingFileQuestionInTextMode) {
    write("REPORT.TXT", "old");
    set_name("REPORT.TXT");
    txt_name_set = 1;
    fill_pattern();
    const std::string before = page_dump();
    // " Файл 'REPORT.TXT' существует. Записываем: " is 43 characters: the box at column 17, the menu
    // of width 17 centred under it at column 30.
    ScriptedUser user({
        look([] {
            EXPECT_EQ(cells(16, 17, 45), "║ Файл 'REPORT.TXT' существует. Записываем: ║");
            EXPECT_EQ(cells(19, 30, 19), "│ В новый         │");
            EXPECT_EQ(attrs(19, 31, 1), "4E");
            EXPECT_EQ(cells(21, 31, 17), " Этот дополнить  ");
        }),
        key("Esc"),
    });
    EXPECT_EQ(choose_text_output(1), output_cancelled);
    user.finish();
    EXPECT_EQ(page_dump(), before);
}

TEST_F(OutputDialogs, ChoiceQuestion) {
    // Answers are numbered from 1, so entry 0 only fills the place.
    const char* const items[] = {"", "Один"_cp866, "Два"_cp866, "Три"_cp866};
    for (int16_t text_mode : {1, 0}) {
        if (!text_mode) graphics_screen();
        const struct {
            std::vector<std::string_view> keys;
            int16_t result;
        } cases[] = {{{"Enter"}, 2}, {{"Down", "Enter"}, 3}, {{"Up", "Up", "Enter"}, 3}, {{"Esc"}, 4}};
        for (const auto& c : cases) {
            for (std::string_view k : c.keys) keys({k});
            EXPECT_EQ(ask_choice("Вопрос"_cp866, items, 1, 3, 2, 10, text_mode), c.result) << text_mode;
        }
    }
    // Text layout: " Вопрос " is 8 characters, the box at column (78 - 10) / 2 = 34; the menu of width 5
    // under it at column 35, three rows lower.
    ASSERT_GT(graph::_setvideomode(graph::_TEXTC80), 0);
    // The loop above ends in graphics, so the pattern can be laid down only after the switch back
    // to text mode.
    fill_pattern();
    const std::string before = page_dump();
    ScriptedUser user({
        look([] {
            EXPECT_EQ(cells(11, 34, 10), "║ Вопрос ║");
            EXPECT_EQ(cells(13, 35, 7), "┌─────┐");
            EXPECT_EQ(cells(15, 36, 5), "Два  ");
            EXPECT_EQ(attrs(15, 36, 1), "4E");
        }),
        key("Enter"),
    });
    EXPECT_EQ(ask_choice("Вопрос"_cp866, items, 1, 3, 2, 10, 1), 2);
    user.finish();
    EXPECT_EQ(page_dump(), before);
}

TEST_F(OutputDialogs, NoticeShowsFor22TicksAndGoes) {
    // A watcher sees the notice while it is up: in the middle of row 13 (text), a green panel (graphics).
    for (int16_t text_mode : {1, 0}) {
        if (text_mode)
            fill_pattern();
        else
            graphics_screen();
        const std::string text_before = page_dump();
        const std::vector<uint8_t> before = graphics();
        std::atomic<bool> seen{false}, stop{false};
        // The notice takes no keys and blocks until its time is up, so a second thread has to look
        // at the screen meanwhile. It sleeps without the lock, which leaves the machine free
        // between looks.
        std::thread watcher([&] {
            while (!stop && !seen) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                pc::MachineLock lock(pc::machine());
                seen = text_mode ? pc::text_page_utf8(pc::machine(), 0).find("║  З а п и с а н о  ║") != std::string::npos
                                 : pc::graphics_page(pc::machine().video, 0)[330 * 640 + 250] == 2;
            }
        });
        const uint32_t start = bios::tick_count();
        show_notice(text_mode);
        EXPECT_GE(bios::tick_count() - start, 22u);
        // The watcher also ends on stop, so a notice that never appeared fails the check below and
        // does not hang the join.
        stop = true;
        watcher.join();
        EXPECT_TRUE(seen) << text_mode;
        if (text_mode)
            EXPECT_EQ(page_dump(), text_before);
        else
            EXPECT_EQ(graphics(), before);
    }
}

TEST_F(OutputDialogs, GraphicsQuestionsRestoreTheScreen) {
    graphics_screen();
    const std::vector<uint8_t> before = graphics();
    const struct {
        std::vector<std::string_view> keys;
        int16_t overwrite;
    } cases[] = {{{"Enter"}, 0}, {{"Left", "Enter"}, 1}, {{"Right", "Enter"}, 1}, {{"Esc"}, 0}};
    // The safe answer is selected at the start, so Enter and Esc both give 0. With two buttons,
    // Left and Right each lead to the other one.
    for (const auto& c : cases) {
        for (std::string_view k : c.keys) keys({k});
        EXPECT_EQ(ask_overwrite(175), c.overwrite);
        EXPECT_EQ(graphics(), before);
    }
    // The failure report: panel at x = 312 - 4 m, m the first line's length + 1 (at least 34), waiting
    // for a key; a name longer than 46 characters is cut.
    const std::string name(60, 'Q');
    ScriptedUser user({
        look([&] {
            const std::vector<uint8_t> now = graphics();
            // The line is 6 characters before the name, 46 of the name and 12 after it, so m is
            // 65. That puts the left edge at 312 - 260 = 52 and the right edge at 52 + 512 + 25 =
            // 589.
            const int m = 6 + 46 + 12 + 1;
            const int x = 312 - 4 * m;
            const int right = x + 8 * (m - 1) + 25;
            EXPECT_EQ(now[190 * 640 + x], 4);  // the panel's edges
            EXPECT_EQ(now[190 * 640 + right], 4);
            // The pixels just outside both edges must be untouched, which pins the panel's width
            // exactly.
            EXPECT_EQ(now[190 * 640 + x - 1], before[190 * 640 + x - 1]);
            EXPECT_EQ(now[190 * 640 + right + 1], before[190 * 640 + right + 1]);
        }),
        key("Space"),
    });
    report_cannot_open(name.c_str());
    user.finish();
    EXPECT_EQ(graphics(), before);
}

}  // namespace
