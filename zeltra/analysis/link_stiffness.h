// zeltra2's stiffness replacements. Every link has one linear stiffness slot, c0 of its polynomial row
// (a piecewise link's row carries no polynomial, so the slot holds its replacement stiffness). A
// frequency pass builds its matrix from the slots: the linear part of the model, or each link replaced
// by its smallest or its largest stiffness over the deformations 0..Smax. The slots as they were before
// the first pass wait in a scratch file for the second.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "zeltra/model/model_storage.h"

namespace zeltra {

// zeltra2's scratch file of the slots, in the current directory.
inline constexpr const char* STIFFNESS_SCRATCH_FILE = "$$zlt$$.zlt";

// Nodes with a positive code: the nodes that move and have a row of the frequency matrix.
int16_t moving_node_count(const ProgramModel& model);
// A piecewise link, or a polynomial stiffness term c_k (k >= 1) that is not 0.
bool model_is_nonlinear(const ProgramModel& model);
// A polynomial link whose polynomial has terms beyond c0 (stiffness degree above 0): the linear part is
// then something to compute on its own.
bool has_polynomial_stiffness_terms(const ProgramModel& model);

double& stiffness_slot(ProgramModel& model, int link);
double stiffness_slot(const ProgramModel& model, int link);

// The linear stiffness of a piecewise link: the first value above 0 among c0 and c1 of section 1 and c0
// of section 2 of its stiffness-in-tension record, else c1 of section 2.
double piecewise_linear_stiffness(const PiecewiseCharacteristic& tension);

// Puts every piecewise link's linear stiffness into its slot, then writes the slots of all links to the
// scratch stream, one " %.17lg" a link in link order (every digit, so that they come back unchanged).
// False when a write fails.
bool write_stiffness_scratch(ProgramModel& model, std::FILE* scratch);
// Reads the slots back from the stream's start ("%lg" a link). False, with the slots as they were, when
// a value is missing or not finite.
bool read_stiffness_scratch(std::FILE* scratch, ProgramModel& model);

// Replace each link's slot by its smallest positive (min) or its largest (max) stiffness over the
// deformations 0..Smax. smax holds one value a link, 1-based; a value of 0 or less stands for each
// record's whole characteristic. A polynomial is sampled at 101 points j Smax / 100 (only when the
// stiffness degree is above 0); a piecewise link at 21 points of each section of its two stiffness
// records, up to Smax. Both start from |c0| (of section 1 of the tension record for a piecewise link);
// the smallest ignores values of 0 and below, and one above 1e33 becomes 1.
void min_link_stiffness(ProgramModel& model, std::span<const float> smax);
void max_link_stiffness(ProgramModel& model, std::span<const float> smax);

}  // namespace zeltra
