/*
 * Decides whether a model may be computed and, if not, shows the reason in a failure box.
 * check_engine_model names the fault, a reason line is built from it, and refusal_box adds the
 * lines common to every refusal; zero_masses_box joins the same path with a count its caller
 * already has.
 */
#include "zeltra/analysis/engine_refusal.h"

#include <cstdio>
#include <string>

#include "platform/pc/cp866.h"
#include "zeltra/analysis/engine.h"

namespace zeltra {

namespace {

std::string zero_masses_text(int count) {
    if (count <= 1) return " Нулевая масса !"_cp866;
    char text[48];
    std::snprintf(text, sizeof text, " Hулевыx масс %d !"_cp866, count);
    return text;
}

// The reason, " Проверьте исходные данные." and the prompt, as a third line when the place has none.
void refusal_box(const std::string& reason, const FailureBoxPlace& place) {
    const char* check_data = " Проверьте исходные данные."_cp866;
    // A positive prompt_col means the place has a prompt of its own, so a third line would repeat
    // it.
    if (place.prompt_col > 0)
        failure_box({reason.c_str(), check_data}, place);
    else
        failure_box({reason.c_str(), check_data, " Нажмите клавишу ..."_cp866}, place);
}

}  // namespace

void zero_masses_box(int count, const FailureBoxPlace& place) { refusal_box(zero_masses_text(count), place); }

bool engine_model_accepted(const ProgramModel& model, const FailureBoxPlace& place) {
    const EngineModelCheck check = check_engine_model(model);
    if (check.fault == ENGINE_MODEL_FIT) return true;
    std::string first;
    // check_engine_model stops at the first faulty node, so the moving nodes without mass are
    // counted here to report their total.
    if (check.fault == ENGINE_MODEL_ZERO_MASS) {
        int zero_masses = 0;
        for (int i = 1; i <= model.node_count() && static_cast<size_t>(i) < model.mass.size(); ++i)
            if (model.nodes[static_cast<size_t>(i)].node_code > 0 && model.mass[static_cast<size_t>(i)] == 0.0)
                ++zero_masses;
        first = zero_masses_text(zero_masses);
    } else {
        char text[80];
        std::snprintf(text, sizeof text, " Нулевой шаг или фронт нагрузки узла %d !"_cp866, check.node);
        first = text;
    }
    refusal_box(first, place);
    return false;
}

}  // namespace zeltra
