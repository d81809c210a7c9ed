// Load laws: the value of a node's load at a time t and, for a prescribed motion, its first and second
// time derivatives.
#pragma once

#include "zeltra/model/model_storage.h"

#include <cstdint>

namespace zeltra {

// Results of the engine's routines.
inline constexpr int16_t ENGINE_OK = 0;
// The motion diverged: a displacement beyond 111 m, a node force beyond 1e30 N, or a value that is
// no longer finite.
inline constexpr int16_t ENGINE_DIVERGED = 1;
// The model asks for a division by zero (a moving node of mass 0, a load table of step 0, a pulse front
// of length 0) or names storage it does not have. The programs refuse such models before a run
// (check_engine_model); the engine reports them instead of computing with them.
inline constexpr int16_t ENGINE_BAD_MODEL = 2;

// The law of load number |law| of type law_type (LOAD_VIBRATION .. LOAD_TABLE) at time t >= 0.
// value is always written; velocity and acceleration are written too (the programs use them when
// law < 0, a prescribed motion). A law_type outside 1..4, or a law that is off at t, gives 0 for all
// three. Result ENGINE_OK or ENGINE_BAD_MODEL (the three outputs are then 0).
int16_t load_value(double t, int16_t law, int16_t law_type, const ProgramModel& model, double& value,
                   double& velocity, double& acceleration);

}  // namespace zeltra
