// zeltra6's animation of the model's motion: the menu over the model at rest, and the records of the
// results file as frames of the model's picture, each node moved by its displacement (exaggerated and
// spread over the axes by the factors the user gives). Every frame is drawn on the hidden one of the two
// graphics pages and then shown.
#pragma once

#include <cstdint>
#include <vector>

#include "zeltra/analysis/results_file.h"
#include "zeltra/model/model_storage.h"

namespace zeltra {

// The exaggeration factor K and the direction factors, asked before every run.
struct MotionFactors {
    float k = 1, kx = 1, ky = 1, kz = 1;
};

// The menu's first two items.
enum class AnimationMode : int16_t { motion = 0, steps = 1 };

// What the program keeps from its start to its end: the model read by zeltra6's reader, the results
// file open on it (its header read), the still node and the working arrays of a frame.
struct Animation {
    Animation(const ProgramModel& model, ResultsFileReader& results);

    const ProgramModel& model;
    ResultsFileReader& results;
    int16_t fixed_supports = 0;  // nodes of code 0: with any, no node can be held still
    int16_t still_node = 0;      // 0: none
    // Node i's values of a record at i (element 0 carries nothing), the frame's coordinates at 3i - 2,
    // 3i - 1, 3i.
    std::vector<float> accelerations, velocities, displacements, working;
    int16_t drawn_page = 0, shown_page = 0;
};

// The picture of the model with the coordinates of the file, on the active page.
void draw_model_at_rest(const Animation& a);

// Reads the next record, which is record k, and draws its frame on the drawn page: every node at its
// place plus its displacement (less the still node's) times K and the axis's factor, and the label
// "Точка %d, t = %g c". False, with nothing drawn, when the record is missing or cut short.
bool draw_record_frame(Animation& a, int32_t k, const MotionFactors& f);
// The frame just drawn is shown; the other page becomes the drawn one.
void flip_pages(Animation& a);

enum class AnimationEnd { menu, results_short };

// The records from the first (the reader stands after the header) as frames. The motion mode shows each
// frame at least one timer tick and ends on a key, after the frame shown; the step mode waits on every
// frame shown, the picture at rest first and the last frame too, with F1 for printing or saving it and
// Esc for the menu. results_short: a record was missing, the five-line panel was shown and a key or a
// click has been read.
AnimationEnd run_animation(Animation& a, AnimationMode mode, const MotionFactors& f);

enum class MenuEnd {
    exit,           // the exit item, Esc or a function key
    results_empty,  // the results file no longer has a header the reader takes
    results_short,  // an animation found a record missing (its panel shown and answered)
};

// The menu over the model at rest: the motion, the step mode, the exit and, for a model without fixed
// supports, the choice of the still node; the factors are asked at the bottom line before every run.
// The results file is rewound at every entry. Ends in the graphics mode.
MenuEnd animation_menu(Animation& a);

}  // namespace zeltra
