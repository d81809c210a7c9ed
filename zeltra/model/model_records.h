// The records of a ZELTRA model: dimensions, node and link records, loads and piecewise characteristics.
//
// Every per-node, per-link, per-load and per-record array is indexed from 1; element 0 carries nothing
// (the characteristic records are the exception: record 0 exists and a link kind of 0 names it).
// Counts, codes and indices are signed 16-bit integers.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>

namespace zeltra {

// Capacities of the model storage.
inline constexpr int NODE_CAPACITY = 100;
inline constexpr int LINK_CAPACITY = 300;             // polynomial and piecewise links together
inline constexpr int DEGREE_CAPACITY = 12;            // stiffness and damping polynomials
inline constexpr int STANDARD_LOAD_CAPACITY = 100;
inline constexpr int LOAD_TABLE_CAPACITY = 100;
inline constexpr int TABLE_INDEX_CAPACITY = 500;      // largest last index of a load table
inline constexpr int CHARACTERISTIC_SET_CAPACITY = 40;
inline constexpr int CHARACTERISTIC_RECORD_COUNT = 164;  // records 0..163
inline constexpr int MAX_SECTIONS = 7;
inline constexpr int MAX_SECTION_DEGREE = 3;
inline constexpr int STANDARD_LOAD_SIZE = 11;
// The largest link kind whose four records k..k+3 fit the record storage.
inline constexpr int MAX_LINK_KIND = CHARACTERISTIC_RECORD_COUNT - 4;

// The ten integers at the head of an input-data file, in file order.
struct ModelDimensions {
    int16_t node_count = 0;             // Nn
    int16_t moving_node_count = 0;      // for information; no reader uses it
    int16_t polynomial_link_count = 0;  // Np
    int16_t piecewise_link_count = 0;   // Ns
    int16_t stiffness_degree = 0;       // Ds
    int16_t damping_degree = 0;         // Dd
    int16_t standard_load_count = 0;    // Ls
    int16_t table_load_count = 0;       // Lt
    int16_t max_table_length = 0;       // Tmax: the largest last index of a table
    int16_t max_link_kind = 0;          // computed by the writer

    // R = Np + Ns.
    int link_count() const { return polynomial_link_count + piecewise_link_count; }
    bool operator==(const ModelDimensions&) const = default;
};

// Whether a model of these dimensions fits the storage (moving_node_count and max_link_kind are
// informative and not checked).
bool dimensions_fit_storage(const ModelDimensions& d);

// The eight dimensions the user enters, in the order of the base-constants form.
struct BaseConstants {
    int16_t node_count = 0;
    int16_t polynomial_link_count = 0;
    int16_t stiffness_degree = 0;
    int16_t damping_degree = 0;
    int16_t piecewise_link_count = 0;
    int16_t standard_load_count = 0;
    int16_t table_load_count = 0;
    int16_t max_table_length = 0;
    bool operator==(const BaseConstants&) const = default;
};

struct BaseConstantLimit {
    int16_t min;
    int16_t max;
};
// The form's limits, row by row in form order.
inline constexpr std::array<BaseConstantLimit, 8> BASE_CONSTANT_LIMITS = {{
    {2, 100}, {0, 300}, {0, 12}, {0, 12}, {0, 40}, {0, 100}, {0, 100}, {0, 500},
}};

BaseConstants base_constants_of(const ModelDimensions& d);
// The dimensions with the eight entered values replaced; the other two stay.
ModelDimensions with_base_constants(ModelDimensions d, const BaseConstants& b);

// NodeRecord.node_code: the sign is the node type, the absolute value of a loaded node its load number.
enum NodeType : int16_t { MOVING_SUPPORT = -1, FIXED_SUPPORT = 0, MOVING_NODE = 1 };

enum LoadKind : int16_t {
    LOAD_NONE = 0,
    LOAD_VIBRATION = 1,
    LOAD_SINE_PULSES = 2,
    LOAD_TRAPEZOID_PULSES = 3,
    LOAD_TABLE = 4,
};

struct NodeRecord {
    int16_t node_code = 0;
    int16_t load_kind = LOAD_NONE;  // LoadKind
    bool operator==(const NodeRecord&) const = default;
};

inline NodeType node_type(int16_t node_code) {
    return node_code > 0 ? MOVING_NODE : node_code < 0 ? MOVING_SUPPORT : FIXED_SUPPORT;
}
inline int load_number(int16_t node_code) { return std::abs(static_cast<int>(node_code)); }
// A node that carries load blocks in the file: not a fixed support, and a load kind set.
inline bool node_is_loaded(const NodeRecord& n) { return n.node_code != 0 && n.load_kind > 0; }

// The eleven numbers of a StandardLoad, by position. Durations in seconds; amplitudes in N for a moving
// node, in m for a moving support.
enum StandardLoadField : int {
    SL_CYCLES = 0,
    SL_AMPLITUDE_1 = 1,    // vibration: amplitude
    SL_AMPLITUDE_2 = 2,    // vibration: frequency, Hz
    SL_FIRST_PAUSE = 3,    // vibration: phase
    SL_FIRST_RISE = 4,
    SL_FIRST_HOLD = 5,
    SL_FIRST_FALL = 6,
    SL_SECOND_PAUSE = 7,
    SL_SECOND_RISE = 8,
    SL_SECOND_HOLD = 9,
    SL_SECOND_FALL = 10,
};

// link_kind of a link given by polynomials; any negative kind counts as one.
inline constexpr int16_t POLYNOMIAL_LINK = -1;

struct Link {
    int16_t node_a = 0;
    int16_t node_b = 0;
    int16_t link_kind = 0;  // POLYNOMIAL_LINK, or the first record of the link's CharacteristicSet
    bool operator==(const Link&) const = default;
};

inline bool is_piecewise(const Link& l) { return l.link_kind >= 0; }

// One section of a piecewise characteristic: value c0 + c1 x + c2 x^2 + c3 x^3 on start..end.
struct CharacteristicSection {
    float start = 0;
    float end = 0;
    std::array<float, 4> c{};
    int16_t degree = 0;
};

// Slot 0, six slots per section, and the slot after the last section, which a reader sets to the end of
// the last section (for seven sections too).
inline constexpr int CHARACTERISTIC_VALUE_SLOTS = 6 * MAX_SECTIONS + 2;

// Stiffness (N/m) of a link as a function of the absolute deformation, or its damping coefficient
// (N s/m) as a function of the absolute deformation rate, in up to seven contiguous sections.
struct PiecewiseCharacteristic {
    // [0] section count n (0..7), [s] degree (0..3) of section s, 0 beyond n.
    std::array<int16_t, 1 + MAX_SECTIONS> header{};
    // [0] not used; section s at [6s-5] start, [6s-4] end, [6s-3..6s] c0..c3; [6n+1] = end of section n.
    std::array<float, CHARACTERISTIC_VALUE_SLOTS> value{};

    int section_count() const { return header[0]; }
    CharacteristicSection section(int s) const {
        return {value[6 * s - 5], value[6 * s - 4], {value[6 * s - 3], value[6 * s - 2], value[6 * s - 1], value[6 * s]},
                header[s]};
    }
    bool operator==(const PiecewiseCharacteristic&) const = default;
};

// A CharacteristicSet m occupies records 4m-3 .. 4m, in this order.
enum CharacteristicRole : int {
    STIFFNESS_TENSION = 0,
    STIFFNESS_COMPRESSION = 1,
    DAMPING_TENSION = 2,
    DAMPING_COMPRESSION = 3,
};
inline constexpr int16_t first_record_of_set(int set) { return static_cast<int16_t>(4 * set - 3); }
inline constexpr int set_of_link_kind(int16_t link_kind) { return (link_kind + 3) / 4; }

}  // namespace zeltra
