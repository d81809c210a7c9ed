/*
 * Keeps the process's current machine, either a heap object or a shared mapping that started
 * programs find through a descriptor number in the environment. Creating or attaching a machine
 * releases the previous one, so references taken from machine() before that no longer hold.
 * MachineLock spins on a word inside the block itself, so it works between processes that map the
 * same memory.
 */
#include "platform/pc/machine.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "platform/pc/video.h"

namespace pc {

namespace {

Machine* current = nullptr;
int current_fd = -1;
std::unique_ptr<Machine> process_machine;

void release_current() {
    // A descriptor of -1 marks a process machine, which the unique_ptr below frees instead.
    if (current && current_fd >= 0) {
        munmap(current, sizeof(Machine));
        close(current_fd);
    }
    current = nullptr;
    current_fd = -1;
    process_machine.reset();
}

Machine* map_block(int fd) {
    void* p = mmap(nullptr, sizeof(Machine), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return p == MAP_FAILED ? nullptr : static_cast<Machine*>(p);
}

}  // namespace

Machine& machine() {
    if (!current) {
        std::fputs("virtual PC: no machine attached\n", stderr);
        std::abort();
    }
    return *current;
}

bool machine_attached() { return current != nullptr; }

int machine_fd() { return current_fd; }

void reset_machine(Machine& m) {
    // The block is plain data but for the atomic lock word; construct it in place, then fill.
    std::memset(static_cast<void*>(&m), 0, sizeof(Machine));
    new (&m.lock) std::atomic<uint32_t>(0);
    m.magic = machine_magic;
    m.version = machine_version;
    m.size = sizeof(Machine);

    reset_video(m.video);

    m.mouse.installed = 1;
    // Needs the mode set by reset_video, and installed set beforehand, because reset_mouse carries
    // that field over.
    reset_mouse(m.mouse, m.video.mode);

    m.printer.status = printer_ready;
}

void create_process_machine() {
    release_current();
    process_machine = std::make_unique<Machine>();
    reset_machine(*process_machine);
    process_machine->timer.virtual_clock = 1;
    current = process_machine.get();
}

bool create_shared_machine() {
    int fd = memfd_create("virtual-pc", 0);  // no MFD_CLOEXEC: started programs inherit it
    if (fd < 0) return false;
    // A new memfd is empty, so it must get its size before the mapping is touched.
    if (ftruncate(fd, sizeof(Machine)) != 0) {
        close(fd);
        return false;
    }
    Machine* m = map_block(fd);
    if (!m) {
        close(fd);
        return false;
    }
    release_current();
    reset_machine(*m);
    current = m;
    current_fd = fd;
    setenv(machine_fd_variable, std::to_string(fd).c_str(), 1);
    return true;
}

bool attach_inherited_machine() {
    const char* text = std::getenv(machine_fd_variable);
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long fd = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || fd < 0 || fd > 65535) return false;
    Machine* m = map_block(static_cast<int>(fd));
    if (!m) return false;
    // A block that does not match is refused before release_current, so a failed attach leaves the
    // current machine in place.
    if (m->magic != machine_magic || m->version != machine_version || m->size != sizeof(Machine)) {
        munmap(m, sizeof(Machine));
        return false;
    }
    release_current();
    current = m;
    current_fd = static_cast<int>(fd);
    return true;
}

// Not reentrant: a thread that takes the lock twice spins forever.
MachineLock::MachineLock(Machine& m) : m_(m) {
    uint32_t expected = 0;
    while (!m_.lock.compare_exchange_weak(expected, 1, std::memory_order_acquire)) {
        // A failed exchange stores the value it saw in expected; left at 1, the next try would
        // succeed on a held lock.
        expected = 0;
        std::this_thread::yield();
    }
}

MachineLock::~MachineLock() { m_.lock.store(0, std::memory_order_release); }

}  // namespace pc
