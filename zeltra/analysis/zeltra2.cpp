// zeltra2: the natural frequencies of the current task's model, for a nonlinear model the intervals of
// possible resonance, and the largest time step for zeltra4. zeltra starts it in its own place with the
// status-file name; it ends by starting zeltra in its own place with the same name.
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/output_dialogs.h"
#include "dos/toolkit/printer.h"
#include "dos/toolkit/report_output.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_message.h"
#include "dos/toolkit/text_video.h"
#include "platform/dos/program_start.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/program.h"
#include "zeltra/analysis/analysis_dialogs.h"
#include "zeltra/analysis/engine_refusal.h"
#include "zeltra/analysis/frequency_solver.h"
#include "zeltra/analysis/link_stiffness.h"
#include "zeltra/analysis/number_table.h"
#include "zeltra/analysis/smax_from_results.h"
#include "zeltra/model/input_data_file.h"
#include "zeltra/shell/status_file.h"

namespace zeltra {

namespace {

using namespace graph;

constexpr FailureBoxPlace FAILURE_PLACE = {43, 17, 18};

// Every apostrophe of the first `count` texts becomes a double quote; the longest length of them.
size_t quotes_to_display(std::string* texts, size_t count) {
    size_t longest = 0;
    for (size_t i = 0; i < count; ++i) {
        for (char& c : texts[i])
            if (c == '\'') c = '"';
        longest = std::max(longest, texts[i].size());
    }
    return longest;
}

std::array<std::string, 7> explanation = {
    "    Система нелинейна, понятие 'собственная частота' (СЧ) некорректно."_cp866,
    " Следует расчитать интервалы частот, где возможны резонансные явления."_cp866,
    " Но для этого надо знать максимальные деформации связей (Smax).  Если"_cp866,
    " они Вам даже приблизительно неизвестны, то можно сначала определить"_cp866,
    " СЧ по линейной части полиномов жесткости. Bыяснив ориентировочный шаг"_cp866,
    " произвести расчет, установить значения | Smax[i] | и вернуться в этот"_cp866,
    " раздел.    Для уточнения возможно проделать этот круг несколько раз."_cp866,
};

const char* title[] = {"            = Z E L T R A ="_cp866, "        Собственные  частоты, [гц]    "_cp866};

void draw_title() { toolkit::text_list_box(title, 0, 1, 43, 35, 1, 1, 10, toolkit::code_table); }

void clear_screen() {
    _setbkcolor(1);
    _clearscreen(_GCLEARSCREEN);
}

// The results stand on a clean screen under the title, which names the intervals for two passes.
void results_screen(const char* second_title_line) {
    clear_screen();
    if (second_title_line == nullptr) {
        draw_title();
        return;
    }
    const char* lines[] = {title[0], second_title_line};
    toolkit::text_list_box(lines, 0, 1, 42, 36, 1, 1, 10, toolkit::code_table);
}

// How the frequencies are computed: one pass over the slots as they are, or two over each link's
// smallest and largest stiffness; and the title line of the intervals.
struct Plan {
    bool two_passes = false;
    const char* title_line = nullptr;
};

// The Smax the user gives, one a link, 1-based.
std::vector<float> smax;

// Item 1: one Smax for every link. False when the user gave a negative value or Esc.
bool ask_common_smax() {
    toolkit::text_window(13, 14, 64, 16, -1, 7, 0, 0, toolkit::code_table);
    toolkit::text_set_colours(0, 7);
    toolkit::text_put(15, 15, "Максимальная деформация [м] = "_cp866);
    for (;;) {
        const double value = text_input_double(1);
        if (value < 0.0) return false;
        if (value <= FLT_MAX) {
            std::fill(smax.begin() + 1, smax.end(), static_cast<float>(value));
            return true;
        }
        // A float cannot hold it: the field asks again.
        toolkit::text_put(15, 45, std::string(22, ' '));
        _settextposition(15, 45);
    }
}

// Item 2: Smax link by link in the number table. False when no value was confirmed.
bool edit_smax_table(int16_t link_count) {
    NumberTable table;
    static_cast<toolkit::NumberTableShape&>(table) =
        toolkit::number_table_shape(1, 1, link_count, TABLE_COLUMN_MAJOR, 1, 1, 25, 10, 1, 3, 14, " Smax ",
                                    toolkit::use_mouse, 0, {}, "");
    table.data = std::span<float>(smax);
    if (number_table_edit(table) < 1) return false;
    for (float& s : smax) s = std::fabs(s);
    return true;
}

// Item 3: the largest deformations of the last run. False when the file is missing or damaged.
bool smax_of_last_run(const ProgramModel& model, const std::string& results_name) {
    const int16_t read = smax_from_results(results_name, model, smax, [&] {
        message_box(message_with_name(" Ввод из '%s' "_cp866, results_name).c_str(), 8, 0, 0, 14, 4, 7);
    });
    if (read == SMAX_TAKEN) return true;
    show_message(message_with_name(read == SMAX_NOT_FOUND ? " Файл '%s' не найден "_cp866 : " Файл '%s' испорчен "_cp866,
                                   results_name));
    return false;
}

void draw_explanation() {
    clear_screen();
    draw_title();
    std::array<const char*, 7> lines{};
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = explanation[i].c_str();
    toolkit::text_message_draw(lines.data(), 0, 6, 71, 3, 2, 2, 0, -1, 0, toolkit::code_table);
}

// The Smax menu of a nonlinear model; nullopt when the user leaves.
std::optional<Plan> smax_menu(const ProgramModel& model, const std::string& results_name) {
    const bool linear_part = has_polynomial_stiffness_terms(model);
    const char* items[] = {
        linear_part ? "  Pacчeт CЧ по линейной части"_cp866 : "  Smax, заданные в характеристике"_cp866,
        "  Bвод единой Smax для всех связей"_cp866,
        "  Bвод  Smax для каждой связи"_cp866,
        "  Bзять Smax из расчета"_cp866,
        "  В ы х о д"_cp866,
    };
    const Plan given_smax = {true, "   Интервалы резонансных частот [гц]."_cp866};
    for (;;) {
        draw_explanation();
        int16_t choice = 0;
        toolkit::text_menu(&choice, items, 0, 4, 35, 20, 11, 1, 0, -1, toolkit::use_mouse, toolkit::code_table, 4, 2,
                           14, 14);
        switch (choice) {
            case 0:
                if (linear_part) return Plan{};
                std::fill(smax.begin(), smax.end(), 0.0f);
                return Plan{true, "   Интервалы резонансных частот [Гц]."_cp866};
            case 1:
                if (ask_common_smax()) return given_smax;
                break;
            case 2:
                if (edit_smax_table(static_cast<int16_t>(model.link_count()))) return given_smax;
                break;
            case 3:
                if (smax_of_last_run(model, results_name)) return given_smax;
                break;
            default:
                // Function keys choose nothing; the last item and Esc leave.
                if (choice < toolkit::menu_result_function_key_base) return std::nullopt;
                break;
        }
    }
}

// One pass: the matrix of the slots as they stand, its eigenvalues and their frequencies. False when
// the program must end (after its message).
bool solve_pass(const ProgramModel& model, std::vector<float>& frequencies) {
    FrequencySolution solution = solve_frequency_matrix(model);
    const auto show_failure = [&] {
        toolkit::text_set_colours(14, 1);
        toolkit::text_put(5, 1, frequency_failure_text(solution));
        wait_key_or_click();
    };
    switch (solution.result) {
        case FREQUENCIES_NO_MEMORY:
            show_message(" Нехватает оперативной памяти "_cp866);
            return false;
        case FREQUENCIES_ZERO_MASSES:
            zero_masses_box(solution.zero_masses, FAILURE_PLACE);
            return false;
        case FREQUENCIES_BAD_INDEX:
            show_failure();
            return false;
        case FREQUENCIES_SOLVED:
            break;
    }
    // The eigenvalues found are used all the same.
    if (solution.solver_error != 0) show_failure();
    const PassFrequencies pass = pass_frequencies(solution);
    if (pass.complex_count > 0) {
        char text[32];
        std::snprintf(text, sizeof text, "k = %d", pass.complex_count);
        toolkit::text_set_colours(7, 1);
        toolkit::text_put(2, 1, text);
        toolkit::wait_ticks(2);
    }
    frequencies = pass.frequencies;
    return true;
}

struct PassResults {
    std::vector<float> first, second;
    bool two_passes = false;
};

// Both passes, the scratch file of the slots in between. nullopt when the program must end.
std::optional<PassResults> run_passes(ProgramModel& model, const Plan& plan, std::optional<ScratchFile>& scratch) {
    PassResults results;
    results.two_passes = plan.two_passes;
    toolkit::text_set_colours(0, 7);
    const char* busy[] = {"  Идет расчет"_cp866};
    toolkit::text_list_box(busy, 0, 0, 17, 29, 17, 7, 0, toolkit::code_table);
    const auto cannot_open = [] {
        show_message(message_with_name(" Файл '%s' не открылся "_cp866, STIFFNESS_SCRATCH_FILE));
        return std::nullopt;
    };
    scratch.emplace(STIFFNESS_SCRATCH_FILE);
    if (!write_stiffness_scratch(model, scratch->stream())) return cannot_open();
    if (plan.two_passes) min_link_stiffness(model, smax);
    if (!solve_pass(model, results.first)) return std::nullopt;
    if (!plan.two_passes) return results;
    if (!read_stiffness_scratch(scratch->stream(), model)) return cannot_open();
    scratch.reset();
    max_link_stiffness(model, smax);
    if (!solve_pass(model, results.second)) return std::nullopt;
    return results;
}

void show_largest_step(std::optional<double> dt_max) {
    toolkit::text_set_colours(14, 1);
    for (int row = 17; row <= 20; ++row) toolkit::text_put(row, 29, std::string(25, ' '));
    if (!dt_max) return;
    char text[48];
    std::snprintf(text, sizeof text, " dt max = %g s", *dt_max);
    toolkit::text_put(7, 38, "Максимальный шаг расчета:"_cp866);
    toolkit::text_put(8, 38, text);
}

// zeltra2's form of the status line: columns 42 to 78 of row 25, the prompt from column 43.
void clear_prompt_line() {
    _setbkcolor(1);
    toolkit::text_put(25, 42, std::string(37, ' '));
    _settextposition(25, 43);
}

int16_t printer_prompt(uint8_t) {
    return toolkit::printer_error_prompt_with(clear_prompt_line, "Принтер не готов: (A)bort, (R)etry"_cp866);
}

void print_report(const std::string& report, int16_t results_to_files) {
    toolkit::ReportOutput output;
    if (output.open(results_to_files, 1, printer_prompt) != toolkit::ReportOpen::opened) return;
    const bool to_file = output.to_file();
    output.write(report);
    if (output.close() && to_file) toolkit::show_notice(1);
}

// The table of frequencies and the menu bar under it, until the user leaves.
void show_results(const FrequencyTable& frequencies, std::optional<double> dt_max, int16_t results_to_files) {
    std::vector<float> values = frequencies.data;
    NumberTable table;
    static_cast<toolkit::NumberTableShape&>(table) =
        toolkit::number_table_shape(frequencies.columns, 0, frequencies.rows, TABLE_COLUMN_MAJOR, 1, 1, 25, 10, 1, 3, 14,
                                    "", toolkit::use_mouse, 0, {}, "");
    table.data = std::span<float>(values);
    const int16_t interactive = frequencies.rows >= 23 ? 1 : 0;
    number_table_view(interactive, table);
    const std::string report = frequency_report(frequencies, dt_max);
    const char* items[] = {"  Таблица  "_cp866, "  Печать  "_cp866, "  Выход  "_cp866};
    for (;;) {
        int16_t choice = 2;
        toolkit::text_menu_bar(&choice, items, interactive ? 0 : 1, 2, 50, 25, 0, 0, toolkit::use_mouse, 5, 1, 14, 14);
        toolkit::text_set_colours(14, 1);
        toolkit::text_put(25, 50, std::string(28, ' '));
        if (choice == 0) number_table_view(1, table);
        if (choice == 1) print_report(report, results_to_files);
        if (choice == 2 || choice == 3) return;
    }
}

}  // namespace

// The program's main routine; the screen is set up and put back here, and the scratch file is gone
// when it returns.
void natural_frequencies_main(const std::string& status_name) {
    std::snprintf(toolkit::txt_file_name, sizeof toolkit::txt_file_name, ".TXT");
    std::snprintf(toolkit::bmp_file_name, sizeof toolkit::bmp_file_name, ".BMP");
    quotes_to_display(explanation.data(), 6);
    toolkit::use_mouse = toolkit::pointer_driver_present();
    install_analysis_dialogs();
    const uint16_t saved_cursor = toolkit::get_cursor_shape();
    _setvideomode(_TEXTC80);
    clear_screen();
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    draw_title();

    std::optional<ScratchFile> scratch;
    const auto run = [&] {
        StatusFile status;
        if (read_status_file(status_name, StatusReader::analysis, status) == STATUS_NOT_OPENED) {
            show_message(message_with_name(" Статус-Файл '%s' не найден "_cp866, status_name));
            return;
        }
        toolkit::code_table = 1;
        const MessageSink sink = [](const char* text) { show_message(text); };
        if (read_program_model(status.names.input_data_name, ModelReader::zeltra2, program_model, sink) != READ_OK)
            return;
        ProgramModel& model = program_model;
        if (moving_node_count(model) < 1) {
            show_message(" Нулевая размерность ! Проверьте данные."_cp866);
            return;
        }
        smax.assign(static_cast<size_t>(model.link_count()) + 1, 0.0f);
        Plan plan;
        if (model_is_nonlinear(model)) {
            const std::optional<Plan> chosen = smax_menu(model, status.names.results_name);
            if (!chosen) return;
            plan = *chosen;
            results_screen(plan.title_line);
        }
        const std::optional<PassResults> passes = run_passes(model, plan, scratch);
        if (!passes) return;
        const FrequencyTable table = frequency_table(passes->first, passes->two_passes ? &passes->second : nullptr);
        const std::optional<double> dt_max = largest_step(table);
        show_largest_step(dt_max);
        show_results(table, dt_max, status.settings.results_to_files);
    };
    run();

    _setvideomode(_DEFAULTMODE);
    toolkit::set_cursor_shape(saved_cursor);
}

}  // namespace zeltra

int main(int argc, char** argv) {
    // Started from a shell without a status-file name it says how to start it. zeltra always passes one;
    // an empty one has nothing to read, and zeltra is started again with it at once.
    if (argc < 2) pc::exit_with_usage("STATUS-FILE (the task's status file, such as DERFIL.STA)");
    pc::start_program(argc, argv);
    const std::string status_name = argv[1];
    if (!status_name.empty()) zeltra::natural_frequencies_main(status_name);
    dos::chain_program("zeltra", false, {status_name});
    pc::end_program();
    return 0;
}
