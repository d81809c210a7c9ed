// The in-memory model. zeltra1 keeps its values as floats (EditorModel); the analysis programs and the
// viewers read them into 64-bit values (ProgramModel). Node coordinates, the picture scale and the
// characteristic records are floats in both.
//
// Fixed-size parts have the capacities of model_records.h; the dimension-sized parts are vectors sized
// by create_model_storage and indexed by the layouts given below.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "zeltra/model/model_records.h"

namespace zeltra {

template <typename Real>
struct ModelStorage {
    ModelDimensions dimensions;

    // NodeRecord of node i (1..node_count) and its mass in kg (node_count + 1 elements; 0 for supports).
    std::array<NodeRecord, NODE_CAPACITY + 1> nodes{};
    std::vector<Real> mass;
    // x, y, z of node i at 3i-2, 3i-1, 3i, in metres.
    std::array<float, 3 * NODE_CAPACITY + 3> coordinates{};
    // The length shown as the axis length of the picture, in metres.
    float picture_scale = 0;

    // Link j = 1..link_count.
    std::array<Link, LINK_CAPACITY + 1> links{};
    // Polynomial coefficients: stiffness c_k (N/m) of link j at j(Ds + 1) + k, damping h_k (N s/m) at
    // j(Dd + 1) + k; (R + 1)(Ds + 1) and (R + 1)(Dd + 1) elements. A piecewise link's rows carry nothing.
    std::vector<Real> stiffness;
    std::vector<Real> damping;

    // StandardLoad L = 1..Ls: field f (StandardLoadField) at 11 L + f; (Ls + 1) 11 elements.
    std::vector<Real> standard_loads;
    // LoadTable k = 1..Lt: points 0..last index; step in seconds (Lt + 1 elements); value j at
    // k (Tmax + 1) + j ((Lt + 1)(Tmax + 1) elements).
    std::array<int16_t, LOAD_TABLE_CAPACITY + 1> table_last_index{};
    std::vector<Real> table_step;
    std::vector<Real> table_values;

    // Records 0..163; a piecewise link of kind k uses records k..k+3 (CharacteristicRole order).
    std::array<PiecewiseCharacteristic, CHARACTERISTIC_RECORD_COUNT> characteristics{};

    bool operator==(const ModelStorage&) const = default;

    int node_count() const { return dimensions.node_count; }
    int link_count() const { return dimensions.link_count(); }
    // The largest link kind of links 1..link_count, 0 when no link is piecewise (the file's max_link_kind).
    int16_t largest_link_kind() const {
        int16_t q = 0;
        for (int j = 1; j <= link_count(); ++j) q = std::max(q, links[static_cast<size_t>(j)].link_kind);
        return q;
    }

    Real& stiffness_coefficient(int link, int k) { return stiffness[index(link, dimensions.stiffness_degree, k)]; }
    Real stiffness_coefficient(int link, int k) const { return stiffness[index(link, dimensions.stiffness_degree, k)]; }
    Real& damping_coefficient(int link, int k) { return damping[index(link, dimensions.damping_degree, k)]; }
    Real damping_coefficient(int link, int k) const { return damping[index(link, dimensions.damping_degree, k)]; }

    std::span<Real, STANDARD_LOAD_SIZE> standard_load(int load) {
        return std::span<Real, STANDARD_LOAD_SIZE>(standard_loads.data() + STANDARD_LOAD_SIZE * load, STANDARD_LOAD_SIZE);
    }
    std::span<const Real, STANDARD_LOAD_SIZE> standard_load(int load) const {
        return std::span<const Real, STANDARD_LOAD_SIZE>(standard_loads.data() + STANDARD_LOAD_SIZE * load,
                                                         STANDARD_LOAD_SIZE);
    }
    // Values 0..Tmax of load table k (the points beyond its last index are 0).
    std::span<Real> table(int k) { return {table_values.data() + table_row(k), row_length()}; }
    std::span<const Real> table(int k) const { return {table_values.data() + table_row(k), row_length()}; }

    float& coordinate(int node, int axis) { return coordinates[static_cast<size_t>(3 * node - 2 + axis)]; }
    float coordinate(int node, int axis) const { return coordinates[static_cast<size_t>(3 * node - 2 + axis)]; }

private:
    static size_t index(int link, int degree, int k) { return static_cast<size_t>(link * (degree + 1) + k); }
    size_t row_length() const { return static_cast<size_t>(dimensions.max_table_length + 1); }
    size_t table_row(int k) const { return static_cast<size_t>(k) * row_length(); }
};

using EditorModel = ModelStorage<float>;
using ProgramModel = ModelStorage<double>;

// Makes `model` a fresh model of dimensions `d`: every part cleared, the dimension-sized parts sized and
// zero-filled. False, with `model` untouched, when the dimensions do not fit the storage or the memory
// is lacking.
template <typename Real>
bool create_model_storage(ModelStorage<Real>& model, const ModelDimensions& d);

// The model of the running program: zeltra1 uses editor_model, the other programs program_model.
extern EditorModel editor_model;
extern ProgramModel program_model;

}  // namespace zeltra
