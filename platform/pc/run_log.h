// The run log: program starts and ends of one machine, one line each, written when a runner (pcrun) names
// the log file in PC_RUN_LOG. Lines, with texts in double quotes (\" \\ and \xHH escaped):
//
//     start N HOW "PROGRAM" "ARG1" "ARG2" ...   N numbers the starts of the machine from 1;
//                                               HOW is run (the runner's), chain or child
//     end N STATUS                              the process of start N ended: its exit code, or
//                                               "signal S"; a chained start's process is the one it replaced
//     failed N "REASON"                         start N did not happen
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pc {

inline constexpr const char* run_log_variable = "PC_RUN_LOG";

// Records a start and returns its number (0 without a machine).
int log_program_start(std::string_view how, std::string_view program, const std::vector<std::string>& args);
// Records the end of start `number` from the status waitpid gave.
void log_program_end(int number, int wait_status);
void log_program_failed(int number, std::string_view reason);

// A text in the log's quoted form.
std::string log_quote(std::string_view text);

}  // namespace pc
