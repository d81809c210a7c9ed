// MUFA's pictures on the 640 x 350 screen: each response graph in the main screen's field with both
// curves (goal: within 1 ms), and the whole main screen: fill, scheme, solution panel and a graph
// (goal: within 5 ms); the output of the whole screen (0, 0, 639, 333) as a BMP file and as the
// printer's stream (goal: within 20 ms each); a frame of the animation with both traces and one of the
// help pages' demonstration (goal: within 1 ms each), and a theory page on both pages (within 10 ms).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "dos/toolkit/dot_predicates.h"
#include "dos/toolkit/graphics_dump.h"
#include "dos/toolkit/screen_bmp.h"
#include "mufa/animation.h"
#include "mufa/help_pages.h"
#include "mufa/isolation_model.h"
#include "mufa/page_footer.h"
#include "mufa/main_screen.h"
#include "mufa/oscillator_scheme.h"
#include "mufa/response_graphs.h"
#include "mufa/screen_module.h"
#include "mufa/screen_output.h"
#include "mufa/solution_panel.h"
#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/pc/printer.h"

namespace {

// The theory pages' oscillator under its force.
void theory_screen() {
    pc::create_process_machine();
    graph::_setvideomoderows(graph::_ERESCOLOR, 43);
    mufa::excitation_type = mufa::force_excitation;
    mufa::IsolationData& d = mufa::isolation_data;
    d[mufa::slot_mass] = 50;
    d[mufa::slot_stiffness] = 25000;
    d[mufa::slot_damping] = 420;
    d[mufa::slot_amplitude] = 10000;
    d[mufa::slot_frequency] = 39.2;
    d[mufa::slot_required_kv] = 0.5;
}

int16_t kv_graph() {
    const mufa::IsolationData& d = mufa::isolation_data;
    double pmax = -1;
    return mufa::plot_isolation_coefficient(mufa::undamped_and_damped, d.mass(), d.stiffness(), d.damping(),
                                            d.required_kv(), d.frequency(), pmax, mufa::graph_scale, 0, 1, 319, 0,
                                            639, 332);
}

void BM_IsolationCoefficientGraph(benchmark::State& state) {
    theory_screen();
    for (auto _ : state) benchmark::DoNotOptimize(kv_graph());
}
BENCHMARK(BM_IsolationCoefficientGraph)->Unit(benchmark::kMicrosecond);

void BM_AmplitudeResponseGraph(benchmark::State& state) {
    theory_screen();
    const mufa::IsolationData& d = mufa::isolation_data;
    for (auto _ : state) {
        double pmax = -1;
        benchmark::DoNotOptimize(mufa::plot_amplitude_response(mufa::undamped_and_damped, d.mass(), d.stiffness(),
                                                               d.damping(), d.amplitude(), d.frequency(), pmax,
                                                               mufa::graph_scale, 0, 1, 319, 0, 639, 332));
    }
}
BENCHMARK(BM_AmplitudeResponseGraph)->Unit(benchmark::kMicrosecond);

void BM_MainScreen(benchmark::State& state) {
    theory_screen();
    mufa::shown_graph = mufa::kv_graph;
    for (auto _ : state) mufa::draw_main_screen();
}
BENCHMARK(BM_MainScreen)->Unit(benchmark::kMicrosecond);

// The main screen, then written as the tutor's BMP file (its palette and strip) to /tmp.
void BM_BmpWrite(benchmark::State& state) {
    theory_screen();
    mufa::draw_oscillator_at_rest();
    mufa::show_solution(1, 12, 130);
    kv_graph();
    toolkit::BmpWriteOptions form;
    form.palette = &toolkit::screen_bmp_palette_grey170;
    form.progress_strip = mufa::tutor_bmp_strip;
    for (auto _ : state) {
        const auto result = toolkit::write_screen_bmp("C:\\TMP\\MUFABNCH.BMP", true, {0, 0, 639, 333}, 639, 349, form);
        if (result != toolkit::BmpWriteResult::written) state.SkipWithError("the file was not written");
    }
    std::remove("/tmp/MUFABNCH.BMP");
}
BENCHMARK(BM_BmpWrite)->Unit(benchmark::kMillisecond);

// The same screen as the printer's stream (dots of colour 7 and the bright colours): /0 to a file in /tmp,
// /1 to /dev/null, which leaves out the host file system's cost of the port's byte-by-byte writes.
void BM_PrinterStream(benchmark::State& state) {
    theory_screen();
    mufa::draw_oscillator_at_rest();
    mufa::show_solution(1, 12, 130);
    kv_graph();
    const char* output = state.range(0) == 0 ? "/tmp/mufa_bench_printer.out" : "/dev/null";
    pc::set_printer_output(pc::machine(), output);
    for (auto _ : state)
        benchmark::DoNotOptimize(toolkit::print_graphics_region(0, 0, 639, 333, 1, 1, toolkit::dot_colour_match));
    std::remove("/tmp/mufa_bench_printer.out");
}
BENCHMARK(BM_PrinterStream)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A frame of the animation's traces view on a moving base: the scheme band, both traces of the period
// and their pointers; the frames go round their three periods.
void BM_AnimationFrameWithTraces(benchmark::State& state) {
    theory_screen();
    mufa::excitation_type = mufa::kinematic_excitation;
    mufa::isolation_data[mufa::slot_amplitude] = 0.01;
    mufa::OscillationAnimation a;
    if (!mufa::start_animation(a, mufa::oscillation_motion(mufa::isolation_data, mufa::kinematic_excitation),
                               mufa::view_traces, 2)) {
        state.SkipWithError("no column buffers");
        return;
    }
    mufa::draw_animation_pages(a);
    int16_t page = 1;
    for (auto _ : state) {
        mufa::draw_animation_frame(a, page);
        page = static_cast<int16_t>(1 - page);
    }
}
BENCHMARK(BM_AnimationFrameWithTraces)->Unit(benchmark::kMicrosecond);

// A frame of the help pages' demonstration with the vectors and their arcs, on the first theory page.
void BM_DemonstrationFrame(benchmark::State& state) {
    theory_screen();
    int16_t frame = 0;
    for (auto _ : state) {
        mufa::draw_demonstration_frame(frame, 140, 530, 180, 2);
        frame = static_cast<int16_t>((frame + 1) % mufa::demonstration_frames);
    }
}
BENCHMARK(BM_DemonstrationFrame)->Unit(benchmark::kMicrosecond);

// The second theory page (equations, the Kv formula, the Kv graph with its labelled curves) on both pages.
void BM_TheoryPageOnBothPages(benchmark::State& state) {
    theory_screen();
    double pmax = -1.0;
    for (auto _ : state) mufa::draw_on_both_pages(mufa::draw_theory_page, 2, pmax);
}
BENCHMARK(BM_TheoryPageOnBothPages)->Unit(benchmark::kMillisecond);

}  // namespace
