/*
 * Reads the help file front to back without seeking: each section up to the wanted one is loaded
 * into the same store lines, so the last one read is what remains. Until the first whole record
 * has arrived neither the store nor `record_length` is touched, so a damaged result leaves both as
 * the caller had them.
 */
#include "zeltra/shell/help_file.h"

#include <algorithm>
#include <vector>

namespace zeltra {

HelpRead read_help_sections(std::FILE* in, int section, HelpLineStore& store, uint16_t& record_length) {
    if (section < 0 || section >= HELP_SECTION_COUNT) return HelpRead::damaged;
    unsigned char length_bytes[2];
    if (std::fread(length_bytes, 1, 2, in) != 2) return HelpRead::damaged;
    // Low byte first: bytes 0x4D 0x00 give 77, the longest accepted length, while 0x00 0x01 give
    // 256 and are refused.
    const auto length = static_cast<uint16_t>(length_bytes[0] | length_bytes[1] << 8);
    if (length < 1 || length > HELP_RECORD_LENGTH_MAX) return HelpRead::damaged;

    std::vector<char> record(length);
    bool file_ended = false;
    bool any_record = false;
    for (int k = 0; k <= section; ++k) {
        for (int r = 0; r < HELP_SECTION_RECORDS[static_cast<size_t>(k)]; ++r) {
            std::string& line = store[static_cast<size_t>(r)];
            // Once a read falls short, no further read is tried and the partial record is dropped
            // whole.
            if (!file_ended && std::fread(record.data(), 1, length, in) != length) file_ended = true;
            if (file_ended) {
                if (!any_record) return HelpRead::damaged;  // not even the first record: stored nothing
                line.clear();
                continue;
            }
            any_record = true;
            const auto end = std::find(record.begin(), record.end(), '\0');
            line.assign(record.begin(), end);
            std::replace(line.begin(), line.end(), '\n', ' ');
        }
    }
    record_length = length;
    return HelpRead::read;
}

}  // namespace zeltra
