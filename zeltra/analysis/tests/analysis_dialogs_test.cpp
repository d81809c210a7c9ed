#include "zeltra/analysis/analysis_dialogs.h"

#include <gtest/gtest.h>

#include "dos/toolkit/number_fields.h"
#include "dos/toolkit/tests/toolkit_fixture.h"
#include "dos/toolkit/text_boxes.h"
#include "platform/pc/cp866.h"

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

}  // namespace
