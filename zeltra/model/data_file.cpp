/*
 * Puts names into messages, opens data files through the DOS layer and keeps a scratch file, whose
 * removal at program end is registered once its stream exists.
 */
#include "zeltra/model/data_file.h"

#include "platform/dos/names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace zeltra {

std::string message_with_name(const char* cp866_format, const std::string& name) {
    std::string text(cp866_format);
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

FILE* open_data_file(const std::string& name, const char* mode) { return dos::open_file(name, mode); }

ScratchFile::ScratchFile(const std::string& name) : path_(dos::host_path_to_create(name).value_or(std::string())) {
    if (path_.empty()) return;
    unlink(path_.c_str());
    const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    file_ = fdopen(fd, "w+");
    // The destructor does nothing without a stream, so the descriptor and the file just created
    // must be released here.
    if (!file_) {
        close(fd);
        unlink(path_.c_str());
        return;
    }
    // The destructor later gives this slot back.
    removal_slot_ = dos::remove_at_program_end(path_);
}

ScratchFile::~ScratchFile() {
    if (!file_) return;
    std::fclose(file_);
    unlink(path_.c_str());
    dos::forget_at_program_end(removal_slot_);
}

}  // namespace zeltra
