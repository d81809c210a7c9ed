// kalmedra's start and its main menu: the title screen, the menu bar across the top of the graphics
// screen and its commands (help, file, print, settings, processing, writing, exit).
#pragma once

#include <cstdint>
#include <string>

#include "dos/utils/kalmedra/bmp_reader.h"

namespace kalmedra {

// Margins of the processing zone inside the picture's edges (all 0: the whole picture).
struct ZoneMargins {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
};

// What the run works on.
struct ProgramState {
    std::string mask;          // the chooser's path and template (a full path)
    std::string current_file;  // the file the picture was read from
    bool picture = false;      // a picture read from current_file is on the screen
    PicturePlace place;
    int16_t position_mode = position_middle;
    ZoneMargins zone;
    bool zone_set = false;
    int16_t last_picked_colour = 0;  // the colour picker's start
};
extern ProgramState state;

// The mask of a start: with a second argument that names a drive, its drive and directory with
// "*.BMP", else the current directory with "\*.BMP".
std::string start_mask(int argc, const char* const* argv);

// The program after its arguments were checked ("BMP" first): the EGA screen, the title (Esc ends)
// and the menu until the exit is confirmed; the screen back in its start mode. The exit status.
int bmp_main(int argc, const char* const* argv);

// The commands of the menu, each from the menu bar's place.
void command_help();
void command_file();
void command_print();
void command_settings();
void command_processing();
void command_write();
// True when the exit is confirmed.
bool command_exit();

}  // namespace kalmedra
