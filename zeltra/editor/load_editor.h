// zeltra1's editor of the loads over the model picture: a node's type, its load kind and load number,
// and the parameters of its load (a vibration's three numbers, a pulse sequence's eleven, a load table's
// length, step and values).
#pragma once

#include <cstdint>

#include "zeltra/model/model_storage.h"
#include "zeltra/model/structure_picture.h"

namespace zeltra {

// The bar " Тип узла и воздействия " / " Параметры нагрузки " / "   Выход   " until the exit item or Esc.
// The model's moving-node count follows the changes of node types. Graphics mode.
void edit_loads(EditorModel& model, const PictureView& view);

// Results of confirm_same_load.
inline constexpr int16_t SAME_LOAD_ACCEPTED = 0;
inline constexpr int16_t ASK_LOAD_AGAIN = 1;

// The load number just typed for `node` is that of `other_node` too: on the text rows below, whether
// the node is to carry the same load (only when both nodes have the same load kind and node type).
int16_t confirm_same_load(const EditorModel& model, int other_node, int node);

}  // namespace zeltra
