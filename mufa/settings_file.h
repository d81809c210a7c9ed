// The tutor's settings file "MUFA.STA" in the current directory: one line of the save flag, the graphs'
// scale Mg and the animation's slowdown, "%d  %lg  %d\n" (a fresh file holds "0  8  0").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mufa {

inline constexpr const char* settings_file_name = "MUFA.STA";

struct TutorSettings {
    int16_t save_flag = 0;
    double graph_scale = 8.0;
    int16_t slowdown = 0;
};

// The ranges the settings menu keeps: Mg strictly between 1 and 1000, the slowdown 0..30000.
bool graph_scale_acceptable(double mg);
bool slowdown_acceptable(long slowdown);

// Reads the three values in order from the text, as "%d%lg%d" would: the first value that is missing or
// not a number ends the reading. A value that is out of its range (a flag other than 0 or 1, an Mg that
// is not finite or outside 1 < Mg < 1000, a slowdown outside 0..30000) leaves its setting as it was and
// the reading goes on. Returns how many values stood in the text.
int read_settings_text(std::string_view text, TutorSettings& settings);
// The file's line for the settings.
std::string settings_line(const TutorSettings& settings);

// The program's settings (save_settings_flag, graph_scale, slowdown) as a record, and back.
TutorSettings current_settings();
void apply_settings(const TutorSettings& settings);

// Reads the file into the program's settings: 1. When there is no file it is created with the current
// values: 0. A file that exists but cannot be read is left alone (0).
int16_t load_settings();
// Writes the program's settings in place of the file; a file that cannot be written stays as it was, and
// nothing is said.
void save_settings();

}  // namespace mufa
