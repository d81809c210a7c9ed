/*
 * Holds a plot's rows in one block of floats, row r starting at r * row_length, and packs them
 * closer when fewer are kept.
 */
#include "zeltra/viewers/data_set.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zeltra {

// A replacement must return memory that std::free can release, as Free calls it whichever
// allocator is set.
void* (*data_set_allocator)(std::size_t bytes) = std::malloc;

void DataSet::Free::operator()(float* p) const { std::free(p); }

bool DataSet::allocate(int16_t rows, int32_t row_length) {
    values_.reset();
    rows_ = 0;
    row_length_ = 0;
    if (rows < 1 || row_length < 1) return false;
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(row_length);
    auto* p = static_cast<float*>(data_set_allocator(count * sizeof(float)));
    if (p == nullptr) return false;
    std::fill(p, p + count, 0.0f);
    values_.reset(p);
    rows_ = rows;
    row_length_ = row_length;
    return true;
}

void DataSet::shrink(int16_t rows, int32_t row_length) {
    rows = std::clamp<int16_t>(rows, 0, rows_);
    row_length = std::clamp<int32_t>(row_length, 0, row_length_);
    // Row 0 stays where it is. The others move towards the front in ascending order, so none is
    // overwritten before it moves: from 100 to 60 values, row 2 goes from 200 to 120.
    for (int16_t r = 1; r < rows; ++r)
        std::memmove(values_.get() + static_cast<std::size_t>(r) * row_length,
                     values_.get() + static_cast<std::size_t>(r) * row_length_, sizeof(float) * row_length);
    rows_ = rows;
    row_length_ = row_length;
}

}  // namespace zeltra
