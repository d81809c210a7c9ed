/*
 * Checks the parameters editor on two levels. The ParameterPanels tests call the mass and
 * coefficient panels directly: keys are typed ahead, a gate on virtual time holds the routine
 * while a second thread takes the screen, and the model is then inspected. The
 * ModelParametersEditor tests run the whole editor from key scripts, where Left and Right count
 * from the item chosen last. There links move between polynomial and piecewise, and the link's
 * kind, the two link counts and the characteristic records have to change together.
 */
#include "zeltra/editor/model_parameters_editor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <initializer_list>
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
using pcrun_test::find_graphics_text;
using pcrun_test::graphics_text_is;
using pcrun_test::text_cells_are;

// The panels of the parameters editor, run in the test's process: keys typed ahead, and the screen
// looked at a few ticks into the run, while a message stands in its panel.
class ParameterPanels : public GraphWidgetTest {
protected:
    void SetUp() override {
        GraphWidgetTest::SetUp();
        toolkit::init_graphics_ega43(false);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, while the base fixture's machine is still there.
        toolkit::restore_bios_font();
        GraphWidgetTest::TearDown();
    }
    // Text in quotes is typed without them, so "1e39" in quotes gives four characters; other names
    // are single keys. The size test lets a lone quote mark pass as a key name. The views must
    // outlive the call, as string literals do.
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
            // The gate is armed before the watcher starts and before the routine runs, so the stop
            // cannot be missed. It counts virtual time, so the speed of the host does not move the
            // moment of the picture.
            pc::MachineLock lock(m());
            m().timer.gate = pc::RunGate{};
            m().timer.gate.active = 1;
            m().timer.next_event_ns = m().timer.virtual_ns + 5 * pc::ns_per_tick;
        }
        std::atomic<bool> done{false};
        pc::IndexedImage image;
        // The lock is dropped before each sleep so that the routine can go on. The done flag ends
        // the wait when the routine returns without having been held; without it join would block
        // for good.
        std::thread watcher([&] {
            for (;;) {
                {
                    pc::MachineLock lock(m());
                    if (m().timer.gate.held) break;
                }
                if (done) return;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            // The order matters: the screen is taken while the routine stands still, then the keys
            // are queued, and only then does clearing the gate let it run on, so it finds them
            // waiting.
            image = dump("_during");
            type_keys(after);
            pc::MachineLock lock(m());
            m().timer.gate = pc::RunGate{};
        });
        routine();
        done = true;
        // After the join only this thread touches the image. A width of 0 means that the watcher
        // never saw the gate held.
        watcher.join();
        EXPECT_GT(image.width, 0) << "the routine ended before it was looked at";
        return image;
    }
    // GoogleTest makes a new fixture object for each test, so changes do not pass between tests,
    // but the cases of one loop share this model.
    EditorModel model = ring_model();
};

TEST_F(ParameterPanels, MassRefusalsAndTheKeptValue) {
    // A number above the last node and a support each get a message of their own in colour 12; the
    // other ways out end in the kept message in colour 14. In the last case neither 0 nor -3
    // becomes the mass.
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
    // One check after the loop is enough: the cases share the model, so a mass written by one of
    // them would still stand here.
    EXPECT_EQ(model.mass, ring_model().mass);
}

TEST_F(ParameterPanels, ANewMassIsStoredAndOneBeyondTheFloatsAskedAgain) {
    type_keys({"\"2\"", "Enter"});
    // The keys typed ahead only choose node 2; the values come once the prompt has been captured.
    // 1e39 is above the largest float, about 3.4e38, so the question stays open and takes 7.5.
    const auto panel = screen_during([&] { zeltra::edit_node_mass(model); }, {"\"1e39\"", "Enter", "\"7.5\"", "Enter"});
    EXPECT_TRUE(graphics_text_is(panel, 12, 24, "Масса 2, старое значение = 2 кг"_cp866, 14));
    EXPECT_TRUE(graphics_text_is(panel, 12, 36, "Новое значение [кг] = "_cp866, 14));
    EXPECT_EQ(model.mass[2], 7.5f);
}

TEST_F(ParameterPanels, PolynomialCoefficientsAreAskedInRowsAndEscKeepsOne) {
    int16_t link = 0, result = 0;
    type_keys({"\"2\"", "Enter"});
    // Link 0 in the call makes the panel ask for a number, and the 2 typed comes back through
    // link. 350 replaces C[0] and Esc leaves C[1] at 201, yet the result is still
    // COEFFICIENTS_DONE.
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
    // With link 3 passed in, no number is asked for, so the single Esc already answers the H[0]
    // question.
    const auto kept = screen_during([&] { result = zeltra::choose_link_coefficients(3, zeltra::DAMPING_LETTER, model, link); });
    EXPECT_EQ(result, zeltra::COEFFICIENTS_DONE);
    EXPECT_TRUE(graphics_text_is(kept, 12, 24, "H[0] = 3,  новое значение:"_cp866, 14));
    EXPECT_TRUE(graphics_text_is(kept, 80, 36, "Сохранено"_cp866, 14));
    EXPECT_EQ(model.damping_coefficient(3, 0), 3);
}

TEST_F(ParameterPanels, TheLinkNumberOfTheCoefficients) {
    // A number above the last link counts as done, while Esc and a negative number report that no
    // link was chosen. The model is unchanged in all three cases, so only the result and the
    // message tell them apart.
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
    // Counts and kinds are set together: 3 polynomial and 2 piecewise links make up the 5. Kind 1
    // names the first record of a set; kind 0 names none, so link 4 is turned away before tension
    // or compression is offered.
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
        // For a piecewise link the routine only reports which side was chosen; it asks for no
        // coefficients, so the scripts end with that choice.
        EXPECT_EQ(zeltra::choose_link_coefficients(0, zeltra::DAMPING_LETTER, model, link), c.result) << c.keys.size();
    }
    // The kind-0 link gets the kept message.
    int16_t link = 0;
    type_keys({"\"4\"", "Enter"});
    const auto kept = screen_during([&] { zeltra::choose_link_coefficients(0, zeltra::STIFFNESS_LETTER, model, link); });
    EXPECT_TRUE(graphics_text_is(kept, 12, 48, "Сохранено старое значение"_cp866, 14));
}


// The parameters editor over a model under pcrun: the bar starts on the link type item.
std::string link_type(const std::string& link) { return "Enter \"" + link + "\" Enter\n"; }
// Left from the first item wraps round to the last one.
const std::string exit_item = "Left Enter\n";  // from the link type item
// A whole set typed for the set builder: one section of each tension record, each copied for compression.
const std::string new_set = "\"1\" Enter \"0.5\" Enter Esc Esc\n\"1\" Enter \"1\" Enter Esc Esc\n";

// Ring model links 1 and 2 made piecewise with the kinds given (their sets one section each).
EditorModel with_sets(std::initializer_list<int16_t> kinds) {
    // Each kind is the number of its set's first record, and a set is four records. {1, 5} gives
    // link 1 records 1 to 4 and link 2 records 5 to 8, and leaves 3 polynomial and 2 piecewise
    // links. value[3] holds the record number, so that the records differ.
    EditorModel m = ring_model();
    int16_t j = 1;
    for (const int16_t k : kinds) {
        m.links[static_cast<size_t>(j++)].link_kind = k;
        --m.dimensions.polynomial_link_count;
        ++m.dimensions.piecewise_link_count;
        for (int r = k; r < k + 4; ++r) {
            PiecewiseCharacteristic& c = m.characteristics[static_cast<size_t>(r)];
            c.header[0] = 1;
            c.value[2] = 1;
            c.value[3] = static_cast<float>(r);
            c.value[7] = 1;
        }
    }
    return m;
}

TEST(ModelParametersEditor, TheFirstPiecewiseLinkGetsSetOneAndGoesBackToPolynomialWithItsCountsAndStiffness) {
    EditorRun s("parameters_first_set", ring_model());
    // One Right moves the type from polynomial to piecewise. With no set in the model yet, the
    // builder opens at once, without the question whether to form a set or take an existing one.
    s.run("parameters", "wait-idle\ndump bar\n" + link_type("3") + "dump types\nRight Enter\nwait-idle\ndump builder\n" +
                            new_set + "wait-idle\n" + exit_item);
    ASSERT_EQ(s.status, 0);
    const auto bar = s.png("bar");
    EXPECT_TRUE(find_graphics_text(bar, "  Тип связи  "_cp866, 0));  // selected
    const auto types = s.png("types");
    EXPECT_TRUE(graphics_text_is(types, 12, 12, "Номер связи = "_cp866, 14));
    EXPECT_TRUE(find_graphics_text(types, " Полином "_cp866, 15));  // the present type
    EXPECT_TRUE(text_cells_are(s.png("builder"), 1, 16, "Жесткостная характеристика растяжения связи 3"_cp866, 10));
    const EditorModel piecewise = s.result();
    // The link's kind is the record its set starts at. Record 1 holds the stiffness in tension,
    // with the typed end 0.5; record 4 holds the damping in compression, copied from the section
    // that ends at 1.
    EXPECT_EQ(piecewise.links[3].link_kind, 1);
    EXPECT_EQ(piecewise.dimensions.polynomial_link_count, 4);
    EXPECT_EQ(piecewise.dimensions.piecewise_link_count, 1);
    EXPECT_EQ(piecewise.characteristics[1].section(1).end, 0.5f);
    EXPECT_EQ(piecewise.characteristics[4].section(1).end, 1);

    EditorRun back("parameters_back", piecewise);
    // The change back asks for the coefficients at once: 7 becomes C[0] and Esc leaves C[1] at 0.
    back.run("parameters", "wait-idle\n" + link_type("3") + "Left Enter\ndump stiffness\n\"7\" Enter Esc\nwait-idle\n" +
                               exit_item);
    ASSERT_EQ(back.status, 0);
    // A piecewise link's coefficients are not kept in the file: they start at 0.
    EXPECT_TRUE(graphics_text_is(back.png("stiffness"), 12, 24, "C[0] = 0,  новое значение:"_cp866, 14));
    const EditorModel polynomial = back.result();
    EXPECT_EQ(polynomial.links[3].link_kind, POLYNOMIAL_LINK);
    EXPECT_EQ(polynomial.dimensions, ring_model().dimensions);
    EXPECT_EQ(polynomial.stiffness_coefficient(3, 0), 7);
    EXPECT_EQ(polynomial.stiffness_coefficient(3, 1), 0);
}

TEST(ModelParametersEditor, AnExistingSetIsTheHighestOrTheOneTypedWhenItIsTheFirstRecordOfASet) {
    // With two piecewise links after the change: the highest set, without a question.
    EditorRun two("parameters_existing_two", with_sets({1}));
    // The second Right Enter takes an existing set instead of forming one. Link 3 then shares set
    // one with link 1, so a set can belong to more than one link.
    two.run("parameters", "wait-idle\n" + link_type("3") + "Right Enter\ndump ways\nRight Enter\nwait-idle\ndump builder\n"
                          "Esc\nwait-idle\n" + exit_item);
    ASSERT_EQ(two.status, 0);
    const auto ways = two.png("ways");
    EXPECT_TRUE(graphics_text_is(ways, 12, 40, "Старший номер = 1"_cp866, 14));
    EXPECT_TRUE(find_graphics_text(ways, " Формироват"_cp866, 15));
    EXPECT_TRUE(text_cells_are(two.png("builder"), 1, 16, "Жесткостная характеристика растяжения связи 3"_cp866, 10));
    EXPECT_EQ(two.result().links[3].link_kind, 1);
    EXPECT_EQ(two.result().dimensions.piecewise_link_count, 2);

    const struct {
        const char* typed;
        int16_t kind;
    } cases[] = {{"2", 5}, {"1", 1}, {"9", 5}, {"-3", 5}};
    // A typed number is used only when a set starts there, as 1 does. 2 lies inside set one, 9 is
    // above the highest start and -3 below the lowest, and each of these falls back to the
    // highest, 5.
    for (const auto& c : cases) {
        EditorRun three(std::string("parameters_existing_") + c.typed, with_sets({1, 5}));
        three.run("parameters", "wait-idle\n" + link_type("3") + "Right Enter Right Enter\ndump which\n\"" + c.typed +
                                    "\" Enter\nwait-idle\nEsc\nwait-idle\n" + exit_item);
        ASSERT_EQ(three.status, 0) << c.typed;
        EXPECT_TRUE(graphics_text_is(three.png("which"), 12, 68, "Какую: (1 - 5) ="_cp866, 14)) << c.typed;
        EXPECT_EQ(three.result().links[3].link_kind, c.kind) << c.typed;
    }
}

TEST(ModelParametersEditor, FormingASetBeyondTheFortiethIsRefusedAndTheLinkStaysPolynomial) {
    // The fortieth set starts at 39 * 4 + 1 = 157 and ends at record 160; the next would start at
    // 161. The refusal must leave the link's kind and both counts as they were.
    EditorRun s("parameters_forty", with_sets({157}));
    s.run("parameters", "wait-idle\n" + link_type("3") + "Right Enter Enter\nwait-idle\n" + exit_item);
    ASSERT_EQ(s.status, 0);
    const EditorModel m = s.result();
    EXPECT_EQ(m.links[3].link_kind, POLYNOMIAL_LINK);
    EXPECT_EQ(m.dimensions.polynomial_link_count, 4);
    EXPECT_EQ(m.dimensions.piecewise_link_count, 1);

    // Below it a new set follows the highest.
    EditorRun next("parameters_next_set", with_sets({5}));
    next.run("parameters", "wait-idle\n" + link_type("3") + "Right Enter Enter\nwait-idle\n" + new_set + "wait-idle\n" +
                               exit_item);
    ASSERT_EQ(next.status, 0);
    // 5 + 4 = 9: the new set goes after the highest one in use, although no link uses set one
    // here.
    EXPECT_EQ(next.result().links[3].link_kind, 9);
}

TEST(ModelParametersEditor, StiffnessAndDampingOfAPiecewiseLinkOpenTheRecordsOfItsSet) {
    // Stiffness is two items right of the link type, damping three and the exit four. From damping
    // one Left therefore reaches stiffness, and two Rights from there reach the exit.
    EditorRun s("parameters_records", with_sets({5}));
    // Damping in compression of link 1: record 5 + 3; then stiffness in tension: record 5.
    s.run("parameters", "wait-idle\nRight Right Right Enter \"1\" Enter Right Enter\nwait-idle\ndump damping\nEsc\n"
                        "wait-idle\nLeft Enter \"1\" Enter Enter\nwait-idle\ndump stiffness\nEsc\nwait-idle\nRight Right Enter\n");
    ASSERT_EQ(s.status, 0);
    const auto damping = s.png("damping");
    EXPECT_TRUE(text_cells_are(damping, 1, 16, "Демпфирующая характеристика сжатия связи 1"_cp866, 10));
    EXPECT_TRUE(text_cells_are(damping, 16 + 3, 1, " Hачало участка Vн, м/c =   0.0000e+00"_cp866, 14));
    EXPECT_TRUE(text_cells_are(s.png("stiffness"), 1, 16, "Жесткостная характеристика растяжения связи 1"_cp866, 10));
    // Opening records and leaving them with Esc must not change them.
    EXPECT_EQ(s.result().characteristics, with_sets({5}).characteristics);
}

TEST(ModelParametersEditor, ALinkOfKindZeroIsNotOpenedButCanBeMadePolynomial) {
    EditorRun s("parameters_kind_zero", with_sets({0}));
    // The stiffness item turns link 1 away, and the bar stays on that item, so two Lefts are
    // needed to get back to the link type.
    s.run("parameters", "wait-idle\nRight Right Enter \"1\" Enter\nwait-idle\nLeft Left " + link_type("1") +
                            "Left Enter\n\"5\" Enter \"6\" Enter\nwait-idle\n" + exit_item);
    ASSERT_EQ(s.status, 0);
    const EditorModel m = s.result();
    EXPECT_EQ(m.links[1].link_kind, POLYNOMIAL_LINK);
    // with_sets counted the kind-0 link as piecewise, so making it polynomial has to move one link
    // between the counts, back to 5 and 0.
    EXPECT_EQ(m.dimensions, ring_model().dimensions);
    EXPECT_EQ(m.stiffness_coefficient(1, 0), 5);
    EXPECT_EQ(m.stiffness_coefficient(1, 1), 6);
}

}  // namespace
