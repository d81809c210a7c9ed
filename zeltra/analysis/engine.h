// The dynamics engine: the motion of a model in time, one displacement coordinate per node.
//
// The model is a ProgramModel as the analysis programs read it; the state arrays x (m), v (m/s) and
// a (m/s^2) are float64, indexed by node number 1..node_count (element 0 unused). Moving nodes (code > 0)
// are integrated; fixed supports are held at 0 and loaded moving supports follow their load law.
#pragma once

#include "zeltra/analysis/load_laws.h"
#include "zeltra/model/model_storage.h"

#include <cstdint>
#include <vector>

namespace zeltra {

// 0: the weight of every moving node acts; any other value: no gravity. Set before a run.
extern int16_t gravity_flag;
// The coordinate (0 X, 1 Y, 2 Z) along which displacements are added when telling whether a piecewise
// link is stretched or compressed. Set before a run.
extern int16_t tension_axis;

inline constexpr double DIVERGENCE_LIMIT = 111.0;  // m, on any displacement
inline constexpr double FORCE_LIMIT = 1e30;        // N, on the force summed at a node
inline constexpr double GRAVITY = 9.81;            // m/s^2

// The state of every node, 1-based (element 0 unused).
struct NodeState {
    std::vector<double> x, v, a;
    explicit NodeState(int node_count = 0)
        : x(static_cast<size_t>(node_count) + 1), v(static_cast<size_t>(node_count) + 1),
          a(static_cast<size_t>(node_count) + 1) {}
};

// Evaluations of the accelerations so far (tests and benchmarks count the work of a step with it).
extern int64_t acceleration_evaluations;

// Accelerations of every node at time t for the state x, v; also writes x and v of fixed supports
// and of loaded moving supports. ENGINE_OK, ENGINE_DIVERGED (a node force beyond 1e30 N, or an
// acceleration that is not finite) or ENGINE_BAD_MODEL.
int16_t node_accelerations(double t, const ProgramModel& model, double* x, double* v, double* a);

// One classical fourth-order Runge-Kutta step from t to t + dt. On entry x and v hold the state at t;
// after ENGINE_OK they hold the state at t + dt and a the accelerations of that state. ENGINE_DIVERGED
// for a displacement beyond 111 m (or a value no longer finite) after any stage, or the failure of an
// evaluation of the accelerations; the state is then part-way through the step.
int16_t rk4_step(const ProgramModel& model, double t, double dt, double* x, double* v, double* a);

// Whether the link between nodes p and r is compressed when they have moved by xp and xr along the
// axis (0 X, 1 Y, 2 Z): its ends closer than in the model's picture. The engine asks it along
// tension_axis; the viewers ask it to sign a link's deformation.
bool link_compressed(const ProgramModel& m, int p, int r, double xp, double xr, int axis);

// The value of characteristic record `record` at |u - w|: the first section whose end is at least that
// far, or the last section at its end when it lies beyond.
double piecewise_characteristic_value(int record, double u, double w, const ProgramModel& model);

// What makes a model unfit for the engine: each would have it divide by zero.
enum EngineModelFault : int16_t {
    ENGINE_MODEL_FIT = 0,
    ENGINE_MODEL_ZERO_MASS = 1,   // a moving node of mass 0
    ENGINE_MODEL_ZERO_FRONT = 2,  // a pulse load with a front of length 0 that its law can enter
    ENGINE_MODEL_ZERO_STEP = 3,   // a load table of step 0
};
struct EngineModelCheck {
    EngineModelFault fault = ENGINE_MODEL_FIT;
    int16_t node = 0;  // the first node, in node order, that has the fault
};
// The programs call this after reading a model and refuse a model that is not fit, before any run.
EngineModelCheck check_engine_model(const ProgramModel& model);

}  // namespace zeltra
