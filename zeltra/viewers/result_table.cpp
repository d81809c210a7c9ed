/*
 * Turns a plot's data set into text, first a heading chosen by its kind, then one line per record
 * or point. The data set holds a curve in each row while the table shows it as a column, so the
 * writer walks the columns outside and the rows inside. The heading names must therefore follow
 * the order of the rows.
 */
#include "zeltra/viewers/result_table.h"

#include <cstdio>

namespace zeltra {

namespace {

std::string column(const char* format, int value = 0) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string result_table_header(const DataSet& d) {
    static const char* const phase_columns[] = {"V            U", "S            U", "S            V",
                                                "F            U", "F            V", "F            S"};
    const std::string time_header = "\n    i       T";
    switch (d.kind) {
        case DataKind::node_quantity: {
            static const char letters[] = {'U', 'V', 'S'};  // acceleration, velocity, displacement
            std::string h = time_header;
            for (int16_t node : d.nodes) {
                char text[32];
                // A quantity outside 0 to 2 falls back to U. Velocity at node 12 is headed V12.
                std::snprintf(text, sizeof text, "           %c%d", letters[d.quantity < 0 || d.quantity > 2 ? 0 : d.quantity],
                              node);
                h += text;
            }
            return h;
        }
        case DataKind::deformation:
            return time_header + column("            D%d", d.link);
        case DataKind::load:
            // A positive node code gives one load column, any other code three.
            return d.node_code > 0 ? time_header + "            F"
                                   : time_header + "            S" + "            V" + "            U";
        case DataKind::phase:
            // For a phase plot the quantity field holds the pair's index, so 0 gives V and U.
            return std::string("\n\n    i      ") + phase_columns[d.quantity >= 0 && d.quantity <= 5 ? d.quantity : 0];
        case DataKind::stiffness:
            return "\n\n    i       S            C";
        case DataKind::damping:
            return "\n\n    i       V            h";
        case DataKind::spectrum:
            return "";
    }
    // Reached only when kind holds none of the enumerators above.
    return "";
}

void write_result_table(toolkit::ReportOutput& out, const DataSet& d) {
    out.write(result_table_header(d));
    out.write("\n");
    for (int32_t c = 0; c < d.row_length(); ++c) {
        std::string line = column("\n%5d", c);
        // Two rows of three values give three lines with two values each, after the index.
        for (int16_t r = 0; r < d.rows(); ++r) {
            char value[32];
            // Each value takes 13 characters: 1250 prints as 1.250e+03 with four blanks before it.
            std::snprintf(value, sizeof value, "  %11.3e", d.row(r)[static_cast<std::size_t>(c)]);
            line += value;
        }
        out.write(line);
    }
    out.write("\n");
}

}  // namespace zeltra
