// Kurvola: Fourier analysis and spline approximation of tabulated functions.
#include <cstdio>
#include <cstdlib>

#include "kurvola/ui/kurvola_windows.h"

namespace {

// Qt aborts when it finds no window system; started on a text console, Kurvola says so in one line.
bool display_named() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!display_named()) {
        std::fputs("kurvola: no display; set DISPLAY or QT_QPA_PLATFORM\n", stderr);
        return 1;
    }
    return kurvola::KurvolaMain(argc, argv);
}
