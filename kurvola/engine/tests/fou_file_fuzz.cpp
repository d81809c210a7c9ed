// Fuzz entry point: any bytes as a ".fou" file. A file that is read must leave the state inside
// its capacities; every other file must be refused without touching memory outside the arrays.
#include "kurvola/engine/fou_file.h"
#include "kurvola/engine/working_state.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/kurvola_fou_fuzz_" + std::to_string(::getpid()) + ".fou";
    }();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);

    kurvola::ResetWorkingState();
    if (kurvola::ReadFouFile(path) == 0) {
        using namespace kurvola;
        bool ok = Ntab >= 1 && Ntab <= kMaxSteps && Drob >= 1 && Drob <= kMaxDrob && dT > 0.0 &&
                  std::isfinite(dT) && MinIter >= 2 && MaxIter >= MinIter && StPly >= (Ntab >= 2 ? 1 : 0) && StPly <= Ntab &&
                  Ns_MNK >= 0 && Ns_MNK < Ntab && std::isfinite(CI1) && std::isfinite(CI2);
        for (int i = 0; i <= Ntab; ++i)
            ok = ok && std::isfinite(F[i]) && std::isfinite(Fmax[i]) && std::isfinite(Fmin[i]);
        if (!ok) std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
