// zeltra5's requests on the in-process machine: a model of tests/data and a results file the test
// writes, the keys typed ahead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "dos/toolkit/graphics_start.h"
#include "dos/toolkit/tests/graph_fixture.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/screen/testing/graphics_text.h"
#include "zeltra/viewers/deformation_sign.h"
#include "zeltra/viewers/result_requests.h"
#include "zeltra/viewers/tests/zeltra5_task.h"

namespace {

using namespace zeltra;
namespace fs = std::filesystem;
using pcrun_test::find_graphics_text;

class Requests : public GraphWidgetTest {
protected:
    void SetUp() override {
        GraphWidgetTest::SetUp();
        toolkit::init_graphics_ega43(false);
        const fs::path dir = fs::path(TEST_OUTPUT_DIR) / "zeltra5_requests";
        fs::create_directories(dir);
        results_path = dir / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".RES");
        model = zeltra5_test::model_of();
        zeltra5_test::write_results(results_path, {10, 0.01, 1}, 5, 11);
        ASSERT_EQ(results.open(results_path.string(), 5), RESULTS_READ);
        viewer = std::make_unique<ResultViewer>(model, results);
    }
    void TearDown() override {
        data_set_allocator = std::malloc;
        GraphWidgetTest::TearDown();
    }

    fs::path results_path;
    ProgramModel model;
    ResultsFileReader results;
    std::unique_ptr<ResultViewer> viewer;
};

TEST_F(Requests, WithoutMemoryForTheDataSetTheRequestIsGivenUp) {
    data_set_allocator = [](std::size_t) -> void* { return nullptr; };
    type("1\r3\r");
    bool box_shown = false, prompt_shown = false;
    when_waiting([&] {
        const auto& box = dump("_box");
        box_shown = find_graphics_text(box, " Нехватает оперативной памяти "_cp866, 14, 14).has_value();
        prompt_shown = find_graphics_text(box, "Нажмите клавишу"_cp866, 7).has_value();  // the graphics message's
        press_now("Enter");
    });
    EXPECT_EQ(node_quantity_request(*viewer), RequestEnd::done);
    join_runner();
    EXPECT_TRUE(box_shown);
    EXPECT_TRUE(prompt_shown);
    EXPECT_EQ(viewer->data.window, 0);  // nothing is kept for the table
}

// A model changed after its run: node 3's load became pulses with fronts of no length, which its law
// cannot compute. The strip says so and the quantity menu comes back.
TEST_F(Requests, ALoadLawThatCannotBeComputedIsNamedOnTheStrip) {
    model.nodes[3].load_kind = LOAD_SINE_PULSES;
    const auto pulse = model.standard_load(2);
    pulse[SL_CYCLES] = 1;
    pulse[SL_FIRST_RISE] = 0;  // entered at t = 0
    pulse[SL_FIRST_HOLD] = 0.1;
    type("3\r");
    EXPECT_EQ(load_request(*viewer), RequestEnd::again);
    EXPECT_TRUE(find_graphics_text(dump(), " Нулевой шаг или фронт нагрузки узла 3 !"_cp866, 12));
    EXPECT_EQ(viewer->data.window, 0);
}

// A function key at the tension-axis question shows it again on "  Y  ", so that Enter there means Y.
// A link along y, its first end moved 0.1 towards the second: compressed seen along y, not along z.
TEST_F(Requests, AFunctionKeyAtTheTensionQuestionShowsItAgainOnY) {
    for (int axis = 0; axis < 3; ++axis) {
        model.coordinate(2, axis) = 0;
        model.coordinate(3, axis) = axis == 1 ? 1.0f : 0.0f;
    }
    const float u_a[] = {0.1f}, u_b[] = {0.0f};
    float deformation[] = {0.1f};
    press_now("F1");
    press_now("Enter");
    int16_t tension_axis = -1;
    deformation_sign(0, model, 3, 2, u_b, u_a, deformation, tension_axis);
    EXPECT_EQ(tension_axis, 1);
    EXPECT_FLOAT_EQ(deformation[0], -0.1f);
}

}  // namespace
