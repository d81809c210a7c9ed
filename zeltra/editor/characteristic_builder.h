// zeltra1's builder of piecewise characteristics. A piecewise link's set holds four records (stiffness
// in tension and in compression, damping in tension and in compression); the user gives each record's
// sections by their bounds, a degree and the values at degree + 1 equally spaced points, and the builder
// fits each section's polynomial through them. The screen shows the record's graph above nine rows of
// items; its print item sends the graph and the parameters to the printer or to files.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dos/toolkit/report_output.h"
#include "zeltra/model/model_storage.h"

namespace zeltra {

// The kind of a record: its place in the set, 1..4.
inline constexpr int16_t STIFFNESS_IN_TENSION = 1;
inline constexpr int16_t STIFFNESS_IN_COMPRESSION = 2;
inline constexpr int16_t DAMPING_IN_TENSION = 3;
inline constexpr int16_t DAMPING_IN_COMPRESSION = 4;

// The edit flag of build_characteristic.
inline constexpr int16_t NEW_CHARACTERISTIC = 0;   // the record is cleared and its sections asked first
inline constexpr int16_t EDIT_CHARACTERISTIC = 1;  // the record as it stands

// The texts of the screens and of the parameter text that depend on the kind (CP866).
struct CharacteristicLabels {
    const char* kind_word;       // in the title: "Жесткостная", "Демпфирующая"
    const char* direction_word;  // "растяжения", "сжатия"
    const char* degree0_label;   // the value of a degree-0 section
    char letter;                 // of the point labels "C0 = ".."C3 = "
    const char* start_label;     // rows 3 and 4
    const char* end_label;
    std::array<const char*, 2> hints;  // what the start and end letters mean
    const char* unit;            // after the values table's heading
};

// The labels of a kind 1..4 (a kind outside it counts as the nearest).
CharacteristicLabels set_characteristic_labels(int16_t kind);
// "C0 = ", "H2 = ", ...
std::string point_label(const CharacteristicLabels& labels, int point);

// Builds the four records k..k+3 of the link's set (k its link kind): the tension records as new records
// until one is given; for each compression record the question whether to form it anew or to copy the
// tension record (Esc copies, and so does a new record that was abandoned). A link that is not piecewise,
// or whose set does not fit the record storage, is left alone. The print items send their output to
// files when results_to_files is set (StatusFile.results_to_files), else to the printer.
void build_characteristic_set(int16_t link, EditorModel& model, int16_t results_to_files);

// The builder of one record on the 640 x 350 graphics screen, for the link's record of that kind at
// record_index. The record's section count when the user leaves; 0 when a new record's sections were not
// given (Esc, or a count outside 1..7), and for a kind or record outside the storage.
int16_t build_characteristic(int16_t edit, int16_t link, int16_t kind, int16_t record_index, EditorModel& model,
                             int16_t results_to_files);

// The equally spaced points of section s from its start to its end, degree + 1 of them (the start alone
// for degree 0), and the section's values at them.
void sample_section_points(const PiecewiseCharacteristic& record, int s, std::array<double, 4>& x,
                           std::array<double, 4>& y);

// One turn's picture of the builder's screen: the graph with its message, the nine rows' labels (the
// current row in colour 12) and the values of rows 0..4 for the current section.
void draw_builder_screen(const PiecewiseCharacteristic& record, const CharacteristicLabels& labels, int16_t row,
                         int16_t section);

// The print item's question: 1 the graph, 2 the parameters, 3 both, 4 leave, 5 Esc.
int16_t ask_characteristic_output(int16_t results_to_files);
// The print item: the question, then the graph (the screen from (0, 0) to the right edge and y 200) as
// a BMP file or on the printer, and the parameters through a text-output file or the printer.
void output_characteristic(const PiecewiseCharacteristic& record, const CharacteristicLabels& labels,
                           int16_t results_to_files);
// The parameter text: each section's bounds and, above degree 0, its values at the equally spaced points
// with its coefficients, or its one value.
void write_characteristic_parameters(const PiecewiseCharacteristic& record, const CharacteristicLabels& labels,
                                     toolkit::ReportOutput& out);

}  // namespace zeltra
