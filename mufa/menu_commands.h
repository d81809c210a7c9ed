// The commands of the tutor's main menu apart from its help pages and its animation: the data table
// with everything around it, the test of the data the other commands need, the graphs, the print or BMP
// of a screen region and the settings.
#pragma once

#include <cstdint>

#include "dos/toolkit/graph_buttons.h"
#include "mufa/isolation_model.h"

namespace mufa {

// The buttons of the main menu and its columns, items 0..last at (x, y): the screen's font and mouse,
// white for the selection, blue for the others, black lines between them.
toolkit::ButtonBarArgs tutor_buttons(int16_t* sel, toolkit::ItemList items, int16_t last, int16_t x, int16_t y);
// A column of such buttons at (x, y), starting on `start`: the button chosen, the last (the exit item)
// for Esc.
int16_t choose_button(toolkit::ItemList items, int16_t count, int16_t x, int16_t y, int16_t start = 0);

// The settings column's third item: the state of the save flag.
const char* settings_state_item();

// The status-line message naming the first datum of m, C, h, the amplitude, p and [Kv] that is not
// above 0; nullptr when all are.
const char* missing_datum_message(const IsolationData& data);

// A message on the status line at x 24 in the 8 x 8 font: waiting, with the bell for colour 12, or
// standing for 8 ticks.
int16_t status_message(const char* text, int16_t wait, int16_t colour);

// "Исходные данные": the table over the right half with its labels and the key hint, then the main
// screen again.
void data_command();
// The test of "Колебания", " АЧХ " and "График Кв": false (the datum named, the table opened) when a
// datum is missing.
bool data_ready();
// " АЧХ " and "График Кв": the graph in the right half, kept by the main screen.
void graph_command(int16_t graph);
// "Печать": printer or BMP file, then one of six regions of the screen.
void print_command();
// "Настройка": the graphs' scale, the slowdown and whether settings are saved at once.
void settings_command();

}  // namespace mufa
