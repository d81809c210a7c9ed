// zeltra2's frequency passes: the mass-divided stiffness matrix of the moving nodes, its eigenvalues,
// the frequencies they give, the table of natural frequencies or resonance intervals, the largest step
// and the report.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "zeltra/model/model_storage.h"

namespace zeltra {

enum FrequencySolveResult : int16_t {
    FREQUENCIES_SOLVED = 0,       // also after a solver failure (solver_error)
    FREQUENCIES_NO_MEMORY = 1,    // the matrix could not be had
    FREQUENCIES_ZERO_MASSES = 2,  // moving nodes of mass 0 or less (zero_masses of them)
    FREQUENCIES_BAD_INDEX = 3,    // a link end outside 1..node count (ll, pp: its node numbers - 1)
};

struct FrequencySolution {
    FrequencySolveResult result = FREQUENCIES_SOLVED;
    int16_t solver_error = 0;  // SCH's result when it was not 0; the eigenvalues it did not reach are 0
    int16_t zero_masses = 0;
    int16_t ll = 0;
    int16_t pp = 0;
    // The eigenvalues, one per moving node.
    std::vector<double> wr, wi;
};

// The matrix spans the moving nodes in node order, the supports held at rest: the i-th moving node is
// row and column i - 1. From the stiffness slots A = -K: a link between two moving nodes adds to both
// diagonals and both couplings, a link from a moving node to a support to that node's diagonal only.
// Each row is divided by its node's mass; then SCH.
FrequencySolution solve_frequency_matrix(const ProgramModel& model);

// The line (CP866) that tells of a link end outside the matrix, or else of the solver giving up; empty
// when the solution has neither.
std::string frequency_failure_text(const FrequencySolution& solution);

struct PassFrequencies {
    std::vector<float> frequencies;  // Hz, one per eigenvalue position
    int16_t complex_count = 0;       // eigenvalues with an imaginary part above 0.05
};
// f = sqrt(|Re|) / 6.2832 of each eigenvalue, a real part below 0.0001 in size taken as 0 (in the
// solution too).
PassFrequencies pass_frequencies(FrequencySolution& solution);

// Sorts the row ascending by magnitude, its zeros first; the number of values above 1e-15 in size.
int16_t sort_frequencies(std::span<float> row);

// What the table shows: one column of natural frequencies, or the lower and upper bounds of the
// resonance intervals. Both rows are sorted with their zeros and paired rank by rank; the table holds
// the ranks whose upper bound (the last pass's value) is above 0.
struct FrequencyTable {
    int16_t columns = 1;
    int16_t rows = 0;
    std::vector<float> data;  // column-major: row i (from 0) of column j (from 1) at i + rows (j - 1)
    double highest = 0.0;     // the highest frequency of the passes
};
FrequencyTable frequency_table(std::vector<float> first, const std::vector<float>* second);

// 0.08 / the highest frequency; none when no frequency is above 0.
std::optional<double> largest_step(const FrequencyTable& table);

// The report (CP866): its heading, a line a row numbered from 1 and, with a largest step, its line.
std::string frequency_report(const FrequencyTable& table, std::optional<double> dt_max);

}  // namespace zeltra
