#include "zeltra/viewers/result_menus.h"

#include <algorithm>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_menus.h"
#include "dos/toolkit/graph_saved_image.h"
#include "platform/pc/cp866.h"

namespace zeltra {

namespace {

// A menu of items 0..last at (mx, my) over the saved rectangle; leave_item and above last + 1 (Esc)
// put the screen back, the function keys show the menu again.
struct ResultMenu {
    toolkit::ItemList items;
    int16_t last, leave_item, width;
    int16_t panel, selected_text;
};

int16_t run_result_menu(const ResultMenu& menu, int16_t current, int16_t mx, int16_t my, int x2, int y2) {
    toolkit::SavedGraphImage under;
    toolkit::graph_image_save(under, mx, my - 4, x2, y2);  // without memory the menu works all the same
    for (;;) {
        int16_t sel = current;
        toolkit::graph_menu(&sel, menu.items, 0, menu.last, menu.width, mx, my, 1, 0, 1, 4, toolkit::use_mouse, 4,
                            menu.panel, menu.selected_text, 14);
        if (sel > menu.last + 1) continue;  // F1 to F10
        if (sel == menu.leave_item || sel == menu.last + 1) {
            toolkit::graph_image_restore(under);
            return -1;
        }
        return sel;  // the menu stays; the saved screen is dropped
    }
}

}  // namespace

int16_t quantity_menu(int16_t current, int16_t x0, int16_t y0) {
    static const char* const items[] = {
        "  Ускорение"_cp866,  "  Скорость"_cp866,  "  Перемещение"_cp866, "  Деформация"_cp866,
        "  Воздействие"_cp866, "  Жесткость"_cp866, "  Демпфирование"_cp866, "  Фазовые"_cp866,
        "  Спектр"_cp866,     "  Выход"_cp866};
    const auto mx = static_cast<int16_t>(x0 + 80), my = static_cast<int16_t>(y0 + 14);
    return run_result_menu({items, 9, 9, 16, 1, 14}, current, mx, my, mx + 185, my + 154);
}

namespace {
const char* const phase_items[] = {"  Ускорение - Скорость"_cp866, "  Ускорение - Перемещение"_cp866,
                                   "  Скорость  - Перемещение"_cp866, "  Ускорение   - Сила"_cp866,
                                   "  Скорость    - Сила"_cp866,     "  Перемещение - Сила"_cp866};
}  // namespace

const char* phase_pair_name(int16_t pair) { return pair >= 0 && pair <= 5 ? phase_items[pair] : ""; }

int16_t phase_menu(int16_t current, int16_t x0, int16_t y0) {
    const auto mx = static_cast<int16_t>(x0 + 40), my = static_cast<int16_t>(y0 + 18);
    // No leave item: only Esc (6) leaves.
    return run_result_menu({phase_items, 5, 6, 26, 8, 15}, current, mx, my, std::min(mx + 253, 639) + 4, my + 112);
}

}  // namespace zeltra
