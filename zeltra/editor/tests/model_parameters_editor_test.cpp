#include "zeltra/editor/model_parameters_editor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

#include "dos/toolkit/bios_font.h"
#include "dos/toolkit/graphics_start.h"
#include "dos/toolkit/tests/graph_fixture.h"
#include "platform/pc/cp866.h"
#include "platform/pc/poll.h"
#include "platform/screen/testing/graphics_text.h"
#include "zeltra/editor/tests/editor_fixtures.h"

namespace {

using namespace editors_test;
using pcrun_test::graphics_text_is;

// The panels of the parameters editor, run in the test's process: keys typed ahead, and the screen
// looked at a few ticks into the run, while a message stands in its panel.
class ParameterPanels : public GraphWidgetTest {
protected:
    void SetUp() override {
        GraphWidgetTest::SetUp();
        toolkit::init_graphics_ega43(false);
    }
    void TearDown() override {
        toolkit::restore_bios_font();
        GraphWidgetTest::TearDown();
    }
    void type_keys(const std::vector<std::string_view>& names) {
        for (std::string_view n : names) {
            if (n.size() > 1 && n.front() == '"')
                type(n.substr(1, n.size() - 2));
            else
                keys({n});
        }
    }
    // Runs the routine; the screen as it stands 5 ticks after the start, and then the keys `after`.
    pc::IndexedImage screen_during(const std::function<void()>& routine, const std::vector<std::string_view>& after = {}) {
        {
            pc::MachineLock lock(m());
            m().timer.gate = pc::RunGate{};
            m().timer.gate.active = 1;
            m().timer.next_event_ns = m().timer.virtual_ns + 5 * pc::ns_per_tick;
        }
        std::atomic<bool> done{false};
        pc::IndexedImage image;
        std::thread watcher([&] {
            for (;;) {
                {
                    pc::MachineLock lock(m());
                    if (m().timer.gate.held) break;
                }
                if (done) return;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            image = dump("_during");
            type_keys(after);
            pc::MachineLock lock(m());
            m().timer.gate = pc::RunGate{};
        });
        routine();
        done = true;
        watcher.join();
        EXPECT_GT(image.width, 0) << "the routine ended before it was looked at";
        return image;
    }
    EditorModel model = ring_model();
};

TEST_F(ParameterPanels, MassRefusalsAndTheKeptValue) {
    const struct {
        std::vector<std::string_view> keys;
        const char* text;
        int x, y, colour;
    } cases[] = {
        {{"\"6\"", "Enter"}, "Узлов в системе 5.", 12, 24, 12},
        {{"\"-1\"", "Enter"}, "Сохранено старое значение", 12, 48, 14},  // no such node
        {{"Esc"}, "Сохранено старое значение", 12, 48, 14},
        {{"\"1\"", "Enter"}, "Это опора !", 20, 24, 12},  // a fixed support
        {{"\"4\"", "Enter"}, "Это опора !", 20, 24, 12},  // a moving support
        {{"\"2\"", "Enter", "Esc"}, "Сохранено старое значение", 12, 48, 14},
        {{"\"2\"", "Enter", "\"0\"", "Enter", "\"-3\"", "Enter"}, "Сохранено старое значение", 12, 48, 14},
    };
    for (const auto& c : cases) {
        type_keys(c.keys);
        const auto screen = screen_during([&] { zeltra::edit_node_mass(model); });
        EXPECT_TRUE(graphics_text_is(screen, c.x, c.y, cp866::from_utf8(c.text), c.colour)) << c.keys[0];
    }
    EXPECT_EQ(model.mass, ring_model().mass);
}

TEST_F(ParameterPanels, ANewMassIsStoredAndOneBeyondTheFloatsAskedAgain) {
    type_keys({"\"2\"", "Enter"});
    const auto panel = screen_during([&] { zeltra::edit_node_mass(model); }, {"\"1e39\"", "Enter", "\"7.5\"", "Enter"});
    EXPECT_TRUE(graphics_text_is(panel, 12, 24, "Масса 2, старое значение = 2 кг"_cp866, 14));
    EXPECT_TRUE(graphics_text_is(panel, 12, 36, "Новое значение [кг] = "_cp866, 14));
    EXPECT_EQ(model.mass[2], 7.5f);
}

TEST_F(ParameterPanels, PolynomialCoefficientsAreAskedInRowsAndEscKeepsOne) {
    int16_t link = 0, result = 0;
    type_keys({"\"2\"", "Enter"});
    const auto rows = screen_during([&] { result = zeltra::choose_link_coefficients(0, zeltra::STIFFNESS_LETTER, model, link); },
                                    {"\"350\"", "Enter", "Esc"});
    EXPECT_EQ(result, zeltra::COEFFICIENTS_DONE);
    EXPECT_EQ(link, 2);
    EXPECT_TRUE(graphics_text_is(rows, 12, 24, "C[0] = 200,  новое значение:"_cp866, 14));
    EXPECT_TRUE(graphics_text_is(rows, 12, 36, "C[0] = ", 14));
    EXPECT_EQ(model.stiffness_coefficient(2, 0), 350);
    EXPECT_EQ(model.stiffness_coefficient(2, 1), 201);

    // The preset link of a damping item; Esc shows "Сохранено" in the field's place.
    type_keys({"Esc"});
    const auto kept = screen_during([&] { result = zeltra::choose_link_coefficients(3, zeltra::DAMPING_LETTER, model, link); });
    EXPECT_EQ(result, zeltra::COEFFICIENTS_DONE);
    EXPECT_TRUE(graphics_text_is(kept, 12, 24, "H[0] = 3,  новое значение:"_cp866, 14));
    EXPECT_TRUE(graphics_text_is(kept, 80, 36, "Сохранено"_cp866, 14));
    EXPECT_EQ(model.damping_coefficient(3, 0), 3);
}

TEST_F(ParameterPanels, TheLinkNumberOfTheCoefficients) {
    const struct {
        std::vector<std::string_view> keys;
        int16_t result;
        const char* text;
        int x, y, colour;
    } cases[] = {
        {{"\"6\"", "Enter"}, zeltra::COEFFICIENTS_DONE, "Связей в системе 5.", 12, 24, 12},
        {{"Esc"}, zeltra::NO_LINK_CHOSEN, "Сохранено старое значение", 12, 48, 14},
        {{"\"-2\"", "Enter"}, zeltra::NO_LINK_CHOSEN, "Сохранено старое значение", 12, 48, 14},
    };
    for (const auto& c : cases) {
        int16_t link = 0, result = -1;
        type_keys(c.keys);
        const auto screen =
            screen_during([&] { result = zeltra::choose_link_coefficients(0, zeltra::STIFFNESS_LETTER, model, link); });
        EXPECT_EQ(result, c.result) << c.keys[0];
        EXPECT_TRUE(graphics_text_is(screen, c.x, c.y, cp866::from_utf8(c.text), c.colour)) << c.keys[0];
    }
    EXPECT_EQ(model.stiffness, ring_model().stiffness);
}

TEST_F(ParameterPanels, APiecewiseLinkChoosesTensionOrCompressionAndOneOfKindZeroIsRefused) {
    model.dimensions.polynomial_link_count = 3;
    model.dimensions.piecewise_link_count = 2;
    model.links[3].link_kind = 1;
    model.links[4].link_kind = 0;
    const struct {
        std::vector<std::string_view> keys;
        int16_t result;
    } cases[] = {
        {{"\"3\"", "Enter", "Enter"}, zeltra::TENSION_CHOSEN},
        {{"\"3\"", "Enter", "Right", "Enter"}, zeltra::COMPRESSION_CHOSEN},
        {{"\"3\"", "Enter", "Esc"}, zeltra::COEFFICIENTS_DONE},
        {{"\"4\"", "Enter"}, zeltra::COEFFICIENTS_DONE},
    };
    for (const auto& c : cases) {
        int16_t link = 0;
        type_keys(c.keys);
        EXPECT_EQ(zeltra::choose_link_coefficients(0, zeltra::DAMPING_LETTER, model, link), c.result) << c.keys.size();
    }
    // The kind-0 link gets the kept message.
    int16_t link = 0;
    type_keys({"\"4\"", "Enter"});
    const auto kept = screen_during([&] { zeltra::choose_link_coefficients(0, zeltra::STIFFNESS_LETTER, model, link); });
    EXPECT_TRUE(graphics_text_is(kept, 12, 48, "Сохранено старое значение"_cp866, 14));
}

}  // namespace
