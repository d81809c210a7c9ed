// zeltra1's editor of the link structure: the node pairs of the links, seven links at a time over the
// model picture, each pair typed anew in a panel; on leaving, the structure check with its report and,
// when something is wrong, the question whether to correct it.
#pragma once

#include "zeltra/model/model_storage.h"
#include "zeltra/model/structure_picture.h"

namespace zeltra {

// Up and Down choose the link, Enter asks its two nodes (kept in ascending order; equal numbers and
// numbers outside 1..node count are refused), Esc ends with the structure check. Graphics mode.
void edit_link_structure(EditorModel& model, const PictureView& view);

}  // namespace zeltra
