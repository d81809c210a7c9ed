// zeltra1's coordinate screen: the model picture on the 640 x 350 graphics screen with a bar of items to
// type a node's coordinates, enlarge the picture, print or save it, turn or shift the whole model, or go
// on to the editors. A new model's coordinates are first typed in a text-mode table.
#pragma once

#include <cstdint>

#include "zeltra/model/model_storage.h"
#include "zeltra/model/structure_picture.h"

namespace zeltra {

// The flag of edit_node_coordinates.
inline constexpr int16_t NEW_MODEL_COORDINATES = 0;  // the table of every node's coordinates comes first
inline constexpr int16_t MODEL_COORDINATES = 1;

// Its results.
inline constexpr int16_t COORDINATES_LEFT = 0;       // the exit item or Esc
inline constexpr int16_t COORDINATES_TO_EDITOR = 1;  // the editor item: the bottom strip is left blank

// The screen over `model` (its node records, links, picture scale and coordinates). The picture is drawn
// at `view`, which comes back as it stands, and so does the scale. A new model's scale becomes the
// largest distance of a node from the origin, or 1. The print item writes a BMP file when
// results_to_files is set (StatusFile.results_to_files), else prints on the printer. Ends in graphics
// mode; the mouse is used as use_mouse says.
int16_t edit_node_coordinates(int16_t flag, PictureView& view, EditorModel& model, int16_t results_to_files);

// The scale of a new model: the largest distance sqrt(x^2 + y^2 + z^2) of nodes 1..node_count from the
// origin, or 1 when that is not positive.
float largest_node_distance(const EditorModel& model);

}  // namespace zeltra
