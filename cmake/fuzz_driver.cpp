// Stand-in for libFuzzer's main when the compiler has no -fsanitize=fuzzer: feeds every file of the
// given folders (or files) to the fuzz entry point, then a fixed series of byte mutations of each, so
// that the sanitizers see the same kind of damaged input on every build.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::vector<uint8_t>> load_inputs(int argc, char** argv) {
    std::vector<std::vector<uint8_t>> inputs;
    auto load = [&](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path p(argv[i]);
        if (p.string().starts_with("-")) continue;  // libFuzzer options, ignored here
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file()) load(e.path());
        } else if (std::filesystem::exists(p)) {
            load(p);
        }
    }
    if (inputs.empty()) inputs.emplace_back();
    return inputs;
}

void run(const std::vector<uint8_t>& input) {
    // A copy of exactly the input's size, so that a read past its end is caught.
    std::vector<uint8_t> copy(input);
    LLVMFuzzerTestOneInput(copy.empty() ? nullptr : copy.data(), copy.size());
}

}  // namespace

int main(int argc, char** argv) {
    const auto inputs = load_inputs(argc, argv);
    std::mt19937 rng(12345);
    const char interesting[] = {'0', '9', '-', '.', 'e', ' ', '\n', '\r', '\0', '\xff'};
    size_t runs = 0;
    for (const auto& input : inputs) {
        run(input);
        ++runs;
        for (int round = 0; round < 2000; ++round) {
            std::vector<uint8_t> m(input);
            const int edits = 1 + static_cast<int>(rng() % 4);
            for (int e = 0; e < edits; ++e) {
                const unsigned kind = rng() % 5;
                const size_t pos = m.empty() ? 0 : rng() % m.size();
                if (kind == 0 && !m.empty()) m[pos] = static_cast<uint8_t>(rng());
                else if (kind == 1 && !m.empty()) m[pos] = static_cast<uint8_t>(interesting[rng() % sizeof interesting]);
                else if (kind == 2 && !m.empty()) m.erase(m.begin() + static_cast<long>(pos));
                else if (kind == 3) m.insert(m.begin() + static_cast<long>(pos), interesting[rng() % sizeof interesting]);
                else if (!m.empty()) m.resize(pos);  // truncation
            }
            run(m);
            ++runs;
        }
    }
    std::printf("fuzz driver: %zu inputs run\n", runs);
    return 0;
}
