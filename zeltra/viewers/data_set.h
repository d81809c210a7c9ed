// The data of a zeltra5 plot, kept once it is drawn for the table output: rows of equal length of 32-bit
// floats, row 0 the abscissa (the time, a frequency, a deformation or the x quantity of a phase plot),
// each further row one curve; and what the rows hold, so that the table names its columns from the data
// set itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace zeltra {

enum class DataKind : int8_t {
    node_quantity,  // the acceleration, velocity or displacement (quantity 0, 1, 2) of listed nodes
    deformation,    // a link's signed deformation
    load,           // the load at a node; for a moving support its displacement, velocity and acceleration
    phase,          // one quantity over another (pair 0 to 5)
    stiffness,      // a polynomial link's characteristic over its argument
    damping,
    spectrum,       // frequencies and amplitudes
};

// Where the values are allocated; a test replaces it to see a program without memory.
extern void* (*data_set_allocator)(std::size_t bytes);

class DataSet {
public:
    DataKind kind = DataKind::node_quantity;
    int16_t quantity = 0;        // node quantity 0 to 2, or the phase pair
    std::vector<int16_t> nodes;  // the listed nodes; the node of a load; the two nodes of a phase plot
    int16_t link = 0;
    int16_t node_code = 0;       // of the load's node
    // The window (1 to 4) and graphics page whose plot these are; window 0 while it is not drawn.
    int16_t window = 0;
    int16_t page = 0;

    // rows of row_length values, all 0. False without memory (the data set is then empty).
    bool allocate(int16_t rows, int32_t row_length);
    int16_t rows() const { return rows_; }
    int32_t row_length() const { return row_length_; }
    std::span<float> row(int16_t r) { return {values_.get() + static_cast<std::size_t>(r) * row_length_, size_of_row()}; }
    std::span<const float> row(int16_t r) const {
        return {values_.get() + static_cast<std::size_t>(r) * row_length_, size_of_row()};
    }
    std::span<const float> values() const { return {values_.get(), static_cast<std::size_t>(rows_) * size_of_row()}; }
    // Keeps the first row_length values of the first rows rows, each row moved to its new place.
    void shrink(int16_t rows, int32_t row_length);

private:
    std::size_t size_of_row() const { return static_cast<std::size_t>(row_length_); }
    struct Free {
        void operator()(float* p) const;
    };
    std::unique_ptr<float[], Free> values_;
    int16_t rows_ = 0;
    int32_t row_length_ = 0;
};

}  // namespace zeltra
