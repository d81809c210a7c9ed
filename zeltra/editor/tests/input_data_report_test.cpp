#include "zeltra/editor/input_data_report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "dos/toolkit/context.h"
#include "dos/toolkit/tests/dialog_fixture.h"
#include "platform/pc/cp866.h"
#include "zeltra/model/input_data_file.h"
#include "zeltra/model/tests/model_fixtures.h"

namespace {

using namespace zeltra;
using toolkit::ReportOpen;
using toolkit::ReportOutput;
using zeltra::testing::make_dimensions;
using zeltra::testing::make_record;

// A CP866 text file's text as UTF-8, its line ends kept.
std::string text_utf8(const std::string& cp866_text) {
    std::string utf8;
    for (const char c : cp866_text) utf8 += static_cast<unsigned char>(c) < 128 ? std::string(1, c) : cp866::to_utf8(std::string(1, c));
    return utf8;
}

class InputDataReport : public DialogTest {
protected:
    // A model of tests/data of the model library, read as zeltra1 reads it.
    EditorModel model_file(const char* name) {
        EditorModel m;
        std::string messages;
        const MessageSink sink = [&](const char* text) { messages += text; };
        EXPECT_EQ(read_input_data_file((std::filesystem::path(MODEL_DATA_DIR) / name).string(), m, sink), READ_OK);
        EXPECT_EQ(messages, "");
        return m;
    }
    // The report as written to REPORT.TXT through the dialogs: the name typed, then the answer to the
    // coordinates question. UTF-8.
    std::string report_to_file(const EditorModel& m, const char* coordinates_answer) {
        std::filesystem::remove(dir / "REPORT.TXT");  // a new name: no question whether to overwrite
        std::memset(toolkit::txt_file_name, 0, sizeof toolkit::txt_file_name);
        toolkit::txt_name_set = 0;
        type("REPORT.TXT");
        keys({"Enter"});
        if (std::strcmp(coordinates_answer, "Нет") == 0) keys({"Right"});
        keys({"Enter"});
        EXPECT_EQ(print_input_data_report(m, 1), 0);
        return text_utf8(file("REPORT.TXT"));
    }
    // The parts of the report without the dialogs, in UTF-8.
    std::string report_text(const EditorModel& m) {
        ReportOutput out;
        EXPECT_EQ(out.open_file("PART.TXT", false, 1), ReportOpen::opened);
        write_input_data_report(m, out);
        EXPECT_TRUE(out.close());
        return text_utf8(file("PART.TXT"));
    }
    static std::string golden(const char* name) {
        std::ifstream in(std::filesystem::path(TEST_DATA_DIR) / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(InputDataReport, GoldenReportsOfTheModelFiles) {
    EXPECT_EQ(report_to_file(model_file("loads_and_sets.dat"), "Да"), golden("loads_and_sets.report"));
    // No loads: no loads section.
    EXPECT_EQ(report_to_file(model_file("no_loads.dat"), "Да"), golden("no_loads.report"));
    EXPECT_EQ(files(), (std::vector<std::string>{"REPORT.TXT"}));
}

TEST_F(InputDataReport, NoToTheCoordinatesEndsTheReportBeforeThem) {
    const std::string full = golden("no_loads.report");
    const std::string text = report_to_file(model_file("no_loads.dat"), "Нет");
    EXPECT_EQ(text, full.substr(0, full.find("\n     N     Координаты узла")));
}

TEST_F(InputDataReport, ThePrinterGetsTheSameText) {
    const EditorModel m = model_file("loads_and_sets.dat");
    keys({"Left", "Enter"});  // " Принтер готов ? ": "  Да  "
    keys({"Enter"});          // the coordinates too
    EXPECT_EQ(print_input_data_report(m, 0), 0);
    EXPECT_EQ(text_utf8(file("printer.out")), golden("loads_and_sets.report"));
    // Declined: nothing printed, the printer question's answer returned.
    keys({"Enter"});
    EXPECT_EQ(print_input_data_report(m, 0), 1);
    EXPECT_EQ(text_utf8(file("printer.out")), golden("loads_and_sets.report"));
}

// One node of each load kind in a model with both load counts, and the links given by polynomials of
// stiffness degree ds.
EditorModel loads_model(int16_t ds) {
    EditorModel m;
    EXPECT_TRUE(create_model_storage(m, make_dimensions(3, 2, 1, 0, ds, 0, 2, 1, 13)));
    m.nodes[1] = {1, LOAD_VIBRATION};
    m.nodes[2] = {-2, LOAD_TRAPEZOID_PULSES};
    m.nodes[3] = {1, LOAD_TABLE};
    m.mass[1] = 1;
    m.mass[3] = 2;
    const float vibration[] = {0, 50, 3, 0.5f, 0, 0, 0, 0, 0, 0, 0};
    const float trapezoid[] = {2, 0.01f, 0, 1, 2, 3, 4, 5, 6, 7, 8};  // second amplitude 0
    std::copy(std::begin(vibration), std::end(vibration), m.standard_load(1).begin());
    std::copy(std::begin(trapezoid), std::end(trapezoid), m.standard_load(2).begin());
    m.table_last_index[1] = 13;
    m.table_step[1] = 0.5f;
    for (int j = 0; j <= 13; ++j) m.table(1)[static_cast<size_t>(j)] = static_cast<float>(j);
    m.links[1] = {1, 2, POLYNOMIAL_LINK};
    for (int k = 0; k <= ds; ++k) m.stiffness_coefficient(1, k) = static_cast<float>(k + 1);
    m.damping_coefficient(1, 0) = 7;
    return m;
}

TEST_F(InputDataReport, LoadsAndPolynomials) {
    const std::string text = report_text(loads_model(3));
    const std::string p = "\n    ";
    // Vibration: amplitude with its unit and frequency; the phase is not written; no table lines.
    EXPECT_NE(text.find("\n\n   Узел 1,  силовое воздействие:  Вибрация" + p + "Амплитуда = 50  H" + p +
                        "Частота   = 3 гц\n\n   Узел 2,"),
              std::string::npos)
        << text;
    // A trapezoid pulse with second amplitude 0: the first pause, rise, hold, fall and the second pause.
    EXPECT_NE(text.find("   Узел 2,  кинематическое воздействие:  Трапецеидальные импульсы" + p +
                        "Количество циклов = 2" + p + "Амплитуда 1-го всплеска [м]  = 0.01" + p +
                        "Амплитуда 2-го всплеска [м]  = 0" + p + "Длительность 1-й паузы       = 1 c" + p +
                        "Длительность 1-го нарастания = 2 c" + p + "Длительность участка  Const  = 3 c" + p +
                        "Длительность 1-го убывания   = 4 c" + p + "Длительность 2-й паузы       = 5 c\n\n"),
              std::string::npos)
        << text;
    // The table node: its header as a standard node too, then 14 values on three lines (6, 6, 2).
    EXPECT_NE(text.find("   Узел 3,  силовое воздействие:  Табличная нагрузка" + p + "Узел 3.  Табличная нагрузка:" + p +
                        "     задана в  13  точках,  с шагом 0.5 c\n 0 1 2 3 4 5\n 6 7 8 9 10 11\n 12 13\n"),
              std::string::npos)
        << text;
    // Ds = 3: the four stiffness coefficients on a line of their own; Dd = 0: " H*c/м".
    EXPECT_NE(text.find("\n           Жесткость:  \n    1.000e+00    2.000e+00    3.000e+00    4.000e+00"
                        "\n           Демпфирование:  7 H*c/м\n"),
              std::string::npos)
        << text;
    // Ds = 0: one coefficient followed by " H/м".
    EXPECT_NE(report_text(loads_model(0)).find("\n           Жесткость:      1.000e+00 H/м\n"), std::string::npos);
}

TEST_F(InputDataReport, PulsesWithASecondAmplitudeAndPiecewiseLinks) {
    EditorModel m;
    ASSERT_TRUE(create_model_storage(m, make_dimensions(2, 1, 0, 1, 0, 0, 1, 0, 0)));
    m.nodes[1] = {1, LOAD_SINE_PULSES};
    m.nodes[2] = {0, LOAD_NONE};
    const float pulses[] = {1, 10, 20, 1, 2, 3, 4, 5, 6, 7, 8};
    std::copy(std::begin(pulses), std::end(pulses), m.standard_load(1).begin());
    m.links[1] = {1, 2, 1};
    m.characteristics[1] = make_record({1, 0}, {{0, 0.01f, 100, 5000, 0, 0}, {0.01f, 0.05f, 150, 0, 0, 0}});
    m.characteristics[2] = make_record({0}, {{0, 1, 200, 0, 0, 0}});
    m.characteristics[3] = m.characteristics[2];
    m.characteristics[4] = make_record({3}, {{0, 2, 1, 2, 3, 4}});
    const std::string text = report_text(m);
    const std::string p = "\n    ";
    EXPECT_NE(text.find("Амплитуда 2-го всплеска [H]  = 20" + p + "Длительность 1-й паузы       = 1 c"), std::string::npos);
    EXPECT_NE(text.find("Длительность 2-й паузы       = 5 c" + p + "Длительность 2-го нарастания = 6 c" + p +
                        "Длительность участка  Const  = 7 c" + p + "Длительность 2-го убывания   = 8 c"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n    Связь 1 между узлами  1 2\n           Жесткость на растяжение:  число участков = 2"
                        "\n   Степень         Границы            Коэффициенты"
                        "\n      1      0.000e+00   1.000e-02     1.000e+02   5.000e+03"
                        "\n      0      1.000e-02   5.000e-02     1.500e+02"
                        "\n           Жесткость на сжатие:  число участков = 1"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n           Демпфирование на сжатие:  число участков = 1"
                        "\n   Степень         Границы            Коэффициенты"
                        "\n      3      0.000e+00   2.000e+00     1.000e+00   2.000e+00   3.000e+00   4.000e+00\n"),
              std::string::npos)
        << text;
}

}  // namespace
