// The sign of a link's deformation: positive while the link is stretched (or as long as at rest),
// negative while it is compressed, as the dynamics engine tells them apart.
#pragma once

#include <cstdint>
#include <span>

#include "zeltra/model/model_storage.h"

namespace zeltra {

// When tension_axis is still -1, asks once along which coordinate a link counts as stretched or
// compressed (" Определять растянута или сжата связь по координате:" with X, Y, Z; Esc means Y) and
// keeps the answer there. Then each deformation[r], r = 0..last_record, becomes +|u_a - u_b| when the
// link between node_a and node_b, its ends moved by u_a[r] and u_b[r] along that axis, is not
// compressed, else -|u_a - u_b|.
void deformation_sign(int32_t last_record, const ProgramModel& model, int16_t node_b, int16_t node_a,
                      std::span<const float> u_b, std::span<const float> u_a, std::span<float> deformation,
                      int16_t& tension_axis);

}  // namespace zeltra
