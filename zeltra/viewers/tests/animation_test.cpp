// zeltra6's animation in process: the pace of the motion mode on the machine's clock, and exaggerations
// that throw the nodes far off the screen or beyond the floats.
#include "zeltra/viewers/animation.h"

#include <filesystem>
#include <string>
#include <vector>

#include "dos/toolkit/graphics_start.h"
#include "dos/toolkit/tests/graph_fixture.h"
#include "platform/pc/timer.h"
#include "platform/screen/testing/graphics_text.h"
#include "zeltra/model/input_data_file.h"
#include "zeltra/viewers/tests/zeltra5_task.h"

namespace {

using namespace zeltra;
namespace fs = std::filesystem;

class AnimationRun : public GraphWidgetTest {
protected:
    void SetUp() override {
        GraphWidgetTest::SetUp();
        toolkit::init_graphics_ega43(false);
        ASSERT_EQ(read_program_model(std::string(TEST_DATA_DIR) + "/free_five.dat", ModelReader::zeltra6, model,
                                     [](const char*) {}),
                  READ_OK);
    }
    // n = 3, M = 1: four records; node i's displacement in record r is 0 where (3r + 2i) mod 5 is 2.
    void open_results() {
        const fs::path dir = fs::path(TEST_OUTPUT_DIR) / "zeltra6_animation";
        fs::create_directories(dir);
        const std::string path = (dir / "FOUR.RES").string();
        zeltra5_test::write_results(path, {3, 0.01, 1}, 5, 4, [](int block, int r, int i) {
            return block == 2 ? 0.0002 * ((r * 3 + i * 2) % 5 - 2) : 1.0;
        });
        ASSERT_EQ(results.open(path, 5), RESULTS_READ);
    }
    static pc::IndexedImage page_image(int page) {
        pc::IndexedImage im;
        im.width = 640;
        im.height = height();
        const uint8_t* p = pc::graphics_page(m().video, page);
        im.pixels.assign(p, p + 640 * im.height);
        return im;
    }

    ProgramModel model;
    ResultsFileReader results;
};

TEST_F(AnimationRun, EachFrameOfTheMotionStandsAtLeastOneTick) {
    open_results();
    Animation a(model, results);
    const uint32_t start = bios::tick_count();
    EXPECT_EQ(run_animation(a, AnimationMode::motion, {}), AnimationEnd::menu);
    EXPECT_GE(bios::tick_count() - start, 4u);
    EXPECT_EQ(results.records_read(), 4);
    // Four flips from drawing on page 0 with page 1 shown: the last frame, record 3, is shown on page 1.
    EXPECT_EQ(a.shown_page, 1);
    EXPECT_EQ(a.drawn_page, 0);
    EXPECT_TRUE(pcrun_test::graphics_text_is(page_image(1), 1, 0, "Точка 3, t = 0.03 c"_cp866, 15));
}

// K = 1e30 sends every displaced node far off the screen; with the direction factors 1e30 as well, its
// coordinates overflow the floats. Either way every frame is drawn (clean under the sanitizers) and in
// the last one only node 4, not displaced in record 3, stands on the screen.
TEST_F(AnimationRun, HugeExaggerationsLeaveTheDisplacedNodesOffTheScreen) {
    for (const MotionFactors f : {MotionFactors{1e30f, 1, 1, 1}, MotionFactors{1e30f, 1e30f, 1e30f, 1e30f}}) {
        open_results();
        Animation a(model, results);
        EXPECT_EQ(run_animation(a, AnimationMode::motion, f), AnimationEnd::menu) << f.kx;
        EXPECT_EQ(results.records_read(), 4) << f.kx;
        const pc::IndexedImage last = page_image(1);
        int outline = 0, elsewhere = 0;
        for (int y = 0; y < last.height; ++y)
            for (int x = 0; x < 640; ++x) {
                if (last.at(x, y) != 11) continue;
                const bool node_4 = x >= 499 - 7 && x <= 499 + 7 && y >= 155 - 6 && y <= 155 + 5;
                (node_4 ? outline : elsewhere) += 1;
            }
        EXPECT_GT(outline, 30) << f.kx;
        EXPECT_EQ(elsewhere, 0) << f.kx;
    }
}

}  // namespace
