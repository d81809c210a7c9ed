#include "zeltra/analysis/analysis_dialogs.h"
#include "zeltra/analysis/engine_refusal.h"

#include <gtest/gtest.h>

#include "dos/toolkit/number_fields.h"
#include "dos/toolkit/tests/toolkit_fixture.h"
#include "dos/toolkit/text_boxes.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"

namespace {

class AnalysisDialogs : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        graph::_setvideomode(graph::_TEXTC80);
    }
    void TearDown() override {
        toolkit::reset_hooks();
        ToolkitTest::TearDown();
    }
};

TEST_F(AnalysisDialogs, DoubleFieldsKeepTheFullPrecision) {
    keys({"0", ".", "1", "Enter"});
    const double tenth = zeltra::text_input_double(0);
    EXPECT_EQ(tenth, 0.1);
    EXPECT_NE(tenth, static_cast<double>(0.1f));

    keys({"1", "e", "-", "3", "0", "0", "Enter"});  // beyond the float range, inside the double one
    EXPECT_EQ(zeltra::text_input_double(0), 1e-300);

    keys({"Esc"});
    EXPECT_EQ(zeltra::text_input_double(0), toolkit::NO_VALUE_DOUBLE);
    keys({"0", "Enter", "2", "Enter"});
    EXPECT_EQ(zeltra::text_input_double(1), 2.0);  // a 0 is asked again with the repeat flag
}

TEST_F(AnalysisDialogs, DefaultFieldGivesTheDefaultOnEscAndAsksAZeroAgain) {
    keys({"Esc"});
    EXPECT_EQ(zeltra::text_input_double_default(-1), -1.0);
    keys({"0", "Enter", "0", ".", "0", "0", "1", "Enter"});
    EXPECT_EQ(zeltra::text_input_double_default(-1), 0.001);
    keys({"0", "Enter"});
    EXPECT_EQ(zeltra::text_input_double_default(0), 0.0);  // with default 0 a 0 is taken
}

TEST_F(AnalysisDialogs, TheToolkitWaitsTakeTheTextFormOnceInstalled) {
    toolkit::use_mouse = 1;
    pc::mouse_moved(m(), 300, 100);
    keys({"x"});
    EXPECT_EQ(toolkit::wait_key_or_click(1), 'x');
    EXPECT_EQ(m().mouse.x, 1);  // the graphics form puts the pointer at pixel (1, 1)

    zeltra::install_analysis_dialogs();
    pc::mouse_moved(m(), 300, 100);
    keys({"F2"});
    EXPECT_EQ(toolkit::wait_key_or_click(1), 60);
    EXPECT_EQ(m().mouse.x, 0);  // the text form puts it on cell (1, 1)
    EXPECT_EQ(m().mouse.y, 0);

    // The toolkit's message box comes to this form and waits with it; the screen is restored after.
    const auto before = m().video.text;
    keys({"Enter"});
    toolkit::message_box(" Файл 'X' не найден "_cp866, 0, 0, 0, 14, 4, 7);
    EXPECT_TRUE(before == m().video.text);
    EXPECT_EQ(toolkit::hooks.message_box, &zeltra::message_box);
}

// The box is drawn over the screen in yellow on red, its prompt on the bottom frame line in grey on red;
// it waits for one key, which it takes.
TEST_F(AnalysisDialogs, FailureBoxShowsItsLinesAndPromptAndTakesAKey) {
    keys({"Enter"});
    zeltra::failure_box({"  Решение развалилось !"_cp866, "  И проверьте исходные данные."_cp866}, {47, 13, 18, 27, 21});
    EXPECT_EQ(char_at(18, 13), 201);  // the frame's corner
    EXPECT_EQ(row_text(19, 14, 23), "  Решение развалилось !"_cp866);
    EXPECT_EQ(row_text(20, 14, 30), "  И проверьте исходные данные."_cp866);
    EXPECT_EQ(attr_at(19, 14), 0x4E);
    EXPECT_EQ(row_text(21, 27, 17), " Нажмите клавишу "_cp866);
    EXPECT_EQ(attr_at(21, 27), 0x47);
    EXPECT_FALSE(bios::key_waiting());
}

TEST_F(AnalysisDialogs, AModelTheEngineCannotTakeIsRefusedWithTheReason) {
    zeltra::ProgramModel model;
    zeltra::ModelDimensions d;
    d.node_count = 3;
    ASSERT_TRUE(zeltra::create_model_storage(model, d));
    for (int i = 1; i <= 3; ++i) model.nodes[static_cast<size_t>(i)].node_code = i == 1 ? 0 : 1;
    model.mass[2] = 1.0;
    model.mass[3] = 2.0;
    const auto before = m().video.text;
    EXPECT_TRUE(zeltra::engine_model_accepted(model, {43, 17, 18}));
    EXPECT_TRUE(before == m().video.text);  // nothing shown

    model.mass[2] = model.mass[3] = 0.0;
    keys({"Esc"});
    EXPECT_FALSE(zeltra::engine_model_accepted(model, {43, 17, 18}));
    EXPECT_EQ(row_text(19, 18, 17), " Hулевыx масс 2 !"_cp866);
    EXPECT_EQ(row_text(20, 18, 27), " Проверьте исходные данные."_cp866);
    EXPECT_EQ(row_text(21, 18, 20), " Нажмите клавишу ..."_cp866);  // no prompt of the place's own

    model.mass[3] = 2.0;
    keys({"Esc"});
    EXPECT_FALSE(zeltra::engine_model_accepted(model, {47, 13, 18, 27, 21}));
    EXPECT_EQ(row_text(19, 14, 17), " Нулевая масса ! "_cp866);
    EXPECT_EQ(row_text(21, 27, 17), " Нажмите клавишу "_cp866);
}

}  // namespace
