#include "dos/toolkit/calculator_start.h"

#include "platform/dos/program_start.h"

namespace toolkit {

void start_text_calculator() {
    static const std::vector<std::string> arguments = {"0", "1", "0", "7", "8", "8", "8", "7", "1", "0", "1"};
    dos::run_child("tomvaru", true, arguments);
}

void start_graphic_calculator(const std::vector<std::string>& arguments) { dos::run_child("tomvirla", true, arguments); }

void start_zeltra1_graphic_calculator() {
    static const std::vector<std::string> arguments = {"-2", "0", "281", "11", "8", "2", "2", "1"};
    start_graphic_calculator(arguments);
}

}  // namespace toolkit
