// The first input of a new model: one text-mode dialogue that fills the whole model but its coordinates,
// node by node (type, load kind, load number, mass), then the parameters of every load, the link
// structure with each link's kind, the polynomial coefficients and the piecewise characteristic sets.
// Esc, and a value that breaks its rule, abandon the whole input.
#pragma once

#include <cstdint>

#include "zeltra/model/model_storage.h"

namespace zeltra {

// What the input has given out so far.
struct FirstInputCounts {
    int16_t moving_nodes = 0;
    int16_t standard_loaded = 0;  // nodes given a standard load (a place each, shared numbers too)
    int16_t table_loaded = 0;     // nodes given a load table
    int16_t polynomial_links = 0;
    int16_t piecewise_links = 0;
};

// The input into `model`, whose storage is fresh for its dimensions. The number of moving nodes (also
// stored as the model's moving-node count), or 0 when the input was abandoned or no node is a moving
// node (then it ends after the nodes). The characteristic builder's print items send their output to
// files when results_to_files is set.
int16_t enter_new_model(EditorModel& model, int16_t results_to_files);

// The link structure on a cleared screen: each link's two nodes and its kind, then the structure check
// with its questions. `row` is the text row the output ended on. 1 done, 0 abandoned.
int16_t enter_link_structure(EditorModel& model, int16_t& row, FirstInputCounts& counts);

// Results of confirm_same_load_input.
inline constexpr int16_t LOAD_NUMBER_ACCEPTED = 0;
inline constexpr int16_t LOAD_NUMBER_AGAIN = 1;

// The load number just typed for `node` is that of `other_node` too. On the two rows below `row` (at
// most 23), in `colour`: the same load only when both nodes have the same load kind and node type, and
// the user says so. The rows are blanked afterwards.
int16_t confirm_same_load_input(int16_t number, int16_t other_node, int16_t node, const EditorModel& model,
                                int16_t row, int16_t colour);

// Results of ask_abort_input.
inline constexpr int16_t ABANDON_INPUT = 0;
inline constexpr int16_t REPEAT_ENTRY = 1;
inline constexpr int16_t ABORT_QUESTION_ESC = 2;

// Esc in a link's node field: abandon the input, or repeat the entry.
int16_t ask_abort_input();

}  // namespace zeltra
