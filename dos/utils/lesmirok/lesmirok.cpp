// lesmirok: the package's text viewer. `lesmirok [STATUS-FILE]`: the status file's directory is listed
// for the choice of a file (without one, the current directory).
#include "dos/utils/lesmirok/viewer_start.h"
#include "platform/pc/program.h"

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    const int status = lesmirok::viewer_main(argc, argv);
    pc::end_program();
    return status;
}
