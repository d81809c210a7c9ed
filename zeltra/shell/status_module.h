// zeltra's status module: the status file read at start (with the dialog for a missing one), the
// status-file submenu (copy, replace, create through plomadu, help) and the output settings. zeltra's
// main program and its menus are in zeltra.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zeltra/shell/status_file.h"

namespace zeltra {

// Where pictures and reports go: 0 the printer, 1 files. zeltra's copy of the status file's setting.
extern int16_t results_to_files;

// What zeltra holds of the current task. The status-file name is kept whole as it was given or picked.
// The screen's code table is toolkit::code_table.
struct ControlState {
    std::string status_name = DEFAULT_STATUS_FILE;
    StatusNames names;
    int16_t name_entry_mode = 0;  // 0 names typed, 1 picked with the file chooser
};

// The settings of `state` and the globals, as the status-file writers put them.
StatusFile current_status(const ControlState& state);

// Reads the status file at start into `state` and the globals: 0 read, 1 not read (the names stay as
// they were). With an argument given a missing file or one without its three names is reported in a
// box; without one the missing-file dialog offers to type another name or to run plomadu.
int16_t open_status_file(bool argument_given, ControlState& state);

// The status-file submenu; returns when the user leaves it or an operation is done.
void status_file_menu(ControlState& state);

// The printer-or-files choice and the rewrite of the status file with it.
void output_settings(const ControlState& state);

// zeltra's file chooser: 4 columns of 6 names at column 10, row 6, in zeltra's colours, over the current
// directory with the template ("\*.d"). True when a name was picked: `picked` holds it with its directory.
bool choose_in_panel(std::string_view template_text, std::string& picked);

// zeltra's box for a failure: a key is awaited; centred on the row, colour 14 on 4, prompt colour 7.
void show_failure(const char* text, int16_t row = 10);

}  // namespace zeltra
