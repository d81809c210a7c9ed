/*
 * Writes a whole model as plain CP866 text, in the order dimensions, nodes, loads, links and, if
 * the user wants them, coordinates. The dialog function opens a ReportOutput and hands the same
 * object down to each writer, so the parts must run in reading order: they append and do not go
 * back. The writers take the model as const and index nodes, links and piecewise sections from 1.
 * A node's code carries two facts used throughout: its sign gives the node type, and the number
 * taken from it selects the load's parameters.
 */
#include "zeltra/editor/input_data_report.h"

#include <algorithm>

#include "dos/toolkit/output_dialogs.h"
#include "dos/toolkit/text_boxes.h"
#include "platform/pc/cp866.h"

namespace zeltra {

namespace {

using toolkit::ReportOutput;

// Most lines begin with a line end and four blanks.
constexpr const char* P = "\n    ";

// Only the sign counts: 3 is a moving node, 0 a fixed one, -3 a moving support. The three texts
// are padded to one width so that the column after them lines up.
const char* node_type_text(int16_t node_code) {
    if (node_code > 0) return "  Подвижный      "_cp866;
    if (node_code == 0) return "  Неподвижный    "_cp866;
    return "  Подвижная опора"_cp866;
}

// A kind outside the known ones gives an empty string, so the result can be handed to write() and
// to %s without a check.
const char* load_kind_text(int16_t load_kind) {
    switch (load_kind) {
    case LOAD_NONE: return "     ";
    case LOAD_VIBRATION: return "Вибрация"_cp866;
    case LOAD_SINE_PULSES: return "Sin - импульсы"_cp866;
    case LOAD_TRAPEZOID_PULSES: return "Трапецеидальные импульсы"_cp866;
    case LOAD_TABLE: return "Табличная нагрузка"_cp866;
    default: return "";
    }
}

double value(float v) { return static_cast<double>(v); }

// The counts are those stored in the dimensions, not counted afresh from the nodes and links. A
// caller that changes a node's type has to keep moving_node_count in step, or this heading and the
// node table below it disagree.
void write_dimensions(const ModelDimensions& d, ReportOutput& out) {
    out.write("\n    ИСХОДНЫЕ  ДАННЫЕ\n"_cp866);
    out.print("%sКоличество узлов  = %d"_cp866, P, d.node_count);
    out.print("%sИз них подвижных  = %d"_cp866, P, d.moving_node_count);
    out.print("%sКоличество связей = %d"_cp866, P, d.link_count());
    out.print("%sИз них: задаваемых полиномами  = %d"_cp866, P, d.polynomial_link_count);
    out.print("%s        задаваемых по участкам = %d"_cp866, P, d.piecewise_link_count);
    out.print("%sCтепень полиномов жесткости        = %d"_cp866, P, d.stiffness_degree);
    out.print("%sCтепень полиномов демпфирования    = %d"_cp866, P, d.damping_degree);
    out.print("%sУзлов со 'стандартными' нагрузками = %d"_cp866, P, d.standard_load_count);
    out.print("%s с таблично задаваемыми нагрузками = %d"_cp866, P, d.table_load_count);
}

void write_nodes(const EditorModel& m, ReportOutput& out) {
    out.write("\n\n    Данные по узлам:\n"_cp866);
    out.write("\n     N    Тип      Масса [кг]   Тип нагрузки"_cp866);
    for (int i = 1; i <= m.node_count(); ++i) {
        const NodeRecord& n = m.nodes[static_cast<size_t>(i)];
        out.print("\n %5d", i);
        out.write(node_type_text(n.node_code));
        // A mass is written for moving nodes only; a support gets blanks in its place, so the load
        // kind still follows in the same line.
        if (n.node_code > 0)
            out.print(" %g  ", value(m.mass[static_cast<size_t>(i)]));
        else
            out.write("     ");
        out.write(load_kind_text(n.load_kind));
    }
}

// The load number must already have been checked against the standard load count, as write_loads
// does, because it indexes the storage here without a test.
void write_standard_load(const EditorModel& m, const NodeRecord& n, ReportOutput& out) {
    const auto load = m.standard_load(load_number(n.node_code));
    // A moving node is loaded by a force and a support by a displacement, so the same amplitude
    // slot is labelled in newtons or in metres according to the sign of the node code.
    const bool force = n.node_code > 0;
    if (n.load_kind == LOAD_VIBRATION) {
        out.print("%sАмплитуда = %g "_cp866, P, value(load[SL_AMPLITUDE_1]));
        out.write(force ? " H" : " м"_cp866);
        // The slots are shared between the kinds: what is the second burst's amplitude for pulses
        // holds the frequency for a vibration.
        out.print("%sЧастота   = %g гц"_cp866, P, value(load[SL_AMPLITUDE_2]));  // the phase is not written
        return;
    }
    // write_loads calls this for table loads too, and they leave here without output.
    if (n.load_kind != LOAD_SINE_PULSES && n.load_kind != LOAD_TRAPEZOID_PULSES) return;
    out.print("%sКоличество циклов = %g"_cp866, P, value(load[SL_CYCLES]));
    if (force) {
        out.print("%sАмплитуда 1-го всплеска [H]  = %g"_cp866, P, value(load[SL_AMPLITUDE_1]));
        out.print("%sАмплитуда 2-го всплеска [H]  = %g"_cp866, P, value(load[SL_AMPLITUDE_2]));
    } else {
        out.print("%sАмплитуда 1-го всплеска [м]  = %g"_cp866, P, value(load[SL_AMPLITUDE_1]));
        out.print("%sАмплитуда 2-го всплеска [м]  = %g"_cp866, P, value(load[SL_AMPLITUDE_2]));
    }
    out.print("%sДлительность 1-й паузы       = %g c"_cp866, P, value(load[SL_FIRST_PAUSE]));
    out.print("%sДлительность 1-го нарастания = %g c"_cp866, P, value(load[SL_FIRST_RISE]));
    out.print("%sДлительность участка  Const  = %g c"_cp866, P, value(load[SL_FIRST_HOLD]));
    out.print("%sДлительность 1-го убывания   = %g c"_cp866, P, value(load[SL_FIRST_FALL]));
    out.print("%sДлительность 2-й паузы       = %g c"_cp866, P, value(load[SL_SECOND_PAUSE]));
    // With a second amplitude of zero there is no second burst to describe, so its rise, hold and
    // fall are left out. The second pause is still written, since it belongs to the cycle either
    // way.
    if (load[SL_AMPLITUDE_2] != 0) {
        out.print("%sДлительность 2-го нарастания = %g c"_cp866, P, value(load[SL_SECOND_RISE]));
        out.print("%sДлительность участка  Const  = %g c"_cp866, P, value(load[SL_SECOND_HOLD]));
        out.print("%sДлительность 2-го убывания   = %g c"_cp866, P, value(load[SL_SECOND_FALL]));
    }
}

void write_load_table(const EditorModel& m, int node, int k, ReportOutput& out) {
    // This is the last index, not a length: the values run from 0 to it, so 5 stands for six
    // values.
    const int last = m.table_last_index[static_cast<size_t>(k)];
    out.print("%sУзел %d.  Табличная нагрузка:"_cp866, P, node);
    out.print("%s     задана в  %d  точках,  с шагом %g c\n"_cp866, P, last, value(m.table_step[static_cast<size_t>(k)]));
    const auto values = m.table(k);
    // The stored last index is cut to what the table storage holds. With 10 values in storage and
    // a last index of 12, shown is 9; with empty storage it is -1 and the loop writes nothing.
    const int shown = std::min(last, static_cast<int>(values.size()) - 1);
    for (int j = 0; j <= shown; ++j) {
        // The test on j > 0 keeps an empty line from appearing before the first value. Indices 0
        // to 5 fill the first line, and 6 starts the second.
        if (j > 0 && j % 6 == 0) out.write("\n");  // six values a line
        out.print(" %g", value(values[static_cast<size_t>(j)]));
    }
}

// Goes through the nodes rather than the loads, so a load number shared by two nodes is written
// out under both of them.
void write_loads(const EditorModel& m, ReportOutput& out) {
    const ModelDimensions& d = m.dimensions;
    if (d.standard_load_count <= 0 && d.table_load_count <= 0) return;
    out.write("\n\n    Данные по нагрузкам:"_cp866);
    for (int i = 1; i <= m.node_count(); ++i) {
        const NodeRecord& n = m.nodes[static_cast<size_t>(i)];
        if (!node_is_loaded(n)) continue;
        // Standard loads and load tables are numbered separately, so this one number is compared
        // with a different count in each of the two branches below.
        const int k = load_number(n.node_code);
        if (d.standard_load_count > 0) {
            out.print("\n\n   Узел %d, "_cp866, i);
            out.write(n.node_code > 0 ? " силовое воздействие: "_cp866 : " кинематическое воздействие: "_cp866);
            out.print(" %s", load_kind_text(n.load_kind));
            if (k <= d.standard_load_count) write_standard_load(m, n, out);
        }
        // Without standard loads the branch above is skipped along with its node heading;
        // write_load_table names the node itself, so the table can still be told apart.
        if (d.table_load_count > 0 && n.load_kind == LOAD_TABLE && k <= d.table_load_count) write_load_table(m, i, k, out);
    }
}

void write_links(const EditorModel& m, ReportOutput& out) {
    const ModelDimensions& d = m.dimensions;
    out.write("\n\n       Данные по связям:\n"_cp866);
    for (int j = 1; j <= m.link_count(); ++j) {
        const Link& l = m.links[static_cast<size_t>(j)];
        out.print("%sСвязь %d между узлами  %d %d"_cp866, P, j, l.node_a, l.node_b);
        // The two kinds of link keep their data in different places: a polynomial link has
        // coefficients under its own number j, a piecewise link points to characteristic records.
        // The continue below keeps the first from being read as the second.
        if (!is_piecewise(l)) {
            out.write("\n           Жесткость:  "_cp866);
            // Four or more coefficients get a line of their own. Degree 2 gives three values after
            // the label, degree 3 gives four on a new line.
            if (d.stiffness_degree > 2) out.write("\n");
            for (int k = 0; k <= d.stiffness_degree; ++k) out.print(" %12.3e", value(m.stiffness_coefficient(j, k)));
            // The unit is written for degree 0 only, where the single coefficient is itself the
            // stiffness; higher coefficients have other units.
            if (d.stiffness_degree == 0) out.write(" H/м"_cp866);
            out.write("\n           Демпфирование: "_cp866);
            if (d.damping_degree > 2) out.write("\n");
            for (int k = 0; k <= d.damping_degree; ++k) out.print(" %g", value(m.damping_coefficient(j, k)));
            if (d.damping_degree == 0) out.write(" H*c/м"_cp866);
            continue;
        }
        // For a piecewise link the link kind doubles as the base of its four records, and the
        // offsets added below pick tension or compression, stiffness or damping.
        const int k = l.link_kind;
        out.write("\n           Жесткость на растяжение:"_cp866);
        print_characteristic(k + STIFFNESS_TENSION, m.characteristics, out);
        out.write("\n           Жесткость на сжатие:"_cp866);
        print_characteristic(k + STIFFNESS_COMPRESSION, m.characteristics, out);
        out.write("\n           Демпфирование на растяжение:"_cp866);
        print_characteristic(k + DAMPING_TENSION, m.characteristics, out);
        out.write("\n           Демпфирование на сжатие:"_cp866);
        print_characteristic(k + DAMPING_COMPRESSION, m.characteristics, out);
    }
    out.write("\n");
}

}  // namespace

void print_characteristic(int record, std::span<const PiecewiseCharacteristic> records, ReportOutput& out) {
    if (record < 0 || static_cast<size_t>(record) >= records.size()) return;
    const PiecewiseCharacteristic& r = records[static_cast<size_t>(record)];
    // The loop runs on the clamped count, while the line below writes the stored count as it is,
    // so a damaged record shows its number without being read past its sections.
    const int n = std::clamp(r.section_count(), 0, MAX_SECTIONS);
    out.print("  число участков = %d"_cp866, r.section_count());
    out.write("\n   Степень         Границы            Коэффициенты"_cp866);
    for (int s = 1; s <= n; ++s) {
        const CharacteristicSection section = r.section(s);
        out.print("\n      %d    %11.3e %11.3e  ", section.degree, value(section.start), value(section.end));
        // A polynomial of degree d has d + 1 coefficients, hence the loop to degree inclusive; the
        // clamp keeps a bad stored degree within the coefficient array.
        const int degree = std::clamp(static_cast<int>(section.degree), 0, MAX_SECTION_DEGREE);
        for (int c = 0; c <= degree; ++c) out.print(" %11.3e", value(section.c[static_cast<size_t>(c)]));
    }
}

void write_input_data_report(const EditorModel& model, ReportOutput& out) {
    write_dimensions(model.dimensions, out);
    write_nodes(model, out);
    write_loads(model, out);
    write_links(model, out);
}

void write_node_coordinates(const EditorModel& model, ReportOutput& out) {
    out.write("\n     N     Координаты узла\n"_cp866);
    for (int i = 1; i <= model.node_count(); ++i)
        out.print("\n %5d    %g   %g   %g", i, value(model.coordinate(i, 0)), value(model.coordinate(i, 1)),
                  value(model.coordinate(i, 2)));
    out.write("\n");
}

int16_t print_input_data_report(const EditorModel& model, int16_t results_to_files) {
    ReportOutput out;
    // The return value tells only a declined dialog apart: an output that could not be opened
    // gives 0, just as a finished report does.
    switch (out.open(results_to_files, 1)) {
    case toolkit::ReportOpen::declined: return out.dialog_answer();
    case toolkit::ReportOpen::not_opened: return 0;
    case toolkit::ReportOpen::opened: break;
    }
    write_input_data_report(model, out);
    const char* const answers[] = {"  Да  "_cp866, "  Нет  "_cp866};
    // Answer 0 is Yes, and anything else leaves the coordinates out. The question comes once the
    // main part is written, so the coordinates follow it in the same output.
    const bool coordinates = toolkit::choice_box(" Координаты узлов печатать ?"_cp866, answers, 0, 1, 0, 0, 0, 0) == 0;
    if (coordinates) write_node_coordinates(model, out);
    const bool to_file = out.to_file();
    // close() stands first in the condition so that it runs whatever the other two values are;
    // moved behind them, it would be skipped for printer output.
    if (out.close() && to_file && coordinates) toolkit::show_notice(1);
    return 0;
}

}  // namespace zeltra
