/*
 * Plays key scripts into the tables editor and checks the screens it draws, the text it prints and
 * the model it leaves. Each test builds a run from its own name and a table_model, plays one
 * script, and only then looks at the screens that the script's dump commands saved under a name.
 * The script has to reach a state before it can dump it, so the order of its keys is part of the
 * test. The number in editor_out counts the changes made, and printing leaves it at 0.
 */
#include "zeltra/editor/tables_editor.h"

#include <gtest/gtest.h>

#include "platform/pc/cp866.h"
#include "zeltra/editor/tests/editor_fixtures.h"

namespace {

using namespace editors_test;

// The menu starts on its first item, then on the item chosen last.
const std::string print_item = "Down Down Down Enter\n";

// Rows are converted to UTF-8 before the search, so callers pass UTF-8 text. Each row is searched
// alone: text running over two rows is not found.
bool page_has(const EditorRun& s, const std::string& dump, const std::string& text) {
    for (const std::string& row : s.page(dump))
        if (cp866::to_utf8(row).find(text) != std::string::npos) return true;
    return false;
}

TEST(TablesEditor, ThePrintOfDegreeTwoToAFileHasThreeCoefficientsALine) {
    EditorRun s("tables_print_file", table_model(2));
    // With "1" the print item takes a typed file name; the printer test passes "0" and answers
    // with Left Enter.
    s.run("tables", "wait-idle\ndump menu\n" + print_item + "\"PARAMS.TXT\" Enter\nwait-idle\nEsc\n", "1");
    ASSERT_EQ(s.status, 0);
    EXPECT_EQ(s.cells("menu", 10, 30, 19), "┌─────────────────┐");
    EXPECT_EQ(s.cells("menu", 11, 31, 17), "  Массы          ");
    EXPECT_EQ(s.cells("menu", 18, 31, 17), "  Выход          ");
    EXPECT_EQ(text_utf8(s.file("PARAMS.TXT")),
              "\n     Параметры модели:\n\n     Массы [кг]:\n"
              "\n    1.  1.500\n    2.  Опора неподвижная\n    3.  2.000"
              "\n\n     Коэффициенты полиномов жесткости [Co] = [Н/м]:\n"
              "\n    1.    1.000e+03   2.000e+03   3.000e+03"
              "\n    2.    0.000e+00   0.000e+00   0.000e+00"
              "\n\n     Коэффициенты демпфирования [H*c/м]:\n"
              "\n    1.    5.000e-01"
              "\n    2.    0.000e+00"
              "\n");
    EXPECT_EQ(s.editor_out(), "0\n");
}

TEST(TablesEditor, ThePrintOfDegreeSevenToThePrinterBreaksTheLineAfterSix) {
    // Degree 7 gives eight coefficients, 0 to 7: six fill the first line and two go on the next.
    EditorRun s("tables_print_printer", table_model(7));
    s.run("tables", "wait-idle\n" + print_item + "Left Enter\nwait-idle\nEsc\n", "0");
    ASSERT_EQ(s.status, 0);
    const std::string printed = text_utf8(s.file("dumps/printer.out"));
    EXPECT_NE(printed.find("\n\n     Коэффициенты полиномов жесткости [Co] = [Н/м]:\n"
                           "\n    1.    1.000e+03   2.000e+03   3.000e+03   4.000e+03   5.000e+03   6.000e+03"
                           "\n          7.000e+03   8.000e+03"
                           "\n    2.    0.000e+00"),
              std::string::npos)
        << printed;
}

TEST(TablesEditor, ALoadTableItsValuesStepAndLength) {
    EditorRun s("tables_load_table", table_model());
    // Values are refused while the length is 0, so the length is set before the values are opened.
    // The menu keeps its last item: Down Down goes from values to length, and each Up steps back
    // one.
    s.run("tables", "wait-idle\nDown Down Down Down Enter \"1\" Enter\ndump no_length\nEnter\n"  // values
                    "Enter \"2\" Enter\ndump no_table\nEnter\n"
                    "Down Down Enter \"1\" Enter \"-5\" Enter\ndump minus\nEnter\n"  // length
                    "Enter \"1\" Enter \"6\" Enter\ndump above\nEnter\n"
                    "Enter \"1\" Enter\ndump length\n\"3\" Enter\n"
                    "Up Enter \"1\" Enter\ndump step\n\"0.5\" Enter\n"  // step
                    "Up Enter \"1\" Enter\ndump values\n\"9\" Enter Esc\n"  // values
                    "Enter \"7\" Enter\nEsc\n");  // a node outside the model: the menu again
    ASSERT_EQ(s.status, 0);
    EXPECT_TRUE(page_has(s, "no_length", "  Задайте длину таблицы  "));
    EXPECT_TRUE(page_has(s, "no_table", "  В указанном узле нет воздействия, заданного таблицей "));
    for (const char* dump : {"minus", "above"}) EXPECT_TRUE(page_has(s, dump, " Максимальная длина таблицы задана = 5 ")) << dump;
    EXPECT_EQ(s.cells("length", 17, 12, 13), "Номер узла = ");
    // An attribute takes two hex characters, so column 12 starts at offset 2 * 11.
    EXPECT_EQ(s.attributes("length", 17).substr(2 * 11, 2), "70");  // black on grey
    // Still 0: the refused -5 and 6 stored nothing.
    EXPECT_TRUE(page_has(s, "length", "Длина таблицы = 0  Новое значение = "));
    EXPECT_TRUE(page_has(s, "step", "Шаг таблицы = 0.1 c  Новое значение = "));
    EXPECT_TRUE(page_has(s, "values", " F, [H] "));
    EXPECT_TRUE(page_has(s, "values", "   0.      0.     "));  // rows from 0
    const EditorModel m = s.result();
    // The typed length is stored as the last index, so 3 means rows 0 to 3.
    EXPECT_EQ(m.table_last_index[1], 3);
    EXPECT_EQ(m.table_step[1], 0.5f);
    EXPECT_EQ(m.table(1)[0], 9);
    EXPECT_EQ(s.editor_out(), "3\n");  // the length, the step and one value
}

TEST(TablesEditor, TheCoefficientTablesMarkPiecewiseLinksAndNothingChangedGivesZero) {
    EditorRun s("tables_coefficients", table_model());
    s.run("tables", "wait-idle\nDown Enter\ndump stiffness\nEsc\nUp Enter\nEsc\nEsc\n");
    ASSERT_EQ(s.status, 0);
    EXPECT_TRUE(page_has(s, "stiffness", " Жесткость "));
    EXPECT_TRUE(page_has(s, "stiffness", "   2.   He полином"));
    EXPECT_EQ(s.editor_out(), "0\n");
    // Comparing whole models can catch a changed field that the count missed.
    EXPECT_EQ(s.result(), read_model((s.dir / "MODEL.DAT").string()));
}

}  // namespace
