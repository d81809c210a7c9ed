/*
 * Drives the load editor with key scripts and checks both what it shows and what it leaves in the
 * model. Each test runs a script over a fixture model; its dump steps name screens, which png()
 * gives back, and result() gives the final model. The bar's place carries over from step to step,
 * so the key strings fit only in the order used here.
 */
#include "zeltra/editor/load_editor.h"

#include <gtest/gtest.h>

#include "platform/pc/cp866.h"
#include "platform/screen/testing/graphics_text.h"
#include "zeltra/editor/tests/editor_fixtures.h"

namespace {

using namespace editors_test;
using pcrun_test::find_graphics_text;
using pcrun_test::text_cells_are;

// The bar starts on its first item, then on the item chosen last.
const std::string node_item = "Enter\n";
// Right counts from the node type item, so this fits only while the bar still stands on its first
// item.
const std::string parameters_item = "Right Enter\n";
// The bar already stands on the parameters item here, so no Right is needed.
const std::string again = "Enter\n";

TEST(LoadEditor, NodeTypesChangeTheMovingCountAndEscAtTheNumberKeepsTheLoad) {
    EditorRun s("loads_types", ring_model());
    // The types run moving node, fixed support, moving support and wrap round, and the choice
    // starts on the node's present type. So one Right makes node 2 fixed, two make node 3 a moving
    // support, and one takes node 4 from moving support round to moving node. Node 9 is beyond the
    // five nodes and is refused.
    s.run("loads", "wait-idle\ndump bar\n" + node_item + "\"9\" Enter\ndump nine\nEnter\n" +
                       // Node 2, a moving node with vibration 1, becomes a fixed support.
                       node_item + "\"2\" Enter\ndump types\nRight Enter\nwait-idle\n" +
                       // Node 3, a moving node with pulses 3, becomes a moving support; Esc at the number.
                       node_item + "\"3\" Enter Right Right Enter\ndump kinds\nEnter\ndump number\nEsc\nwait-idle\n" +
                       // Node 4, a moving support, becomes a moving node; its table number 3 is above the count.
                       node_item + "\"4\" Enter Right Enter Enter \"3\" Enter\ndump count\nEnter\nEsc\n");
    // A failed run ends the test, as the dumps and the model read below may not exist.
    // model_editors_probe returns 2 for bad arguments, 3 for unread input and 4 for a failed
    // write.
    ASSERT_EQ(s.status, 0);
    const auto bar = s.png("bar");
    EXPECT_TRUE(pcrun_test::graphics_text_is(bar, 4, 339, "Редактируем:"_cp866, 14));
    EXPECT_TRUE(find_graphics_text(bar, "Тип узла и воздействия"_cp866, 0));
    EXPECT_TRUE(find_graphics_text(s.png("nine"), "Узлов в системе: 5"_cp866, 14));
    const auto types = s.png("types");
    EXPECT_TRUE(text_cells_are(types, 2, 1, "Узел 2, был:  Подвижный узел    ,  Вибрация   "_cp866, 14));
    EXPECT_TRUE(text_cells_are(types, 3, 1, "Теперь: "_cp866, 14));
    EXPECT_TRUE(find_graphics_text(types, " Подвижный узел    "_cp866, 15));  // selected: the present type
    EXPECT_TRUE(find_graphics_text(s.png("kinds"), " Sin импульсы "_cp866, 15));
    EXPECT_TRUE(text_cells_are(s.png("number"), 5, 1, "Номер воздействия = "_cp866, 14));
    EXPECT_TRUE(find_graphics_text(s.png("count"), "Количество воздействий данного типа = 2"_cp866, 14));

    const EditorModel m = s.result();
    // The sign of a record's first number carries the type: 0 is a fixed support, below 0 a moving
    // support, above 0 a moving node. A fixed support has no load, so node 2's vibration goes too.
    EXPECT_EQ(m.nodes[2], (NodeRecord{0, LOAD_NONE}));
    EXPECT_EQ(m.nodes[3], (NodeRecord{-3, LOAD_SINE_PULSES}));  // the new type, its load kept
    // Table number 3 is refused, and Esc then keeps the old one: -2 becomes 2 under the new type.
    EXPECT_EQ(m.nodes[4], (NodeRecord{2, LOAD_TABLE}));
    EXPECT_EQ(m.dimensions.moving_node_count, 2);  // 3, less nodes 2 and 3, and node 4 more
}

TEST(LoadEditor, ALoadNumberOfAnotherNodeIsConfirmedOnlyForTheSameKindAndType) {
    EditorRun s("loads_same", ring_model());
    // Node 5 gets a vibration: the change of kind confirmed; number 3 is node 3's pulses, number 1 node
    // 2's vibration.
    s.run("loads", "wait-idle\n" + node_item + "\"5\" Enter Enter Right Enter\ndump question\nEnter\n"
                   "\"3\" Enter\ndump other\n\"1\" Enter\ndump same\nEnter\nEsc\n");
    ASSERT_EQ(s.status, 0);
    const auto question = s.png("question");
    EXPECT_TRUE(find_graphics_text(question, " Вы изменяете тип нагрузки.  В разделе  'Базовые'"_cp866, 14));
    EXPECT_TRUE(find_graphics_text(question, " требуемого типа ?"_cp866, 14));
    const auto other = s.png("other");
    EXPECT_TRUE(text_cells_are(other, 6, 1, " Этот номер был задан для нагрузки в узле 3"_cp866, 14));
    EXPECT_TRUE(text_cells_are(other, 7, 1, "Но там другой тип воздействия !"_cp866, 14));
    EXPECT_TRUE(text_cells_are(other, 5, 1, "Номер воздействия = "_cp866, 14));  // asked again
    const auto same = s.png("same");
    EXPECT_TRUE(text_cells_are(same, 6, 1, " Этот номер был задан для нагрузки в узле 2"_cp866, 14));
    EXPECT_TRUE(text_cells_are(same, 7, 1, " В данном узле такая же нагрузка ? "_cp866, 14));
    EXPECT_TRUE(text_cells_are(same, 7, 36, "  Да  "_cp866, 15));
    // The number is shared, not copied to a new load: nodes 2 and 5 now both name vibration 1.
    EXPECT_EQ(s.result().nodes[5], (NodeRecord{1, LOAD_VIBRATION}));

    // The change of kind not confirmed, and a moving support offered no "no load".
    EditorRun no("loads_not_confirmed", ring_model());
    // Right before Enter moves the answer from yes to no, so node 5 keeps its old record.
    no.run("loads", "wait-idle\n" + node_item + "\"5\" Enter Enter Right Enter Right Enter\nwait-idle\n" + node_item +
                        "\"4\" Enter Enter Right\ndump support\nEsc\nEsc\n");
    ASSERT_EQ(no.status, 0);
    const auto support = no.png("support");
    EXPECT_TRUE(find_graphics_text(support, " Вибрация "_cp866, 15));  // Right from the table wraps to it
    EXPECT_TRUE(find_graphics_text(support, " Sin импульсы "_cp866, 0));
    EXPECT_FALSE(find_graphics_text(support, " Нет нагрузки "_cp866, 0));
    EXPECT_EQ(no.result().nodes[5], (NodeRecord{1, LOAD_NONE}));
    EXPECT_EQ(no.result().nodes[4], (NodeRecord{-2, LOAD_TABLE}));
}

TEST(LoadEditor, AKindThatTheModelHasNoPlaceForShowsThePanelAndChangesNothing) {
    EditorRun s("loads_no_place", table_model());
    s.run("loads", "wait-idle\n" + node_item + "\"1\" Enter Enter Left Left Left Enter\ndump panel\nEnter\nEsc\n");
    ASSERT_EQ(s.status, 0);
    const auto panel = s.png("panel");
    EXPECT_TRUE(find_graphics_text(panel, " Узлов с таким типом нагрузки нет."_cp866, 14));
    EXPECT_TRUE(find_graphics_text(panel, " дел 'Базовые'.   Нажмите клавишу."_cp866, 14));
    // Whole models are compared, so a changed node record or count would show as well as a changed
    // load.
    EXPECT_EQ(s.result(), read_model((s.dir / "MODEL.DAT").string()));
}

TEST(LoadEditor, VibrationAndPulseParametersInTheirTables) {
    EditorRun s("loads_standard", ring_model());
    // The refused 1e39 leaves its entry open, so the pulses need one Esc more than the vibration
    // to get back to the bar.
    s.run("loads", "wait-idle\n" + parameters_item + "\"2\" Enter\ndump vibration\n\"20\" Enter \"7\" Enter \"1.5\" Enter Esc\n"
                   "wait-idle\n" + again + "\"3\" Enter\ndump pulses\n\"4\" Enter \"1e39\" Enter Esc Esc\n"
                   "wait-idle\nEsc\n");
    ASSERT_EQ(s.status, 0);
    const auto vibration = s.png("vibration");
    EXPECT_TRUE(text_cells_are(vibration, 1, 1, "Узел 2. Вибрация."_cp866, 14));
    EXPECT_TRUE(text_cells_are(vibration, 2, 1, " Параметры нагрузок:  "_cp866, 12));
    EXPECT_TRUE(text_cells_are(vibration, 3, 44, "Амплитуда [H] "_cp866, 10));
    EXPECT_TRUE(text_cells_are(vibration, 4, 44, "Частота  [гц] "_cp866, 10));
    EXPECT_TRUE(text_cells_are(vibration, 5, 44, "Фаза          "_cp866, 10));
    const auto pulses = s.png("pulses");
    EXPECT_TRUE(text_cells_are(pulses, 1, 1, "Узел 3. Последовательность импульсов."_cp866, 14));
    EXPECT_TRUE(text_cells_are(pulses, 4, 27, "Амплитуда 1-го всплеска, H   "_cp866, 10));
    EXPECT_TRUE(text_cells_are(pulses, 13, 27, "Длительность 2-го убывания, c  "_cp866, 10));

    const EditorModel m = s.result();
    const auto v = m.standard_load(1);
    // The three typed values land in slots 1 to 3 of a vibration, while the pulses below start at
    // slot 0.
    EXPECT_EQ(std::vector<float>(v.begin(), v.begin() + 4), (std::vector<float>{0, 20, 7, 1.5f}));
    const auto p = m.standard_load(3);
    EXPECT_EQ(p[0], 4);
    EXPECT_EQ(p[1], 1);  // 1e39 is beyond the floats: not taken
}

TEST(LoadEditor, ALoadTableOfAMovingSupportAndTheRefusedNodes) {
    EditorRun s("loads_table", ring_model());
    // Nodes 1 and 5 have no load to edit and get only a message. Length 9 is above the limit of 5
    // and also ends in a message, after which node 4 has to be chosen again.
    s.run("loads", "wait-idle\n" + parameters_item + "\"1\" Enter\ndump fixed\nEnter\n" + again +
                       "\"5\" Enter\ndump unloaded\nEnter\n" + again + "\"4\" Enter \"9\" Enter\ndump long\nEnter\n" +
                       again + "\"4\" Enter\ndump table\n\"4\" Enter \"0.02\" Enter\ndump values\n\"8\" Enter Esc\n"
                       "wait-idle\nEsc\n");
    ASSERT_EQ(s.status, 0);
    EXPECT_TRUE(find_graphics_text(s.png("fixed"), "Это неподвижная опора"_cp866, 14));
    EXPECT_TRUE(find_graphics_text(s.png("unloaded"), "В этом узле нет внешнего воздействия. Измените 'Тип узла'"_cp866, 14));
    EXPECT_TRUE(find_graphics_text(s.png("long"), " Максимальная длина таблицы задана = 5 "_cp866, 14));
    const auto table = s.png("table");
    EXPECT_TRUE(text_cells_are(table, 1, 1, "Узел 4. Воздействие задается таблицей значений. "_cp866, 14));
    EXPECT_TRUE(text_cells_are(table, 2, 1, "Длина таблицы (0,1,2,...n): n = 3;  Новое значение = "_cp866, 14));
    const auto values = s.png("values");
    EXPECT_TRUE(text_cells_are(values, 3, 1, "Шаг [c],  dt = 0.01;  Новое значение = "_cp866, 14));
    EXPECT_TRUE(find_graphics_text(values, " X, м "_cp866, 10, 14));

    const EditorModel m = s.result();
    // Table 2 is node 4's, whose record is -2. The length is the last index, not a count: 4 means
    // five values, 0 to 4.
    EXPECT_EQ(m.table_last_index[2], 4);
    EXPECT_EQ(m.table_step[2], 0.02f);
    const auto t = m.table(2);
    // Going from n = 3 to 4 keeps the old values and brings in slot 4 as 0; the typed 8 replaces
    // only the first. Six slots cover the indices 0 to 5 that the limit allows.
    EXPECT_EQ(std::vector<float>(t.begin(), t.end()), (std::vector<float>{8, 2, 3, 4, 0, 0}));
}

}  // namespace
