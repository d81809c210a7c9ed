#include "zeltra/editor/coordinate_screen.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "dos/toolkit/bmp_save.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/graph_saved_image.h"
#include "dos/toolkit/graphics_start.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/number_fields.h"
#include "dos/toolkit/printer_dialogs.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "zeltra/editor/coordinate_transforms.h"
#include "zeltra/editor/editor_screen.h"
#include "zeltra/editor/number_tables.h"

namespace zeltra {

namespace {

using namespace graph;
using toolkit::use_mouse;

constexpr short TEXT_COLOUR = 14;
// The node panel: the second message panel at the top left, its lines 13 pixels apart from y 13.
constexpr short PANEL_X = 0, PANEL_Y = 1;
constexpr short FIELD_BACKGROUND = 7, KEPT_VALUE = 8, TYPED_VALUE = 0;
constexpr double DEGREE = 0.017453292519955553;
// Fields give values at or below this on Esc.
constexpr double NO_VALUE_LIMIT = -1e30;

enum Item : int16_t { NODE, SCALE, PRINT, EDITOR, ROTATE, SHIFT, EXIT };

const char* const bar_items[] = {
    " Координаты узла "_cp866, "  Масштаб  "_cp866, " Печать "_cp866,  "  Редактор  "_cp866,
    " Поворот "_cp866,         "  Сдвиг  "_cp866,   " Выход "_cp866,
};

void bell() { pc::ring_bell(pc::machine()); }

// The blank bottom strip, saved once the graphics screen is set, put back before a print so that the
// bar does not go with the picture. Without memory for it the screen works on and the bar is printed.
class BottomStrip {
public:
    void save() {
        if (!toolkit::graph_image_save(image_, 0, EDITOR_STRIP_TOP, 639, 349))
            editor_message(" Нехватает оперативной памяти ! "_cp866, false);
    }
    void restore() {
        if (!image_.held()) return;
        toolkit::graph_image_restore(image_);
        toolkit::graph_image_save(image_, 0, EDITOR_STRIP_TOP, 639, 349);
    }
    static void clear() {
        const short colour = _getcolor();
        _setcolor(0);
        _rectangle(_GFILLINTERIOR, 0, EDITOR_STRIP_TOP, 639, 349);
        _setcolor(colour);
    }

private:
    toolkit::SavedGraphImage image_;
};

void enter_new_coordinates(EditorModel& m) {
    _setvideomode(_TEXTC80);
    _setbkcolor(1);
    _clearscreen(_GCLEARSCREEN);
    _settextcolor(10);
    toolkit::text_put(1, 52, "Координаты узлов."_cp866);
    edit_float_table(3, 1, static_cast<int16_t>(m.node_count()), 0, m.coordinates, 1, 1, 25, 10, 1, 3, 14,
                     " X,м ═══════ Y,м ═══════ Z,м "_cp866, use_mouse, 0, {}, "");
    m.picture_scale = largest_node_distance(m);
}

void draw_screen(const PictureView& view, const EditorModel& m) {
    draw_editor_picture(view, m);
    _settextcolor(TEXT_COLOUR);
    toolkit::text_put(1, 1, "Габарит"_cp866);
    char scale[40];
    std::snprintf(scale, sizeof scale, "%g м"_cp866, static_cast<double>(m.picture_scale));
    toolkit::text_put(2, 1, scale);
}

// The node panel: a node number, then its X, Y and Z, each kept on Esc. Whether anything was asked
// after the number (the picture is then drawn anew).
bool edit_node(EditorModel& m) {
    const char* const lines[] = {"Номер узла =       "_cp866, "X =", "Y =", "Z =", "<Esc>: отказ"_cp866};
    if (toolkit::graph_message_panel_2(1, lines, 0, 4, PANEL_X, PANEL_Y, 1, 0, PANEL_FILL, PANEL_TEXT, use_mouse,
                                       toolkit::current_screen_extent()) != 0)
        return false;
    const auto close = [] { toolkit::graph_message_panel_2_close(PANEL_X, PANEL_Y, 0); };
    const int16_t node = panel_input_int(116, 13);
    if (node == toolkit::NO_VALUE_INT) {
        close();
        return false;
    }
    // Below 1 as above the count: there is no such node.
    if (node < 1 || node > m.node_count()) {
        close();
        editor_message(format_text(m.node_count() < 5 ? "В системе всего %d узла !"_cp866 : "В системе всего %d узлов !"_cp866,
                                   m.node_count()));
        return false;
    }
    const char* const hints[] = {"<Esc>: X не менять"_cp866, "<Esc>: Y", "<Esc>: Z"};
    for (int axis = 0; axis < 3; ++axis) {
        // The Y and Z hints cover only the letter of the X hint: "не менять" stays.
        _setcolor(FIELD_BACKGROUND);
        _rectangle(_GFILLINTERIOR, 12, 64, axis == 0 ? 116 : 76, 78);
        _setcolor(KEPT_VALUE);
        toolkit::gtext_draw_string(hints[axis], 12, 67);
        const auto y = static_cast<int16_t>(26 + 13 * axis);
        float& coordinate = m.coordinate(node, axis);
        _setcolor(TYPED_VALUE);
        const double value = toolkit::graph_input_float(44, y, 1, FIELD_BACKGROUND);
        if (value > NO_VALUE_LIMIT) {
            coordinate = static_cast<float>(value);
            continue;
        }
        char kept[24];
        std::snprintf(kept, sizeof kept, "%g", static_cast<double>(coordinate));
        _setcolor(FIELD_BACKGROUND);
        _rectangle(_GFILLINTERIOR, 44, y, 170, static_cast<short>(y + 8));
        _setcolor(KEPT_VALUE);
        toolkit::gtext_draw_string(kept, 44, y);
    }
    close();
    return true;
}

// The scale divided by the answer; one that would not be a finite, non-zero float is refused.
void magnify(EditorModel& m) {
    toolkit::text_put(24, 1, "Во сколько раз увеличить изображение? : "_cp866);
    const double scale = m.picture_scale / static_cast<double>(toolkit::text_input_float_default(1));
    if (std::isfinite(scale) && scale != 0 && std::fabs(scale) <= FLT_MAX)
        m.picture_scale = static_cast<float>(scale);
    else
        bell();
}

void print_picture(BottomStrip& strip, int16_t results_to_files) {
    strip.restore();
    if (results_to_files != 0)
        toolkit::save_screen_bmp(1, 0, 0, toolkit::screen_max_x, toolkit::screen_max_y);
    else
        toolkit::print_screen_region(0, 0, toolkit::screen_max_x, toolkit::screen_max_y);
}

void transform(EditorModel& m, std::array<double, 3> angles, std::array<float, 3> shifts) {
    if (!transform_coordinates(static_cast<int16_t>(m.node_count()), m.coordinates, angles[0], angles[1], angles[2],
                               shifts[0], shifts[1], shifts[2]))
        bell();
}

void rotate(EditorModel& m) {
    _settextcolor(TEXT_COLOUR);
    toolkit::text_put(1, 1, "Повернуть систему вокруг оси :  "_cp866);
    const char* const axes[] = {"   X   ", "   Y   ", "   Z   ", " Выход "_cp866};
    const int16_t axis = editor_menu_bar(axes, 3, 249, 0, 0);
    if (axis > 2) return;  // the exit item, Esc
    _outtext("\n  Угол поворота в градусах =         "_cp866);
    _setcolor(TEXT_COLOUR);
    const double phi = toolkit::graph_input_float(250, 17, 0, 0);
    if (phi < NO_VALUE_LIMIT) return;
    std::array<double, 3> angles{};
    angles[static_cast<size_t>(axis)] = -phi * DEGREE;
    transform(m, angles, {});
}

// A shift by (dx, dy, dz), all three needed: the transform moves by the opposite of its shifts.
void shift(EditorModel& m) {
    _settextcolor(TEXT_COLOUR);
    toolkit::text_put(1, 1, "Сдвинуть систему вдоль осей [м]: "_cp866);
    const char* const prompts[] = {"\n  вдоль X =        "_cp866, "\n  вдоль Y =        "_cp866,
                                   "\n  вдоль Z =        "_cp866};
    std::array<float, 3> shifts{};
    for (int k = 0; k < 3; ++k) {
        _outtext(prompts[k]);
        _setcolor(TEXT_COLOUR);
        const double d = toolkit::graph_input_float(105, static_cast<int16_t>(18 + 14 * k), 0, 0);
        if (d < NO_VALUE_LIMIT) return;
        shifts[static_cast<size_t>(k)] = static_cast<float>(-d);
    }
    transform(m, {}, shifts);
}

}  // namespace

float largest_node_distance(const EditorModel& model) {
    double largest = 0;
    for (int i = 1; i <= model.node_count(); ++i) {
        const double x = model.coordinate(i, 0), y = model.coordinate(i, 1), z = model.coordinate(i, 2);
        largest = std::max(largest, std::sqrt(x * x + y * y + z * z));
    }
    if (!(largest > 0)) return 1;
    return static_cast<float>(std::min<double>(largest, FLT_MAX));
}

int16_t edit_node_coordinates(int16_t flag, PictureView& view, EditorModel& model, int16_t results_to_files) {
    if (flag == NEW_MODEL_COORDINATES) enter_new_coordinates(model);
    toolkit::init_graphics_ega43(false);
    BottomStrip strip;
    strip.save();
    bool redraw = true;
    for (;;) {
        if (redraw) draw_screen(view, model);
        redraw = true;
        switch (editor_button_bar(EDITOR, bar_items, EXIT, 0, EDITOR_STRIP_TOP)) {
        case NODE: redraw = edit_node(model); break;
        case SCALE: magnify(model); break;
        case PRINT: print_picture(strip, results_to_files); break;
        case EDITOR: BottomStrip::clear(); return COORDINATES_TO_EDITOR;
        case ROTATE: rotate(model); break;
        case SHIFT: shift(model); break;
        case EXIT:
        case EXIT + 1: return COORDINATES_LEFT;  // Esc
        default: redraw = false; break;          // a function key
        }
    }
}

}  // namespace zeltra
