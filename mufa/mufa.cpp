// MUFA: the tutor on the vibration isolation of an object. It takes no arguments and keeps its
// settings in MUFA.STA in the current directory.
#include "mufa/tutor_main.h"
#include "platform/pc/program.h"

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    mufa::tutor_main();
    pc::end_program();
    return 0;
}
