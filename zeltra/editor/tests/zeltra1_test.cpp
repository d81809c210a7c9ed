// zeltra1 end to end: the program under pcrun in a task folder of each test's own. zeltra1 runs from a
// package folder where stubs stand in for zeltra (started in zeltra1's place at every way out) and for
// the help browser zeltras; their starts are seen in the run log and in the arguments the stubs write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "platform/screen/testing/graphics_text.h"
#include "platform/screen/testing/package_folder.h"
#include "platform/screen/testing/pcrun_session.h"

namespace {

namespace fs = std::filesystem;
using pcrun_test::PcrunSession;

const fs::path data = TEST_DATA_DIR;
const fs::path model_data = MODEL_DATA_DIR;

// zeltra1 beside stubs of zeltra and (unless left out) zeltras, in a package folder of its own.
std::string zeltra1(const std::string& name, bool with_help = true) {
    const pcrun_test::PackageFolder package(fs::path(TEST_OUTPUT_DIR) / "zeltra1_packages" / name);
    package.add_stubs(STUB_PROGRAM, with_help ? std::vector<std::string>{"zeltra", "zeltras"} : std::vector<std::string>{"zeltra"});
    return package.add(PROGRAM_DIR "/zeltra1", "zeltra1").string();
}

// A task folder: TASK.STA names MODEL.DAT (copied in when a model is given) and sends output to files
// (or, with printer, to the printer).
struct Task : PcrunSession {
    std::string program;
    explicit Task(const std::string& name, const fs::path& model = {}, bool printer = false, bool with_help = true)
        : PcrunSession("zeltra1_" + name), program(zeltra1(name, with_help)) {
        if (!model.empty()) copy_in(model, "MODEL.DAT");
        write("TASK.STA", printer ? "MODEL.DAT\nMODEL.INI\nMODEL.RES\n 0 1 0\n" : "MODEL.DAT\nMODEL.INI\nMODEL.RES\n 0 1 1\n");
    }
    void go(const std::string& script, const std::string& argument = "TASK.STA") {
        run(script, program, {argument});
        EXPECT_EQ(status, 0) << file("dumps/stderr.txt");
    }
    bool shows(const std::string& dump, const std::string& text) const {
        for (const std::string& row : page(dump))
            if (row.find(cp866::from_utf8(text)) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> log() const { return pcrun_test::lines_of(file("dumps/programs.log")); }
    // zeltra started in zeltra1's place with the argument, as the program's last start.
    void expect_zeltra_chained(const std::string& argument = "TASK.STA") const {
        const auto lines = log();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2].substr(lines[lines.size() - 2].find(" chain ")), " chain \"zeltra\" \"" + argument + "\"");
        EXPECT_EQ(file("zeltra.args"), argument + "\n");
    }
};

// From the start selection "  Редактирование   " to the new item.
const std::string new_item = "wait-idle\nLeft Enter\n";
// The form: each value typed on its line (0 skips the line), then Esc and the confirmation.
std::string form(const std::array<int, 8>& values) {
    std::string keys;
    for (const int v : values) keys += v != 0 ? "\"" + std::to_string(v) + "\" Enter\n" : "Down\n";
    return keys + "Esc\nEnter\n";
}
// The node type menu.
const std::string moving_node = "Enter\n", fixed_support = "Right Enter\n", moving_support = "Right Right Enter\n";
std::string typed(const std::string& text) { return "\"" + text + "\" Enter\n"; }
// The coordinates table left, then the exit item of the coordinate screen.
const std::string coordinates_exit = "Esc\nRight Right Right Enter\n";
// The edit item, then the editor item of the coordinate screen (preselected), then the sub-menu's base
// constants (the parameters item preselected).
const std::string base_constants_item = "wait-idle\nEnter\nEnter\nLeft Left Enter\n";

std::string golden(const std::string& name) { return pcrun_test::read_text(data / name); }

TEST(Zeltra1, ANewModelIsEnteredAndWritten) {
    Task s("new_model");
    s.go("wait-idle\ndump title\n" + new_item + form({3, 2, 0, 0, 0, 0, 0, 0}) + fixed_support + moving_node +
         typed("10") + moving_node + typed("20") + typed("1") + typed("2") + typed("2") + typed("3") +
         "dump coefficients\n" + typed("1000") + typed("1") + typed("1000") + typed("1") + coordinates_exit +
         "dump save\nEnter\nwait-idle\ndump menu\nEsc\n");
    // The title and the main menu, "  Редактирование   " selected at the start.
    std::string top = "╔";
    for (int k = 0; k < 43; ++k) top += "═";
    EXPECT_EQ(s.cells("title", 1, 18, 45), top + "╗");
    EXPECT_EQ(s.cells("title", 2, 18, 45), "║              = Z E L T R A =              ║");
    EXPECT_EQ(s.attributes("title", 2).substr(2 * 20, 2), "1A");
    EXPECT_EQ(s.cells("title", 25, 2, 78),
              "  Начало     Редактирование      Таблицы       Печать      Помощь     Выход   ");
    EXPECT_EQ(s.attributes("title", 25).substr(2 * 12, 2), "4E");
    EXPECT_EQ(s.attributes("title", 25).substr(2 * 1, 2), "3E");
    // The links of a model without degrees ask one C and one h each.
    EXPECT_EQ(s.cells("coefficients", 3, 1, 54), "Связь 2  между узлами: 2  3        Задается полиномом ");
    EXPECT_EQ(s.cells("coefficients", 5, 1, 37), "Связь 1.  Коэффициент жесткости:  C =");
    EXPECT_EQ(s.cells("save", 10, 23, 33), " Новые данные в файл 'MODEL.DAT':");
    EXPECT_EQ(s.cells("save", 13, 31, 17), "  Записать       ");
    EXPECT_EQ(s.file("MODEL.DAT"), golden("new_model.dat"));
    EXPECT_EQ(s.cells("menu", 25, 2, 11), "  Начало   ");
    EXPECT_EQ(s.log().size(), 3u);  // the run, the chain at the exit, the end
    s.expect_zeltra_chained();
}

TEST(Zeltra1, TheBaseConstantsFormRefusesWhatCannotStand) {
    {
        SCOPED_TRACE("Esc with no nodes");
        Task s("form_no_nodes");
        s.go(new_item + "dump form\nEsc\ndump refused\nwait-idle\ndump menu\nEsc\n");
        EXPECT_EQ(s.cells("form", 2, 29, 22), "Ввод базовых констант.");
        EXPECT_EQ(s.cells("form", 8, 35, 9), " Bводите ");
        EXPECT_EQ(s.cells("form", 9, 15, 50), " Количество узлов" + std::string(27, ' ') + "     0");
        EXPECT_EQ(s.cells("form", 18, 16, 5), "Bыxoд");
        // The node line is current; the message blinks yellow on red over the exit line.
        EXPECT_EQ(s.attributes("refused", 9).substr(2 * 14, 2), "4E");
        EXPECT_EQ(s.cells("refused", 18, 15, 23), " Недопустимое значение ");
        EXPECT_EQ(s.attributes("refused", 18).substr(2 * 14, 2), "CE");
        EXPECT_TRUE(s.shows("menu", "= Z E L T R A ="));
        s.expect_zeltra_chained();
    }
    {
        SCOPED_TRACE("more loads than nodes");
        Task s("form_loads");
        s.go(new_item + form({3, 0, 0, 0, 0, 2, 2, 0}) + "dump again\nEsc\nwait-idle\nEsc\n");
        EXPECT_EQ(s.cells("again", 20, 2, 38), " Узлов с нагрузкой больше чем узлов ! ");
        EXPECT_EQ(s.attributes("again", 20).substr(2 * 1, 2), "1C");
        EXPECT_EQ(s.cells("again", 14, 59, 6), "     2");  // the values as typed
        EXPECT_FALSE(s.exists("MODEL.DAT"));
    }
    {
        SCOPED_TRACE("more links than the storage holds");
        Task s("form_links");
        s.go(new_item + "Down\n" + typed("250") + "Down Down\n" + typed("60") + "dump refused\nwait-idle\nEsc\nwait-idle\nEsc\n");
        EXPECT_EQ(s.cells("refused", 18, 15, 23), " Недопустимое значение ");
        EXPECT_EQ(s.cells("refused", 10, 59, 6), "   250");
        EXPECT_EQ(s.cells("refused", 13, 59, 6), "     0");
        EXPECT_EQ(s.attributes("refused", 13).substr(2 * 14, 2), "4E");  // the line stays
    }
    {
        SCOPED_TRACE("changes not confirmed");
        Task s("form_declined");
        s.go(new_item + typed("3") + "Esc\ndump confirm\nRight Enter\nwait-idle\ndump menu\nEsc\n");
        EXPECT_EQ(s.cells("confirm", 19, 20, 40), "Изменения в данных:  Подтверждаю   Нет  ");
        EXPECT_EQ(s.attributes("confirm", 19).substr(2 * 40, 2), "4E");
        EXPECT_EQ(s.cells("menu", 25, 2, 11), "  Начало   ");
        EXPECT_TRUE(s.shows("menu", "= Z E L T R A ="));
        s.expect_zeltra_chained();
    }
}

TEST(Zeltra1, AMovingSupportTakesTheOnlyLoadPlace) {
    Task s("moving_support");
    // A load number and a node number below 1 are asked again.
    s.go(new_item + form({2, 1, 0, 0, 0, 1, 0, 0}) + moving_support + "dump kinds\nEnter\n" + typed("-1") + typed("1") +
         "dump second\n" + moving_node + "dump mass\n" + typed("5") + "dump load\n" + typed("0.01") + typed("50") +
         typed("0") + typed("-2") + typed("1") + typed("2") + typed("100") + typed("2") + coordinates_exit +
         "Enter\nwait-idle\nEsc\n");
    // No table load and no place for "no load" on a moving support: the three standard kinds.
    EXPECT_EQ(s.cells("kinds", 2, 1, 47), "Узел 1   Вибрация  Sin импульсы   Трапеции     ");
    // The only load place is taken: the second node is offered no moving support, and no load menu.
    EXPECT_EQ(s.cells("second", 2, 1, 40), "Узел 1  Порядковый номер воздействия = 1");
    EXPECT_EQ(s.cells("second", 3, 1, 50), "Узел 2   Подвижный узел     Неподвижная опора     ");
    EXPECT_EQ(s.cells("mass", 3, 1, 21), "Узел 2 Масса [кг] =  ");
    EXPECT_EQ(s.cells("load", 4, 1, 22), "   Параметры нагрузок:");
    EXPECT_EQ(s.cells("load", 5, 1, 34), "Узел 1. Вибрация.  Амплитуда, м = ");
    EXPECT_EQ(s.file("MODEL.DAT"), "2 1  1 0  0 0  1 0 0  0\n -1  1  0 0 0.01 50 0 0 0 0 0 0 0 0\n 1  0  5\n"
                                   " 1 2 -1\n 100 2\n 1\n 0 0 0 0 0 0\n");
}

TEST(Zeltra1, NodesSharingAStandardLoadAreAskedItsParametersOnce) {
    Task s("shared_load");
    s.go(new_item + form({3, 2, 0, 0, 0, 2, 0, 0}) + fixed_support + moving_node + "Enter\n" + typed("1") + typed("1") +
         moving_node + "Enter\n" + typed("1") + "dump confirm\nEnter\n" + typed("2") + typed("10") + typed("5") +
         "dump phase\n" + typed("0") + "dump links\n" + typed("1") + typed("2") + typed("2") + typed("3") +
         typed("1") + typed("0") + typed("1") + typed("0") + coordinates_exit + "Enter\nwait-idle\nEsc\n");
    EXPECT_EQ(s.cells("confirm", 5, 1, 32), " Hомер 1 встречался для узла 2. ");
    EXPECT_EQ(s.cells("confirm", 6, 1, 43), " В данном узле:   Такая же нагрузка   Нет  ");
    EXPECT_EQ(s.cells("phase", 6, 1, 8), "Узел 2. ");
    EXPECT_EQ(s.cells("links", 1, 1, 20), "   Структура связей:");  // node 3's load is node 2's
    EXPECT_EQ(s.file("MODEL.DAT"), "3 2  2 0  0 0  2 0 0  0\n 0  0  0\n 1  1  1 0 10 5 0 0 0 0 0 0 0 0\n"
                                   " 1  1  2 0 10 5 0 0 0 0 0 0 0 0\n 1 2 -1 2 3 -1\n 1 0\n 1 0\n 1\n"
                                   " 0 0 0 0 0 0 0 0 0\n");
}

TEST(Zeltra1, ATableLoadCannotTakeAStandardLoadsNumber) {
    Task s("table_on_standard");
    s.go(new_item + form({4, 3, 0, 0, 0, 2, 2, 2}) + fixed_support + moving_node + "Enter\n" + typed("1") +
         typed("1") + moving_node + "Right Right Right Enter\n" + typed("1") + "dump other\nEnter\ndump again\nEsc\n");
    EXPECT_EQ(s.cells("other", 5, 1, 32), " Hомер 1 встречался для узла 2. ");
    EXPECT_EQ(s.cells("other", 6, 1, 46), " Tам другой тип воздействия ! Нажмите клавишу.");
    EXPECT_EQ(s.cells("again", 4, 1, 40), "Узел 3  Порядковый номер воздействия =  ");
    EXPECT_EQ(s.cells("again", 5, 1, 32), std::string(32, ' '));
    // Esc there abandons the input: nothing is written and zeltra comes back.
    EXPECT_FALSE(s.exists("MODEL.DAT"));
    s.expect_zeltra_chained();
}

TEST(Zeltra1, AnInputThatCannotMakeAModelEndsWithoutWriting) {
    {
        SCOPED_TRACE("only supports");
        Task s("only_supports");
        s.go(new_item + form({2, 1, 0, 0, 0, 0, 0, 0}) + fixed_support + fixed_support);
        EXPECT_FALSE(s.exists("MODEL.DAT"));
        s.expect_zeltra_chained();
    }
    {
        SCOPED_TRACE("a negative table value");
        Task s("negative_value");
        // No standard load: the load menu starts at the table item.
        s.go(new_item + form({2, 1, 0, 0, 0, 0, 1, 2}) + moving_node + "dump kinds\nEnter\n" + typed("1") +
             typed("1") + fixed_support + typed("3") + "dump too_long\nEnter\n" + typed("2") + typed("0.1") +
             "dump values\n" + typed("1") + typed("-1"));
        EXPECT_EQ(s.cells("kinds", 2, 1, 40), "Узел 1    Таблица      Нет нагрузки     ");
        EXPECT_TRUE(s.shows("too_long", " Максимальная длина таблицы задана = 2 "));
        EXPECT_EQ(s.cells("values", 7, 1, 61), "Число точек, в которых задаются значения ( 0,1,2,...n): n = 2");
        EXPECT_EQ(s.cells("values", 9, 1, 17), "Вводите значения:");
        EXPECT_FALSE(s.exists("MODEL.DAT"));
        s.expect_zeltra_chained();
    }
    {
        SCOPED_TRACE("a negative table length");
        Task s("negative_length");
        s.go(new_item + form({2, 1, 0, 0, 0, 0, 1, 2}) + moving_node + "Enter\n" + typed("1") + typed("1") +
             fixed_support + typed("-1"));
        EXPECT_FALSE(s.exists("MODEL.DAT"));
        s.expect_zeltra_chained();
    }
}

TEST(Zeltra1, TheLinkStructureIsRepeatedAndItsParallelLinksReported) {
    Task s("parallel");
    s.go(new_item + form({2, 2, 0, 0, 0, 0, 0, 0}) + moving_node + typed("1") + fixed_support +
         // Esc in a node field, then the entry repeated.
         typed("1") + "Esc\ndump abort\nEnter\n" + typed("1") + typed("2") + typed("2") + typed("1") +
         // Not meant to be parallel: entered again.
         "dump question\nRight Enter\ndump repair\nEnter\n" + typed("1") + typed("2") + typed("1") + typed("2") +
         "Enter\n" + typed("7") + typed("0") + typed("8") + typed("0") + coordinates_exit + "dump report\nEnter\nEnter\n"
         "wait-idle\nEsc\n");
    EXPECT_EQ(s.cells("abort", 21, 35, 36), "┌──────────────────────────────────┐");
    EXPECT_EQ(s.cells("abort", 22, 36, 34), "       Прервать ввод данных       ");
    EXPECT_EQ(s.cells("abort", 23, 36, 34), " Повторить последнюю оперцию ввода");
    EXPECT_EQ(s.cells("question", 4, 1, 20), " Параллельные связи:");
    EXPECT_EQ(s.cells("question", 5, 1, 9), "  1 - 2, ");
    EXPECT_EQ(s.cells("question", 6, 1, 9), "  2 - 1, ");
    EXPECT_EQ(s.cells("question", 7, 1, 43), " Они должны быть параллельными ?   Да  Heт ");
    EXPECT_EQ(s.cells("repair", 8, 9, 47), " Повторить ввод структуры  Исправлю редактором ");
    // After the coordinates, the report: both links are listed.
    EXPECT_EQ(s.cells("report", 2, 1, 40), " В результате внесенных изменений имеем:");
    EXPECT_EQ(s.cells("report", 3, 1, 20), " Параллельные связи:");
    EXPECT_EQ(s.cells("report", 4, 1, 16), " 1 - 2,  2 - 1, ");
    EXPECT_EQ(s.cells("report", 5, 1, 33), " Для продолжения нажмите клавишу.");
    EXPECT_EQ(s.file("MODEL.DAT"), "2 1  2 0  0 0  0 0 0  0\n 1  0  1\n 0  0  0\n 1 2 -1 1 2 -1\n 7 0\n 8 0\n 1\n"
                                   " 0 0 0 0 0 0\n");
}

TEST(Zeltra1, ANodeOutsideTheLinksIsNamedAndTheInputGoesOn) {
    Task s("node_outside");
    s.go(new_item + form({3, 1, 0, 0, 0, 0, 0, 0}) + fixed_support + moving_node + typed("1") + moving_node +
         typed("2") + typed("1") + typed("2") + "dump check\nEsc\n");
    EXPECT_EQ(s.cells("check", 3, 1, 41), " Узел 3 отсутствет в списке структуры !  ");
    EXPECT_EQ(s.cells("check", 4, 1, 29), "   Параметры линейных связей:");
    EXPECT_FALSE(s.exists("MODEL.DAT"));
}

TEST(Zeltra1, ALinkFromANodeToItselfIsReportedByItsHeadingOnly) {
    Task s("self_link", data / "self_link.dat");
    s.go(base_constants_item + "Down Down Down Down Down Down Down\n" + typed("1") +
         "Esc\nEnter\nwait-idle\ndump report\nEnter\nRight Right Right Enter\nDown Enter\nwait-idle\nEsc\n");
    EXPECT_EQ(s.cells("report", 2, 1, 40), " В результате внесенных изменений имеем:");
    EXPECT_EQ(s.cells("report", 3, 1, 33), " Для продолжения нажмите клавишу.");
    EXPECT_EQ(s.file("MODEL.DAT"), golden("self_link.dat"));  // not written
}

TEST(Zeltra1, TheBaseConstantsOfAModelResizeIt) {
    {
        SCOPED_TRACE("ten nodes to eight");
        Task s("ten_to_eight", data / "ten_nodes.dat");
        s.go(base_constants_item + "dump form\n" + typed("8") + typed("7") + "Esc\nEnter\nwait-idle\ndump picture\n" +
             "Right Right Right Enter\nEnter\nwait-idle\nEsc\n");
        EXPECT_EQ(s.cells("form", 9, 59, 6), "    10");
        EXPECT_EQ(s.file("MODEL.DAT"), "8 7  7 0  0 0  0 0 0  0\n 0  0  0\n 1  0  2\n 1  0  3\n 1  0  4\n 1  0  5\n"
                                       " 1  0  6\n 1  0  7\n 1  0  8\n 1 2 -1 2 3 -1 3 4 -1 4 5 -1 5 6 -1 6 7 -1 7 8 -1\n"
                                       " 1000 0.5\n 2000 0.5\n 3000 0.5\n 4000 0.5\n 5000 0.5\n 6000 0.5\n 7000 0.5\n"
                                       " 9\n 0 0 0 1 0 0 2 0 0 3 0 0 4 0 0 5 0 0 6 0 0 7 0 0\n");
        EXPECT_FALSE(s.exists("$$zlt$$.zlt"));
    }
    {
        SCOPED_TRACE("more loads than nodes");
        Task s("resize_loads", data / "ten_nodes.dat");
        s.go(base_constants_item + "Down Down Down Down Down\n" + typed("6") + typed("5") +
             "Esc\nEnter\nwait-idle\ndump again\nEsc\nwait-idle\nRight Right Right Enter\nDown Enter\nwait-idle\nEsc\n");
        EXPECT_EQ(s.cells("again", 6, 2, 36), "Узлов с нагрузкой больше чем узлов !");
        EXPECT_EQ(s.attributes("again", 6).substr(2 * 1, 2), "1C");
        EXPECT_EQ(s.file("MODEL.DAT"), golden("ten_nodes.dat"));  // not resized, not written
    }
    {
        SCOPED_TRACE("one more polynomial link");
        Task s("more_links", data / "ten_nodes.dat");
        s.go(base_constants_item + "Down\n" + typed("10") + "Esc\nEnter\nwait-idle\ndump report\nEnter\n" +
             "Right Right Right Enter\nEnter\nwait-idle\nEsc\n");
        // The new link joins no nodes: the check reports it (by its heading).
        EXPECT_EQ(s.cells("report", 2, 1, 40), " В результате внесенных изменений имеем:");
        const std::string file = s.file("MODEL.DAT");
        EXPECT_EQ(file.substr(0, 25), "10 9  10 0  0 0  0 0 0  0");
        EXPECT_NE(file.find(" 9 10 -1 0 0 -1\n"), std::string::npos);
        EXPECT_NE(file.find(" 9000 0.5\n 0 0\n 9\n"), std::string::npos);
    }
}

TEST(Zeltra1, TheEditorsOfTheSubMenuAreFollowedByTheStructureCheck) {
    Task s("structure_editor", data / "self_link.dat");
    // Link 2 (2 - 2) becomes 2 - 1, parallel to link 1, and the editor is told that is meant; then the
    // loads editor, left at once; then the parameters editor gives node 2 a mass of 5 kg.
    s.go("wait-idle\nEnter\nEnter\nLeft Enter\nwait-idle\nDown Enter \"2\" Enter \"1\" Enter\nwait-idle\nEsc\nEnter\n"
         "wait-idle\ndump report\nEnter\nwait-idle\ndump sub_menu\nRight Right Enter\nwait-idle\ndump loads\nEsc\n"
         "wait-idle\ndump again\nEnter\nwait-idle\ndump sub_menu_again\nLeft Enter\nwait-idle\nRight Enter\n" +
         typed("2") + typed("5") + "wait-idle\nEsc\nwait-idle\nEnter\nwait-idle\nEsc\nRight Right Right Enter\nEnter\n"
         "wait-idle\nEsc\n");
    // The links are still parallel after the loads editor: the report each time.
    for (const char* dump : {"report", "again"}) {
        EXPECT_EQ(s.cells(dump, 3, 1, 20), " Параллельные связи:") << dump;
        EXPECT_EQ(s.cells(dump, 4, 1, 16), " 1 - 2,  2 - 1, ") << dump;
    }
    for (const char* dump : {"sub_menu", "sub_menu_again"}) {
        pc::IndexedImage im;
        ASSERT_TRUE(pc::read_indexed_png((s.dir / "dumps" / (std::string(dump) + ".png")).string(), im)) << dump;
        EXPECT_TRUE(pcrun_test::find_graphics_text(im, "  Базовые  "_cp866, 14)) << dump;
    }
    pc::IndexedImage loads;
    ASSERT_TRUE(pc::read_indexed_png((s.dir / "dumps" / "loads.png").string(), loads));
    EXPECT_TRUE(pcrun_test::find_graphics_text(loads, " Параметры нагрузки "_cp866, 14));
    EXPECT_EQ(s.file("MODEL.DAT"), "2 1  2 0  0 0  0 0 0  0\n 0  0  0\n 1  0  5\n 1 2 -1 1 2 -1\n 1000 1\n 1000 1\n 1\n"
                                   " 0 0 0 1 0 0\n");
}

TEST(Zeltra1, TheTablesItemAsksToWriteOnlyAfterAChange) {
    {
        SCOPED_TRACE("no change");
        Task s("tables_unchanged", model_data / "no_loads.dat");
        s.go("wait-idle\nRight Enter\nwait-idle\ndump tables\nEsc\nwait-idle\ndump menu\nEsc\n");
        EXPECT_TRUE(s.shows("tables", "  Массы"));
        EXPECT_EQ(s.cells("menu", 25, 15, 14), "Редактирование");  // straight back to the main menu
    }
    {
        SCOPED_TRACE("a mass changed");
        Task s("tables_changed", model_data / "no_loads.dat");
        s.go("wait-idle\nRight Enter\nwait-idle\nEnter\n" + typed("4") + "Esc\nEsc\nwait-idle\ndump save\nEnter\nwait-idle\nEsc\n");
        EXPECT_TRUE(s.shows("save", " Новые данные в файл 'MODEL.DAT':"));
        EXPECT_NE(s.file("MODEL.DAT").find("\n 1  0  4\n"), std::string::npos);
    }
}

TEST(Zeltra1, ThePrintItemWritesTheReport) {
    Task s("print", model_data / "no_loads.dat");
    // The text-output dialog's name is ".TXT" at first: the name typed before it.
    s.go("wait-idle\nRight Right Enter\nwait-idle\ndump name\nHome \"REPORT\" Enter\nEnter\nwait-idle\ndump menu\nEsc\n");
    EXPECT_TRUE(s.shows("name", " Имя файла = .TXT "));
    std::string report;
    for (const char c : s.file("REPORT.TXT"))
        report += static_cast<unsigned char>(c) < 128 ? std::string(1, c) : cp866::to_utf8(std::string(1, c));
    EXPECT_EQ(report, golden("no_loads.report"));
    EXPECT_EQ(s.cells("menu", 25, 2, 11), "  Начало   ");
}

TEST(Zeltra1, AFailedWriteKeepsTheOldFile) {
    Task s("failed_write", model_data / "no_loads.dat");
    setenv("PC_WRITE_FAULT", "rename:ENOSPC", 1);
    s.go("wait-idle\nEnter\nRight Right Right Enter\nEnter\ndump message\nEnter\nwait-idle\ndump menu\nEsc\n");
    unsetenv("PC_WRITE_FAULT");
    EXPECT_TRUE(s.shows("message", " Файл MODEL.DAT не открылся "));
    EXPECT_EQ(s.file("MODEL.DAT"), pcrun_test::read_text(model_data / "no_loads.dat"));
    EXPECT_TRUE(s.shows("menu", "= Z E L T R A ="));
}

TEST(Zeltra1, HelpStartsTheBrowserAndComesBackOnTheHelpItem) {
    {
        Task s("help");
        // The help item, F1, and F1 on the help line and on the exit line of the base-constants form (Up
        // from the first line goes to the exit line, Up again to the help line).
        s.go("wait-idle\nRight Right Right Enter\nwait-idle\ndump back\nF1\nwait-idle\nLeft Left Left Left Enter\n"
             "wait-idle\nUp Up\ndump form_help\nF1\nwait-idle\ndump form_again\nDown\nF1\nwait-idle\nDown\n\"4\" Enter\n"
             "Esc\nRight Enter\nwait-idle\nEsc\n");
        const auto log = s.log();
        ASSERT_EQ(log.size(), 11u);
        for (const size_t start : {1u, 3u, 5u, 7u}) EXPECT_EQ(log[start].substr(log[start].find(" child ")), " child \"zeltras\" \"2\"");
        EXPECT_EQ(s.cells("form_help", 8, 35, 9), " <Enter> ");
        EXPECT_EQ(s.attributes("form_help", 17).substr(2 * 14, 2), "4E");
        EXPECT_EQ(s.page("form_again"), s.page("form_help"));  // the form drawn again as it was
        EXPECT_EQ(s.file("zeltras.args"), "2\n");
        EXPECT_EQ(s.attributes("back", 25).substr(2 * 58, 2), "4E");  // "  Помощь  "
        s.expect_zeltra_chained();
    }
    {
        // Without the browser nothing shows: the menu stays as it was.
        Task s("no_help", {}, false, false);
        s.go("wait-idle\ndump before\nF1\nwait-idle\ndump after\nEsc\n");
        EXPECT_EQ(s.page("after"), s.page("before"));
        s.expect_zeltra_chained();
    }
}

// The status file's code table gives the frames their glyphs: table 2 has its own sides.
TEST(Zeltra1, TheStatusFilesCodeTableDrawsTheFrames) {
    Task s("code_table");
    s.write("TASK.STA", "MODEL.DAT\nMODEL.INI\nMODEL.RES\n 0 2 1\n");
    s.go("wait-idle\ndump title\nEsc\n");
    EXPECT_EQ(s.page("title")[1].substr(17, 1), "\xC7");  // 199 for both sides
    EXPECT_EQ(s.page("title")[1].substr(61, 1), "\xC7");
    s.expect_zeltra_chained();
}

TEST(Zeltra1, WithoutAReadableStatusFileZeltraComesBack) {
    {
        SCOPED_TRACE("no argument");
        const fs::path err = fs::path(TEST_OUTPUT_DIR) / "zeltra1_usage.txt";
        const std::string program = zeltra1("usage");
        const pid_t pid = fork();
        if (pid == 0) {
            if (!freopen(err.c_str(), "w", stderr)) _exit(99);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(98);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
        EXPECT_EQ(pcrun_test::read_text(err), "usage: zeltra1 STATUS-FILE (the task's status file, such as DERFIL.STA)\n");
    }
    {
        SCOPED_TRACE("an empty argument");
        Task s("empty_argument");
        s.go("", "");
        EXPECT_EQ(s.log().size(), 3u);  // the run, the chain, the end: nothing else happened
        s.expect_zeltra_chained("");
    }
    {
        SCOPED_TRACE("an input-data name too long to hold");
        Task s("long_name");
        s.write("TASK.STA", std::string(100, 'N') + "\nMODEL.INI\nMODEL.RES\n 0 1 1\n");
        s.go("wait-idle\nEnter\nwait-idle\ndump message\nEnter\n");
        EXPECT_TRUE(s.shows("message", " Файл '' не найден "));
        s.expect_zeltra_chained();
    }
    {
        SCOPED_TRACE("a missing status file");
        Task s("missing_status");
        s.go("wait-idle\ndump message\nEnter\n", "NOPE.STA");
        EXPECT_TRUE(s.shows("message", " Не найден статус-файл NOPE.STA "));
        s.expect_zeltra_chained("NOPE.STA");
    }
}

TEST(Zeltra1, AnInputDataFileThatCannotBeReadEndsTheItems) {
    struct Case {
        const char* name;
        const char* item_keys;
        const char* model;  // none: missing
        const char* message;
    };
    const Case cases[] = {
        {"edit_missing", "Enter", nullptr, " Файл 'MODEL.DAT' не найден "},
        {"tables_missing", "Right Enter", nullptr, " Файл 'MODEL.DAT' не найден "},
        {"print_damaged", "Right Right Enter", "3 2  2 0  0 0  0 0 0  0\n 0  0  x\n", " Файл 'MODEL.DAT' испорчен "},
        {"edit_truncated", "Enter", "2 1  1 0  0 0  0 0 0  0\n 0  0  0\n 1  0  1\n 1 2\n", " Файл 'MODEL.DAT' испорчен "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Task s(c.name);
        if (c.model) s.write("MODEL.DAT", c.model);
        s.go(std::string("wait-idle\n") + c.item_keys + "\nwait-idle\ndump message\nEnter\n");
        EXPECT_TRUE(s.shows("message", c.message));
        if (c.model) {
            EXPECT_EQ(s.file("MODEL.DAT"), c.model);
        }
        s.expect_zeltra_chained();
    }
}

}  // namespace
