// Names as a user types them, against splitting, joining, template matching and resolution (nothing is
// created: resolution only reads directories).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/dos/find.h"
#include "platform/dos/names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t bar = input.find('|');
    const std::string name = input.substr(0, bar);
    const std::string pattern = bar == std::string::npos ? "*.*" : input.substr(bar + 1);

    const dos::NameParts parts = dos::split_name(name);
    if (dos::join_name(parts.drive, parts.dir, parts.name, parts.ext) != name) std::abort();
    dos::matches_template(parts.name + parts.ext, pattern);
    dos::existing_host_path(name);
    if (const auto path = dos::host_path_to_create(name)) {
        const std::string last = path->substr(path->rfind('/') + 1);
        if (last.find_first_of("*?") != std::string::npos) std::abort();  // never a wildcard name to create
    }
    return 0;
}
