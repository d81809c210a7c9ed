// zeltra1's editor of the model parameters over the model picture: the type of a link (polynomial or
// piecewise, with its characteristic set), the mass of a node, and a link's stiffness or damping (the
// polynomial coefficients, or a piecewise link's characteristic in the builder).
#pragma once

#include <cstdint>

#include "zeltra/model/model_storage.h"
#include "zeltra/model/structure_picture.h"

namespace zeltra {

// The bar "  Тип связи  ", "  Величина массы  ", "  Жесткость  ", "  Демпфирование  ", "  Выход  " at the
// bottom of the picture, until the exit item or Esc (row 25 is then blank). The link type item moves a
// link between the polynomial and the piecewise links (the model's two counts follow): a piecewise link
// gets the first set, a new set after the highest, or one that exists, and the set is built or opened
// in the characteristic builder; a link made polynomial has its stiffness asked at once. A piecewise
// link's stiffness and damping items open the chosen record of its set in the builder. The builder's
// print goes to files when results_to_files is set (StatusFile.results_to_files), else to the printer.
// Graphics mode.
void edit_model_parameters(EditorModel& model, const PictureView& view, int16_t results_to_files);

// The letter of choose_link_coefficients: which coefficients.
inline constexpr int16_t STIFFNESS_LETTER = 0;  // C, degree Ds
inline constexpr int16_t DAMPING_LETTER = 1;    // H, degree Dd

// Results of choose_link_coefficients.
inline constexpr int16_t NO_LINK_CHOSEN = 0;        // Esc, or a number below 1
inline constexpr int16_t COEFFICIENTS_DONE = 1;     // the coefficients asked, or the link refused
inline constexpr int16_t TENSION_CHOSEN = 2;        // a piecewise link: its record for tension
inline constexpr int16_t COMPRESSION_CHOSEN = 3;    // ... for compression

// In a panel at the top left: the link (preset_link, or asked when it is 0) and, for a polynomial link,
// each coefficient's new value (Esc keeps it); for a piecewise link, tension or compression. A link of
// kind 0 (no characteristic set, as only older files have) is refused with the kept message. The link
// comes back in `link`.
int16_t choose_link_coefficients(int16_t preset_link, int16_t letter, EditorModel& model, int16_t& link);

// The mass item: a node's new mass (above 0), in a panel at the top left. Supports have no mass.
void edit_node_mass(EditorModel& model);

}  // namespace zeltra
