#include "zeltra/editor/characteristic_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "platform/screen/testing/graphics_text.h"
#include "platform/screen/testing/pcrun_session.h"
#include "zeltra/model/input_data_file.h"
#include "zeltra/model/tests/model_fixtures.h"

namespace {

using pcrun_test::find_graphics_text;
using pcrun_test::PcrunSession;
using pcrun_test::text_cells_are;
using zeltra::PiecewiseCharacteristic;

const std::string probe = CHARACTERISTIC_BUILDER_PROBE;
// Two nodes and one piecewise link of set 1. Its stiffness in tension: ends 0.01, 0.02, 0.05; 0 to 1000
// on the first section (degree 1), 1000 on the second (degree 0), 1000 to 1750 on the third (degree 1).
// The other three records: one section from 0 to 1 of value 5.
const std::string model = std::string(TEST_DATA_DIR) + "/one_piecewise_link.dat";

// The probe in a session of its own over a copy of the model; it writes the model to OUT.DAT.
struct Builder : PcrunSession {
    explicit Builder(const std::string& name) : PcrunSession("characteristic_builder_" + name) {
        copy_in(model, "MODEL.DAT");
    }
    // The whole set of link 1, or with a kind that record alone.
    int run(const std::string& script, const char* results_to_files = "1", const char* kind = nullptr) {
        std::vector<std::string> args = {"MODEL.DAT", "1", results_to_files};
        if (kind) args.emplace_back(kind);
        return PcrunSession::run(script, probe, args);
    }
    pc::IndexedImage png(const std::string& dump) const {
        pc::IndexedImage image;
        EXPECT_TRUE(pc::read_indexed_png((dir / "dumps" / (dump + ".png")).string(), image)) << dump;
        return image;
    }
    zeltra::EditorModel written() const {
        zeltra::EditorModel m;
        EXPECT_EQ(zeltra::read_input_data_file((dir / "OUT.DAT").string(), m, [](const char*) {}), zeltra::READ_OK);
        return m;
    }
    std::string result() const { return file("builder.out"); }
};

PiecewiseCharacteristic record_of(const zeltra::EditorModel& m, int record) {
    return m.characteristics[static_cast<size_t>(record)];
}

// A damping record of one section from 0 to 1, typed after a stiffness record, and both compression
// questions answered with Esc.
const std::string damping_and_leave = "\"1\" Enter \"1\" Enter Esc Esc\n";

// The rows of the builder from text row 16.
int text_row(int row) { return 16 + row; }

TEST(CharacteristicBuilder, ANewRecordTakesItsEndsAndEscCopiesItForCompression) {
    Builder b("new");
    b.run("wait-idle\ndump count\n\"3\" Enter \"0.01\" Enter \"0.01\" Enter\ndump reask\n\"0.02\" Enter \"0.05\" Enter\n"
          "wait-idle\ndump main\nEsc\ndump question\nEsc\ndump damping\n" + damping_and_leave);
    ASSERT_EQ(b.status, 0);
    const auto count = b.png("count");
    EXPECT_TRUE(text_cells_are(count, 1, 16, "Жесткостная характеристика растяжения связи 1"_cp866, 10));
    EXPECT_TRUE(text_cells_are(count, 2, 2, "Количество участков (до 7) = "_cp866, 14));
    EXPECT_TRUE(text_cells_are(count, 24, 40, "Sн - деформация связи в начале участка"_cp866, 7));
    EXPECT_TRUE(text_cells_are(count, 25, 40, "Sк - в конце"_cp866, 7));
    // An end equal to its start blanks the line and asks again on it.
    const auto reask = b.png("reask");
    EXPECT_TRUE(text_cells_are(reask, 3, 1, " Участок 1:  Kонец  участка Sк, м   = 0.01"_cp866, 14));
    EXPECT_TRUE(text_cells_are(reask, 4, 1, " Участок 2:  Kонец  участка Sк, м   =        "_cp866, 12));
    EXPECT_TRUE(text_cells_are(reask, 5, 1, "           ", 14));
    // The main screen: the graph, the nine rows with the count's row current, the values.
    const auto main = b.png("main");
    EXPECT_TRUE(text_cells_are(main, text_row(0), 1, " Количество участков    ="_cp866, 12));
    EXPECT_TRUE(text_cells_are(main, text_row(0), 27, "     3", 15));  // the cell being entered
    EXPECT_TRUE(text_cells_are(main, text_row(1), 1, " Формируемый участок    =      1"_cp866, 14));
    EXPECT_TRUE(text_cells_are(main, text_row(2), 1, " Степень полинома       =      0"_cp866, 14));
    EXPECT_TRUE(text_cells_are(main, text_row(3), 1, " Hачало участка Sн, м   =   0.0000e+00"_cp866, 14));
    EXPECT_TRUE(text_cells_are(main, text_row(4), 1, " Kонец  участка Sк, м   =   1.0000e-02"_cp866, 14));
    EXPECT_TRUE(text_cells_are(main, text_row(5), 1, " Значения функции"_cp866, 14));
    EXPECT_TRUE(text_cells_are(main, text_row(6), 1, " Построить полином"_cp866, 14));
    EXPECT_TRUE(text_cells_are(main, text_row(7), 1, " П е ч а т ь"_cp866, 14));
    EXPECT_TRUE(text_cells_are(main, text_row(8), 1, " B ы x o д"_cp866, 14));
    EXPECT_TRUE(text_cells_are(main, 24, 40, "Sн - деформация связи в начале участка"_cp866, 7));
    EXPECT_TRUE(pcrun_test::graphics_text_is(main, 440, 16, "3", 10));  // the graph's section numbers
    const auto question = b.png("question");
    EXPECT_TRUE(text_cells_are(question, 16, 40, " Характеристику для сжатия:"_cp866, 15));
    EXPECT_TRUE(find_graphics_text(question, " Формировать"_cp866, 15));
    EXPECT_TRUE(find_graphics_text(question, " Копировать"_cp866, 14));
    const auto damping = b.png("damping");
    EXPECT_TRUE(text_cells_are(damping, 1, 16, "Демпфирующая характеристика растяжения связи 1"_cp866, 10));
    EXPECT_TRUE(text_cells_are(damping, 24, 40, "Vн-скорость деформации в начале участка"_cp866, 7));
    EXPECT_TRUE(text_cells_are(damping, 25, 40, "Vк-в конце"_cp866, 7));

    const auto m = b.written();
    const auto stiffness = record_of(m, 1);
    EXPECT_EQ(stiffness.header, (std::array<int16_t, 8>{3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(stiffness.section(1).start, 0);
    EXPECT_EQ(stiffness.section(2).start, 0.01f);
    EXPECT_EQ(stiffness.section(3).start, 0.02f);
    EXPECT_EQ(stiffness.value[19], 0.05f);
    EXPECT_EQ(stiffness.section(1).c, (std::array<float, 4>{}));  // a new record's coefficients are 0
    EXPECT_EQ(record_of(m, 2), stiffness);
    EXPECT_EQ(record_of(m, 3).section(1).end, 1);
    EXPECT_EQ(record_of(m, 4), record_of(m, 3));
}

TEST(CharacteristicBuilder, EscAtANewRecordsCountAsksTheTensionRecordAgainAndCopiesACompressionRecord) {
    Builder b("abandoned");
    b.run("wait-idle\nEsc\ndump again\n\"1\" Enter \"0.5\" Enter Esc\nEnter\ndump compression\nEsc\n"
          "\"9\" Enter\ndump damping\n\"2\" Enter \"1\" Enter \"2\" Enter Esc\nEsc\n");
    ASSERT_EQ(b.status, 0);
    const auto again = b.png("again");
    EXPECT_TRUE(text_cells_are(again, 1, 16, "Жесткостная характеристика растяжения связи 1"_cp866, 10));
    EXPECT_TRUE(text_cells_are(again, 2, 2, "Количество участков (до 7) = "_cp866, 14));
    // Formed anew: the compression record's own screen.
    EXPECT_TRUE(text_cells_are(b.png("compression"), 1, 16, "Жесткостная характеристика сжатия связи 1"_cp866, 10));
    // A count above 7 abandons the damping record too: it is asked again.
    EXPECT_TRUE(text_cells_are(b.png("damping"), 1, 16, "Демпфирующая характеристика растяжения связи 1"_cp866, 10));
    const auto m = b.written();
    EXPECT_EQ(record_of(m, 1).section(1).end, 0.5f);
    EXPECT_EQ(record_of(m, 2), record_of(m, 1));
    EXPECT_EQ(record_of(m, 3).section_count(), 2);
    EXPECT_EQ(record_of(m, 4), record_of(m, 3));
}

TEST(CharacteristicBuilder, ADegreeTwoSectionFittedThroughItsValues) {
    Builder b("fit");
    // Section [0, 2], degree 2, then the values: 0 (unchanged: the point stays), 1e39 (not taken), 1, 4.
    b.run("wait-idle\n\"1\" Enter \"2\" Enter\nwait-idle\nDown Down \"2\" Enter\nDown Down Enter\ndump values\n"
          "\"0\" Enter\ndump same\nDown \"1e39\" Enter\ndump beyond\nEsc \"1\" Enter \"4\" Enter\ndump last\nEsc\n"
          "wait-idle\ndump fitted\nEsc Esc\n" + damping_and_leave);
    ASSERT_EQ(b.status, 0);
    const auto values = b.png("values");
    EXPECT_TRUE(text_cells_are(values, 16, 2, "Значения характеристики на участке (с равномерным шагом) [H/м]:"_cp866, 14));
    EXPECT_TRUE(text_cells_are(values, 17, 2, "C0 = ", 12));
    EXPECT_TRUE(text_cells_are(values, 18, 2, "C1 =      0.     ", 14));
    EXPECT_TRUE(text_cells_are(values, 19, 2, "C2 =      0.     ", 14));
    EXPECT_TRUE(text_cells_are(values, 20, 2, "<Esc>: Bыxoд"_cp866, 14));
    EXPECT_TRUE(text_cells_are(b.png("same"), 17, 2, "C0 = ", 12));
    // The value beyond the floats stays typed, not stored.
    const auto beyond = b.png("beyond");
    EXPECT_TRUE(text_cells_are(beyond, 18, 2, "C1 = ", 12));
    EXPECT_TRUE(text_cells_are(beyond, 18, 7, "1e39", 15));
    const auto last = b.png("last");
    EXPECT_TRUE(text_cells_are(last, 18, 2, "C1 =   1.0000E+00", 14));
    EXPECT_TRUE(text_cells_are(last, 19, 2, "C2 =   4.0000E+00", 14));
    EXPECT_TRUE(text_cells_are(last, 17, 2, "C0 = ", 12));  // after the last point the first
    // Back on the main screen: 0 to 4 in the graph's label.
    EXPECT_TRUE(pcrun_test::graphics_text_is(b.png("fitted"), 70, 189, "  0.00e+00  4.00e+00", 15));

    const auto r = record_of(b.written(), 1);
    EXPECT_EQ(r.header[1], 2);
    EXPECT_NEAR(r.section(1).c[0], 0, 1e-6);
    EXPECT_NEAR(r.section(1).c[1], 0, 1e-6);
    EXPECT_NEAR(r.section(1).c[2], 1, 1e-6);
}

TEST(CharacteristicBuilder, EditingAStartMovesThePreviousEndAndAsksToFormBothAgain) {
    Builder b("start");
    b.run("wait-idle\nDown \"3\" Enter Down \"0.03\" Enter\nwait-idle\ndump hint\nEsc\n", "1", "1");
    ASSERT_EQ(b.status, 0);
    const auto hint = b.png("hint");
    EXPECT_TRUE(text_cells_are(hint, 17, 52, "Сформируйте заново 3-й"_cp866, 13));
    EXPECT_TRUE(text_cells_are(hint, 18, 52, "и соседний участок"_cp866, 13));
    EXPECT_TRUE(text_cells_are(hint, text_row(4), 1, " Kонец  участка Sк, м   ="_cp866, 12));  // the next row
    EXPECT_EQ(b.result(), "3\n");
    const auto r = record_of(b.written(), 1);
    EXPECT_EQ(r.section(2).end, 0.03f);
    EXPECT_EQ(r.section(3).start, 0.03f);
    EXPECT_EQ(r.section(2).start, 0.01f);
    EXPECT_EQ(r.section(3).end, 0.05f);
}

TEST(CharacteristicBuilder, ClicksOnTheRowsSelectThemAndActOnTheValuesAndTheExit) {
    Builder b("clicks");
    // Row 2; right of x 300 nothing; row 5 opens the values, which its Esc line leaves; row 8 leaves.
    b.run("wait-idle\nclick left 50 243\nwait-idle\ndump row\nclick left 400 285\nwait-idle\ndump right\n"
          "click left 50 285\nwait-idle\ndump values\nclick left 20 257\nwait-idle\nclick left 50 327\n", "1", "1");
    ASSERT_EQ(b.status, 0);
    for (const char* dump : {"row", "right"}) {
        const auto im = b.png(dump);
        EXPECT_TRUE(text_cells_are(im, text_row(2), 1, " Степень полинома       ="_cp866, 12)) << dump;
        EXPECT_TRUE(text_cells_are(im, text_row(0), 1, " Количество участков    ="_cp866, 14)) << dump;
    }
    EXPECT_TRUE(text_cells_are(b.png("values"), 16, 2, "Значения характеристики в начале и конце участка [H/м]:"_cp866, 14));
    EXPECT_EQ(b.result(), "3\n");
}

TEST(CharacteristicBuilder, BothToFilesWritesTheGraphsBmpAndTheParameters) {
    Builder b("files");
    b.run("wait-idle\nUp Up Enter\ndump question\nRight Right Enter\n\"CH.BMP\" Enter Enter\n\"CH.TXT\" Enter\n"
          "wait-idle\nEsc\n", "1", "1");
    ASSERT_EQ(b.status, 0);
    EXPECT_TRUE(find_graphics_text(b.png("question"), " Что выводить в файлы ? "_cp866, 0, 14));
    // The screen from the top to y 200.
    const std::string bmp = b.file("CH.BMP");
    ASSERT_EQ(bmp.size(), 118u + 320 * 201);
    const auto word = [&](int at) { return static_cast<uint8_t>(bmp[at]) | static_cast<uint8_t>(bmp[at + 1]) << 8; };
    EXPECT_EQ(word(18), 640);
    EXPECT_EQ(word(22), 201);
    EXPECT_EQ(b.file("CH.TXT"), cp866::from_utf8(pcrun_test::read_text(std::string(TEST_DATA_DIR) + "/characteristic_parameters.txt")));
}

TEST(CharacteristicBuilder, TheGraphToThePrinterSendsTheScreenDump) {
    Builder b("printer");
    b.run("wait-idle\nUp Up Enter\ndump question\nEnter\nLeft Enter\nwait-idle\nEsc\n", "0", "1");
    ASSERT_EQ(b.status, 0);
    EXPECT_TRUE(find_graphics_text(b.png("question"), " Что печатать ? "_cp866, 0, 14));
    // 201 rows in 26 bands, each ESC L with 640 columns and CR LF, between the printout's start and the
    // line spacing put back; no text follows the graph.
    const std::string out = b.file("dumps/printer.out");
    EXPECT_EQ(out.size(), 1u + 3 + 26 * (4 + 640 + 2) + 3 + 4);
    EXPECT_EQ(out.substr(0, 8), std::string("\n\x1B" "3\x18\x1BL\x80\x02", 8));
}

TEST(CharacteristicBuilder, AFitThatFailsOrLeavesTheFloatsKeepsTheCoefficients) {
    const struct {
        const char* name;
        std::string keys;
    } cases[] = {
        // Section 2 from 0: section 1 has no length, its two points coincide; row 6 on section 1.
        {"singular", "Down \"2\" Enter Down \"0\" Enter\nUp Up Up \"1\" Enter Down Down Down Down Enter"},
        // Section 1 ends at 1e-37; 1000 at its end needs a slope of 1e40.
        {"beyond", "Up Up Up Up Up \"1e-37\" Enter Enter\nDown \"1000\" Enter Esc"},
    };
    for (const auto& c : cases) {
        Builder b(std::string("fit_") + c.name);
        b.run("wait-idle\n" + c.keys + "\nwait-idle\ndump after\nEsc\n", "1", "1");
        ASSERT_EQ(b.status, 0) << c.name;
        EXPECT_TRUE(text_cells_are(b.png("after"), 8, 24, " Есть участок с нулевой длиной "_cp866, 12)) << c.name;
        const auto r = record_of(b.written(), 1);
        EXPECT_EQ(r.section(1).c, (std::array<float, 4>{0, 1e5f, 0, 0})) << c.name;
    }
}

TEST(CharacteristicBuilder, InvalidEntriesAreIgnoredAndTheRowStays) {
    // From row 0: a count of 8; section 4 of 3; degree 4; on section 1 a start of 0.01 (its end), an end
    // of 0 (its start).
    const struct {
        const char* name;
        std::string keys;
        int row;
        const char* label;  // of the row that stays current
        const char* next;   // of the row a valid entry would go to
    } cases[] = {
        {"count", "\"8\" Enter", 0, " Количество участков", " Формируемый участок"},
        {"section", "Down \"4\" Enter", 1, " Формируемый участок", " Степень полинома"},
        {"degree", "Down Down \"4\" Enter", 2, " Степень полинома", " Hачало участка"},
        {"start", "Up Up Up Up Up Up \"0.01\" Enter", 3, " Hачало участка", " Kонец  участка"},
        {"end", "Up Up Up Up Up \"0\" Enter", 4, " Kонец  участка", " Значения функции"},
    };
    for (const auto& c : cases) {
        Builder b(std::string("invalid_") + c.name);
        b.run("wait-idle\n" + c.keys + "\nwait-idle\ndump after\nEsc\n", "1", "1");
        ASSERT_EQ(b.status, 0) << c.name;
        const auto after = b.png("after");
        EXPECT_TRUE(text_cells_are(after, text_row(c.row), 1, cp866::from_utf8(c.label), 12)) << c.name;
        EXPECT_TRUE(text_cells_are(after, text_row(c.row + 1), 1, cp866::from_utf8(c.next), 14)) << c.name;
        zeltra::EditorModel before;
        ASSERT_EQ(zeltra::read_input_data_file(model, before, [](const char*) {}), zeltra::READ_OK);
        EXPECT_EQ(record_of(b.written(), 1), record_of(before, 1)) << c.name;
    }
}

}  // namespace
