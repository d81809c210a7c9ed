// kalmedra: the package's viewer, processor and printer of BMP pictures. zeltra starts it with "BMP" and
// the task's status file, whose folder it lists.
#include <cstring>

#include "dos/utils/kalmedra/menus.h"
#include "platform/pc/program.h"

int main(int argc, char** argv) {
    // Started otherwise it has nothing to do: it ends before touching the screen.
    if (argc < 2 || std::strcmp(argv[1], "BMP") != 0)
        pc::exit_with_usage("BMP [STATUS-FILE] (the pictures of the status file's folder, or of the current one)");
    pc::start_program(argc, argv);
    const int status = kalmedra::bmp_main(argc, argv);
    pc::end_program();
    return status;
}
