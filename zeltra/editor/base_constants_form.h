// zeltra1's form of the base constants: the eight dimensions the user gives a model (nodes, polynomial
// links, the two polynomial degrees, piecewise links, standard loads, load tables, the largest table
// index), each typed in place on its line, with a help line and an exit line below them.
#pragma once

#include <array>
#include <cstdint>

#include "zeltra/model/model_records.h"

namespace zeltra {

inline constexpr int BASE_CONSTANT_COUNT = 8;
using BaseConstantValues = std::array<int16_t, BASE_CONSTANT_COUNT>;
using BaseConstantLimits = std::array<BaseConstantLimit, BASE_CONSTANT_COUNT>;
using BaseConstantLabels = std::array<const char*, BASE_CONSTANT_COUNT>;

// The form's rows, in form order.
enum BaseConstantRow : int {
    ROW_NODES = 0,
    ROW_POLYNOMIAL_LINKS = 1,
    ROW_STIFFNESS_DEGREE = 2,
    ROW_DAMPING_DEGREE = 3,
    ROW_PIECEWISE_LINKS = 4,
    ROW_STANDARD_LOADS = 5,
    ROW_TABLE_LOADS = 6,
    ROW_TABLE_LENGTH = 7,
};

// The labels of the rows (CP866).
extern const BaseConstantLabels base_constant_labels;

// The form's values of the model's base constants, and the limits of each row.
struct BaseConstantForm {
    BaseConstantValues values{};
    BaseConstantLimits limits{};
};
BaseConstantForm set_base_constant_limits(const BaseConstants& current);
BaseConstantValues base_constant_values(const BaseConstants& b);
BaseConstants base_constants_from(const BaseConstantValues& values);

// Whether the value of a row may stand: within its limits, and for the two link rows with the links
// together no more than the storage holds.
bool base_constant_acceptable(const BaseConstantValues& values, const BaseConstantLimits& limits, int row);

struct BaseConstantColours {
    int16_t screen_background = 1;   // the full-screen window
    int16_t screen_frame = 10;
    int16_t title = 14;
    int16_t form_background = 7;     // the form's window and its lines
    int16_t form_foreground = 0;
    int16_t current_background = 4;  // the current line
    int16_t current_foreground = 14;
};

// A line the caller wants on the form's screen (a reason why the form is shown again); none when text
// is null.
struct BaseConstantNote {
    const char* text = nullptr;
    int16_t row = 0;
    int16_t column = 0;
    int16_t colour = 12;
};

// Results of enter_base_constants.
inline constexpr int16_t BASE_CONSTANTS_UNCHANGED = 0;  // nothing changed, or the changes not confirmed
inline constexpr int16_t BASE_CONSTANTS_OUT_OF_RANGE = 1;
// Below 0: minus the number of values stored, confirmed and copied back into `values`.

// The form on the text screen, its window's top left at (left_column, top_row). Up and Down move between
// the lines, Enter stores a typed value that may stand (else " Недопустимое значение " blinks over the
// exit line for 38 ticks), F1 or Enter on the help line starts the help, Esc or the exit line leaves:
// a value that may not stand becomes the current line with the same message (result 1); changes are
// confirmed in the window "Изменения в данных:".
int16_t enter_base_constants(BaseConstantValues& values, const BaseConstantLimits& limits,
                             const BaseConstantLabels& labels, int16_t top_row, int16_t left_column,
                             const BaseConstantColours& colours = {}, const BaseConstantNote& note = {});

}  // namespace zeltra
