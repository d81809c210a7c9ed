// Kurvola: Fourier analysis and spline approximation of tabulated functions.
#include "kurvola/ui/kurvola_windows.h"

int main(int argc, char** argv) { return kurvola::KurvolaMain(argc, argv); }
