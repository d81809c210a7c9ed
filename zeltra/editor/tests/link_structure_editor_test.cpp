/*
 * Drives the editor of link end nodes through scripted keys and checks both what it draws and what
 * it stores. Each run writes a model to a file, plays the script against the probe, then examines
 * the screens dumped on the way and, where links were edited, the model read back. Leaving the
 * list with Esc starts a check of the structure for nodes in no link and for parallel links. The
 * answers to its questions decide whether the editor ends, warns first or returns to the list.
 */
#include "zeltra/editor/link_structure_editor.h"

#include <gtest/gtest.h>

#include "platform/pc/cp866.h"
#include "platform/screen/testing/graphics_text.h"
#include "zeltra/editor/tests/editor_fixtures.h"

namespace {

using namespace editors_test;
using pcrun_test::find_graphics_text;
using pcrun_test::text_cells_are;

TEST(LinkStructureEditor, APairIsStoredInOrderAndEqualOrUnknownNodesAreIgnored) {
    EditorRun s("structure_pairs", ring_model());
    // Link 1 becomes 5 and 2; link 2 is given 3 and 3, then 9 and 1, then -1 and 2 (no such nodes), then
    // 4 and Esc; link 5 becomes 3 - 5.
    s.run("structure", "wait-idle\ndump list\nEnter\ndump panel\n\"5\" Enter \"2\" Enter\nwait-idle\ndump stored\n"
                       "Down Enter \"3\" Enter \"3\" Enter\ndump equal\nEnter\n"
                       "Enter \"9\" Enter \"1\" Enter\ndump large\nEnter\n"
                       "Enter \"-1\" Enter \"2\" Enter\ndump below\nEnter\n"
                       "Enter \"4\" Esc\nwait-idle\nDown Down Down Enter \"3\" Enter \"5\" Enter\nwait-idle\n"
                       // Node 1 is now in no link: the fault is reported and not corrected.
                       "Esc\ndump check\nRight Enter\ndump warning\nEnter\n");
    ASSERT_EQ(s.status, 0);
    const auto list = s.png("list");
    EXPECT_TRUE(text_cells_are(list, 1, 3, "СТРУКТУРА  СВЯЗЕЙ     Для окончания нажмите <Esc>"_cp866, 14));
    // The heading takes row 1, so link j stands on row j + 1 until the list scrolls. Colour 13
    // marks the current link, 14 the others.
    EXPECT_TRUE(text_cells_are(list, 2, 1, "Связь 1  между узлами: 1 - 2 "_cp866, 13));  // the current link
    EXPECT_TRUE(text_cells_are(list, 6, 1, "Связь 5  между узлами: 1 - 5 "_cp866, 14));
    EXPECT_TRUE(find_graphics_text(s.png("panel"), "Теперь связь 1 будет между узлами:"_cp866, 14));
    // Typed as 5, then 2: the smaller number is put first.
    EXPECT_TRUE(text_cells_are(s.png("stored"), 2, 1, "Связь 1  между узлами: 2 - 5 "_cp866, 13));
    EXPECT_TRUE(find_graphics_text(s.png("equal"), "Одинаковые номера узлов! Игнорирую."_cp866, 14));
    // A number below 1 gets the same text as one above the node count, though -1 is not larger
    // than 5.
    for (const char* dump : {"large", "below"})
        EXPECT_TRUE(find_graphics_text(s.png(dump), "Номер больше числа узлов! Игнорирую."_cp866, 14)) << dump;
    const auto check = s.png("check");
    // The links are now 2-5, 2-3, 3-4, 4-5 and 3-5, which leaves node 1 without any.
    EXPECT_TRUE(text_cells_are(check, 10, 1, " Узел 1  отсутствет в списке структуры !"_cp866, 12));
    EXPECT_TRUE(text_cells_are(check, 11, 1, " Будете исправлять ? "_cp866, 14));
    const auto warning = s.png("warning");
    EXPECT_TRUE(text_cells_are(warning, 12, 1, " Не забудьте исправить, иначе будут сбои в работе !"_cp866, 12));
    EXPECT_TRUE(find_graphics_text(warning, "  Нажмите клавишу."_cp866, 14, 14));

    const EditorModel m = s.result();
    EXPECT_EQ(m.links[1], (Link{2, 5, -1}));
    // Still the nodes it started with: neither the three refused pairs nor the 4 typed before Esc
    // left a trace.
    EXPECT_EQ(m.links[2], (Link{2, 3, -1}));
    EXPECT_EQ(m.links[5], (Link{3, 5, -1}));
}

TEST(LinkStructureEditor, ParallelLinksAnsweredNoTwiceGiveTheWarning) {
    EditorRun s("structure_parallel", ring_model());
    // Link 5 becomes 2 - 1, parallel to link 1; scrolling down to it and back.
    s.run("structure", "wait-idle\nDown Down Down Down Down Down\ndump bottom\nEnter \"2\" Enter \"1\" Enter\nwait-idle\n"
                       "Esc\ndump question\nRight Enter\ndump correct\nRight Enter\ndump warning\nEnter\n");
    ASSERT_EQ(s.status, 0);
    // Four Downs reach link 5 and the other two change nothing, so the last link stays current.
    EXPECT_TRUE(text_cells_are(s.png("bottom"), 6, 1, "Связь 5  между узлами: 1 - 5 "_cp866, 13));
    const auto question = s.png("question");
    EXPECT_TRUE(text_cells_are(question, 10, 1, "   Параллельные связи:"_cp866, 13));
    // These are link numbers, not nodes: links 1 and 5 both join nodes 1 and 2, and the pair is
    // listed once from each side.
    EXPECT_TRUE(text_cells_are(question, 11, 1, " 1 - 5,  5 - 1, "_cp866, 13));
    EXPECT_TRUE(text_cells_are(question, 12, 1, " Эти связи и должны быть параллельными ? "_cp866, 14));
    EXPECT_TRUE(find_graphics_text(question, "  Да  "_cp866, 15));  // the bar after the question
    EXPECT_TRUE(text_cells_are(s.png("correct"), 13, 1, " Будете исправлять ? "_cp866, 14));
    // Each answer of No puts the next text one row lower: the first question on 12, the second on
    // 13, the warning here on 14.
    EXPECT_TRUE(text_cells_are(s.png("warning"), 14, 1, " Не забудьте исправить, иначе будут сбои в работе !"_cp866, 12));
    // The warning undoes nothing; the parallel link is saved as typed, with its nodes in order.
    EXPECT_EQ(s.result().links[5], (Link{1, 2, -1}));
}

TEST(LinkStructureEditor, ParallelLinksMeantSoEndTheEditorAndACorrectionGoesBackToTheList) {
    EditorRun s("structure_correct", ring_model());
    // Link 5 becomes 1 - 2; not meant: corrected back to 1 - 5, after which the structure is sound.
    s.run("structure", "wait-idle\nDown Down Down Down Enter \"1\" Enter \"2\" Enter\nwait-idle\n"
                       "Esc\nRight Enter\nEnter\ndump again\nDown Down Down Down Enter \"5\" Enter \"1\" Enter\nwait-idle\nEsc\n");
    ASSERT_EQ(s.status, 0);
    EXPECT_TRUE(text_cells_are(s.png("again"), 1, 3, "СТРУКТУРА  СВЯЗЕЙ "_cp866, 14));
    // The second visit typed 5, then 1. With no parallel pair left, the last Esc needs no answer
    // after it.
    EXPECT_EQ(s.result().links[5], (Link{1, 5, -1}));

    // Here Enter alone accepts the first answer, Yes, so the parallel links are kept and no second
    // question follows.
    EditorRun meant("structure_meant", ring_model());
    meant.run("structure", "wait-idle\nDown Down Down Down Enter \"1\" Enter \"2\" Enter\nwait-idle\nEsc\nEnter\n");
    ASSERT_EQ(meant.status, 0);
    EXPECT_EQ(meant.result().links[5], (Link{1, 2, -1}));
}

TEST(LinkStructureEditor, SevenLinksAreShownAndTheListScrollsByOne) {
    EditorModel chain;
    ASSERT_TRUE(create_model_storage(chain, make_dimensions(10, 10, 9, 0, 0, 0, 0, 0, 0)));
    // A chain 1-2, 2-3 up to 9-10 uses each node and has no parallel links, so the final Esc meets
    // no question.
    for (int j = 1; j <= 9; ++j) chain.links[static_cast<size_t>(j)] = {static_cast<int16_t>(j), static_cast<int16_t>(j + 1), -1};
    for (int i = 1; i <= 10; ++i) chain.nodes[static_cast<size_t>(i)] = {1, LOAD_NONE};
    chain.picture_scale = 1;
    EditorRun s("structure_scroll", chain);
    s.run("structure", "wait-idle\ndump top\nDown Down Down Down Down Down Down\ndump down\nUp Up Up Up Up Up Up Up\n"
                       "dump up\nEsc\n");
    ASSERT_EQ(s.status, 0);
    const auto top = s.png("top");
    EXPECT_TRUE(text_cells_are(top, 8, 1, "Связь 7  между узлами: 7 - 8 "_cp866, 14));
    // The list shows seven links, on rows 2 to 8, so link 8 is out of view at first.
    EXPECT_FALSE(text_cells_are(top, 9, 1, "Связь 8"_cp866, 14));
    // Seven Downs from link 1 make link 8 current, one more than fits, so the list moves by a
    // single link and the current one sits on the bottom row.
    const auto down = s.png("down");  // link 8 current: the list from link 2
    EXPECT_TRUE(text_cells_are(down, 2, 1, "Связь 2  между узлами: 2 - 3 "_cp866, 14));
    EXPECT_TRUE(text_cells_are(down, 8, 1, "Связь 8  между узлами: 8 - 9 "_cp866, 13));
    // Seven Ups lead from link 8 back to link 1; the script sends eight.
    const auto up = s.png("up");  // past the first link nothing moves
    EXPECT_TRUE(text_cells_are(up, 2, 1, "Связь 1  между узлами: 1 - 2 "_cp866, 13));
    EXPECT_TRUE(text_cells_are(up, 8, 1, "Связь 7  между узлами: 7 - 8 "_cp866, 14));
}

}  // namespace
