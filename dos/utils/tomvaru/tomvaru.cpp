// tomvaru: the expression calculator. Every argument is optional (see calculator_arguments.h); the
// package's programs start it as a waited child with "0" "1" "0" "7" "8" "8" "8" "7" "1" "0" "1".
#include "dos/utils/tomvaru/calculator.h"
#include "platform/pc/program.h"

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    const int status = tomvaru::calculator_main(argc, argv);
    pc::end_program();
    return status;
}
