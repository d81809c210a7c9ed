// Steps that zeltra5's requests share: the strip's questions and refusals, the data set's memory, the
// time of a record, the title line, and keeping a drawn plot's data.
#pragma once

#include <cstdint>
#include <span>

#include "zeltra/viewers/result_viewer.h"

namespace zeltra {

// A number asked on a fresh strip: the text at (x0 + 2, y0 + 129), the field at x0 + field_dx on that
// row. Esc or an empty field give NO_VALUE_INT.
int16_t ask_on_fresh_strip(const ResultViewer& v, const char* text, int16_t field_dx);

// A number checked against a count (nodes "узлов", links "связей"): below 1 the strip is cleared; above
// the count the strip says how many there are. True when 1 <= number <= count.
bool number_within(const ResultViewer& v, int16_t number, int16_t count, const char* word);

// " Номер связи = " on a fresh strip, checked against the link count; 0 when refused.
int16_t ask_link_number(const ResultViewer& v);

// A link whose both ends are nodes of the model, else the strip's refusal (the file allows an end of 0;
// such a link has no ends to measure, nor could it be run).
bool link_joins_nodes_or_say(const ResultViewer& v, int16_t link);

// A refusal on a fresh strip: the text (with the number in place of a %d) in red on its first row, 18
// ticks.
void refuse_on_strip(const ResultViewer& v, const char* text, int number = 0);

// A node that is neither a fixed support nor without load, else the strip's refusal; the texts are
// those of the request (a %d takes the node's number).
bool node_is_loaded_or_say(const ResultViewer& v, int16_t node, const char* support_text, const char* no_load_text);

// " Нехватает оперативной памяти " in the centred graphics message, until a key or a click.
void say_no_memory();

// The data set's values; without memory " Нехватает оперативной памяти " (as say_no_memory) and false.
bool allocate_or_say(DataSet& d, int16_t rows, int32_t row_length);

// The time of record r: r dt M, in seconds for the load laws and as stored in a data set.
double record_seconds(const ResultsHeader& h, int32_t r);
float record_time(const ResultsHeader& h, int32_t r);

// How reading a time history ended: bad_load when a load law cannot be computed.
enum class SeriesRead : int8_t { read, short_results, no_memory, bad_load };

// A link's signed deformation record by record into deformation (one value a record): u_a - u_b of its
// nodes read from the results file, then signed by deformation_sign (the tension axis asked once). The
// two work rows are the request's own; without memory for them the message box says so.
SeriesRead read_link_deformation(ResultViewer& v, int16_t link, std::span<float> deformation);

// Rows first..last of the data set over row 0 in the window, colour 1, no title, reference 0.
void plot_data_set(const ResultViewer& v, const DataSet& d, int16_t first, int16_t last, int16_t normalise,
                   int16_t numbering);

// The drawn plot's data become the viewer's, marked with the window and page.
void keep_plot(ResultViewer& v, DataSet&& d);

// The strip's text when the model's load law cannot be computed (a model changed after its run).
void say_bad_load(const ResultViewer& v, int16_t node);

}  // namespace zeltra
