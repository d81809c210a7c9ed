#include "dos/toolkit/calculator_start.h"

#include "platform/dos/program_start.h"

namespace toolkit {

namespace {

// Every caller passes these; the ninth, the code table, does not follow the caller's.
const std::vector<std::string> text_calculator_arguments = {"0", "1", "0", "7", "8", "8", "8", "7", "1", "0", "1"};

}  // namespace

void start_text_calculator() { dos::run_child("tomvaru", true, text_calculator_arguments); }

void start_package_calculator() { dos::run_child("tomvaru", false, text_calculator_arguments); }

void start_graphic_calculator(const std::vector<std::string>& arguments) { dos::run_child("tomvirla", true, arguments); }

void start_zeltra1_graphic_calculator() {
    static const std::vector<std::string> arguments = {"-2", "0", "281", "11", "8", "2", "2", "1"};
    start_graphic_calculator(arguments);
}

}  // namespace toolkit
