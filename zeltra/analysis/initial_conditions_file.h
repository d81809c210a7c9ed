// The initial-conditions file: the state an integration run starts from.
//
// Text: " %d\n" with the gravity flag (0: the state is a static deflection, so gravity always acts;
// 1: the run asks), then per node 1..node_count its velocity (m/s) and displacement (m), blank-separated.
// Each way of making the state writes its own form; every form reads back as node_count pairs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace zeltra {

inline constexpr int16_t INITIAL_CONDITIONS_WRITTEN = 0;
inline constexpr int16_t INITIAL_CONDITIONS_NOT_CREATED = 1;  // not created, or a write or the close failed

// All arrays are 1-based (element 0 unused). Each writer replaces the old file only when every write
// and the close succeeded.

// Flag 1; " 0" node_count times, a line break, " 0" node_count times, a line break.
int16_t write_zero_initial_conditions(const std::string& path, int16_t node_count);
// Flag 1; " %g %g" (velocity, displacement) per node: the last state of a previous run.
int16_t write_previous_run_initial_conditions(const std::string& path, int16_t node_count, const float* velocity,
                                              const float* displacement);
// gravity_flag (0 for a static deflection); " 0 %g" per node: velocity 0 and the displacement.
int16_t write_static_deflection_initial_conditions(const std::string& path, int16_t gravity_flag,
                                                   int16_t node_count, const double* displacement);
// gravity_flag; " %g %g" for a moving node (code > 0), " 0 0" for any other: the state table of the
// manual entry and of the editing.
int16_t write_table_initial_conditions(const std::string& path, int16_t gravity_flag, int16_t node_count,
                                       const int16_t* node_codes, const float* velocity, const float* displacement);

inline constexpr int16_t INITIAL_CONDITIONS_READ = 0;
inline constexpr int16_t INITIAL_CONDITIONS_NOT_FOUND = 1;
inline constexpr int16_t INITIAL_CONDITIONS_SHORT = 2;    // fewer pairs than nodes
inline constexpr int16_t INITIAL_CONDITIONS_DAMAGED = 3;  // a word that is no number, or a non-finite number

// Reads the flag and node_count pairs (velocity first) into the 1-based arrays. On any result but
// INITIAL_CONDITIONS_READ nothing of the caller's is changed.
int16_t read_initial_conditions(const std::string& path, int16_t node_count, int16_t& gravity_flag,
                                double* velocity, double* displacement);
// The same from an open stream, read to its end; the caller closes it.
int16_t read_initial_conditions(std::FILE* stream, int16_t node_count, int16_t& gravity_flag, double* velocity,
                                double* displacement);

// The same into float arrays (a table of the state that is edited and written again): a value beyond the
// float range is damage, for a file written from it would be damaged for every reader.
int16_t read_initial_conditions(const std::string& path, int16_t node_count, int16_t& gravity_flag,
                                float* velocity, float* displacement);
int16_t read_initial_conditions(std::FILE* stream, int16_t node_count, int16_t& gravity_flag, float* velocity,
                                float* displacement);

}  // namespace zeltra
