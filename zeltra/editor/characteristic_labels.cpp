/*
 * Supplies the wording that depends on a record's kind, so that the screens and the parameter text
 * can share one layout for stiffness and damping.
 */
#include <algorithm>

#include "platform/pc/cp866.h"
#include "zeltra/editor/characteristic_builder.h"

namespace zeltra {

CharacteristicLabels set_characteristic_labels(int16_t kind) {
    // Kind 0 becomes 1 and kind 9 becomes 4; the tests below rely on this, as whatever is not
    // stiffness is taken as damping.
    kind = std::clamp<int16_t>(kind, STIFFNESS_IN_TENSION, DAMPING_IN_COMPRESSION);
    const char* const direction =
        kind == STIFFNESS_IN_COMPRESSION || kind == DAMPING_IN_COMPRESSION ? "сжатия"_cp866 : "растяжения"_cp866;
    if (kind <= STIFFNESS_IN_COMPRESSION)
        return {"Жесткостная"_cp866,
                direction,
                "C [H/м] ="_cp866,
                'C',
                " Hачало участка Sн, м   = "_cp866,
                " Kонец  участка Sк, м   = "_cp866,
                {"Sн - деформация связи в начале участка"_cp866, "Sк - в конце"_cp866},
                " [H/м]:"_cp866};
    return {"Демпфирующая"_cp866,
            direction,
            "H [H*c/м] ="_cp866,
            'H',
            " Hачало участка Vн, м/c = "_cp866,
            " Kонец  участка Vк, м/c = "_cp866,
            {"Vн-скорость деформации в начале участка"_cp866, "Vк-в конце"_cp866},
            " [H*c/м]:"_cp866};
}

// The letter comes from the labels and the number is the point's index from 0, so a stiffness
// record's third point gives "C2 = ".
std::string point_label(const CharacteristicLabels& labels, int point) {
    std::string label(1, labels.letter);
    label.append(std::to_string(point)).append(" = ");
    return label;
}

}  // namespace zeltra
