/*
 * Translates DOS names to host paths and back. resolve does the main work: it picks a starting
 * directory from the drive and the host's current directory, then walks the components, looking
 * each up in the directory reached so far. The existing and create variants differ only in whether
 * the last component may be missing. Drives come from the environment and the current directory
 * from the host at each call, so nothing is cached here. Names are compared in CP866 and converted
 * to UTF-8 only to reach the host.
 */
#include "platform/dos/names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/pc/cp866.h"

namespace dos {

namespace {

std::string host_cwd() {
    std::vector<char> buffer(256);
    // ERANGE means the buffer is too small, so it is doubled and tried again; other failures, such
    // as a removed directory, fall back to the root.
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// The drive whose root holds the host path (the deepest root when drives nest); 0 for none.
char containing_drive(std::string_view host_path) {
    char best = 0;
    std::size_t best_length = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string root = drive_root(letter);
        if (root.empty()) continue;
        // The character after the root must be a slash, or a drive at /data would also claim
        // /database.
        const bool inside = root == "/" || host_path == root ||
                            (host_path.size() > root.size() && host_path.starts_with(root) &&
                             host_path[root.size()] == '/');
        // Strictly longer, so with two drives on the same root the earlier letter wins. With C: at
        // / and D: at /srv/d, the path /srv/d/x belongs to D:.
        if (inside && (best == 0 || root.size() > best_length)) {
            best = letter;
            best_length = root.size();
        }
    }
    return best;
}

std::string executable_host_path() {
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // readlink writes no terminating zero, so the length has to come from n.
    return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

bool has_drive(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }

std::optional<std::string> resolve(std::string_view dos_name, bool for_create) {
    if (dos_name.empty()) return std::nullopt;
    const std::string cwd = host_cwd();
    const char cwd_drive = containing_drive(cwd);
    std::string_view rest = dos_name;
    std::string floor;  // ".." never climbs above the drive's root
    std::string path;
    // Settled before the drive is cut off, because it decides whether the walk starts at the
    // drive's root or at the current directory.
    const bool absolute_rest = [&] {
        const std::string_view r = has_drive(rest) ? rest.substr(2) : rest;
        return !r.empty() && is_separator(r[0]);
    }();
    if (has_drive(rest)) {
        const char letter = static_cast<char>(upper_case(static_cast<unsigned char>(rest[0])));
        floor = drive_root(letter);
        if (floor.empty()) return std::nullopt;
        rest.remove_prefix(2);
        // A drive has one current directory here: the host's, when it lies on that drive; else its root.
        path = absolute_rest || letter != cwd_drive ? floor : cwd;
    } else {
        // When no drive holds the current directory, the host root is the limit for climbing.
        floor = cwd_drive ? drive_root(cwd_drive) : "/";
        path = absolute_rest ? floor : cwd;
    }

    // Empty stretches are skipped, so doubled separators count as one: A\\B gives A and B.
    std::vector<std::string_view> components;
    for (std::size_t start = 0; start <= rest.size();) {
        std::size_t end = start;
        while (end < rest.size() && !is_separator(rest[end])) ++end;
        if (end > start) components.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    // A closing separator or a bare drive names a directory, which cannot be the target of a
    // create.
    const bool names_a_file = !rest.empty() && !is_separator(rest.back()) && !components.empty();
    if (for_create && !names_a_file) return std::nullopt;

    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::string_view component = components[i];
        const bool last = names_a_file && i + 1 == components.size();
        // Tested before the lookup, so a device name is refused even when the host directory has
        // an entry of that name.
        if (last && for_create && !name_can_be_created(component)) return std::nullopt;
        if (component == ".") continue;
        if (component == "..") {
            // path is the floor or lies below it throughout, so comparing lengths is enough to
            // tell whether there is room to climb.
            if (path.size() > floor.size()) {
                const std::size_t slash = path.rfind('/');
                // Cutting /tmp at its slash would leave an empty string, so the root's own slash
                // is kept; /tmp/x becomes /tmp.
                path.resize(slash == 0 ? 1 : slash);
            }
            continue;
        }
        // Every component before the last must exist, even one that a following ".." drops again:
        // X\..\Y fails without X.
        if (const auto found = find_in_directory(path, component)) {
            path = host_join(path, *found);
        } else if (last && for_create) {
            path = host_join(path, cp866::to_utf8(component));
        } else {
            return std::nullopt;
        }
    }
    return path;
}

}  // namespace

unsigned char upper_case(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    // The small Cyrillic letters lie in two blocks but the capitals in one, hence two offsets:
    // 0xA0 becomes 0x80, and 0xE0 becomes 0x90.
    if (c >= 0xA0 && c <= 0xAF) return static_cast<unsigned char>(c - 0x20);  // а..п
    if (c >= 0xE0 && c <= 0xEF) return static_cast<unsigned char>(c - 0x50);  // р..я
    if (c >= 0xF0 && c <= 0xF7 && (c & 1)) return static_cast<unsigned char>(c - 1);  // ё є ї ў
    return c;
}

std::string host_join(const std::string& dir, std::string_view name) {
    std::string out = dir;
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper_case(static_cast<unsigned char>(a[i])) != upper_case(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string drive_root(char letter) {
    letter = static_cast<char>(upper_case(static_cast<unsigned char>(letter)));
    if (letter < 'A' || letter > 'Z') return {};
    const std::string variable = std::string("PC_DRIVE_") + letter;
    const char* value = std::getenv(variable.c_str());
    if (value && *value) {
        // Closing slashes go because containing_drive expects the root to end just before a
        // separator; a lone "/" stays.
        std::string root = value;
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        return root;
    }
    return letter == 'C' ? "/" : "";
}

NameParts split_name(std::string_view dos_name) {
    NameParts parts;
    if (has_drive(dos_name)) {
        parts.drive = dos_name.substr(0, 2);
        dos_name.remove_prefix(2);
    }
    std::size_t last_separator = std::string_view::npos;
    for (std::size_t i = 0; i < dos_name.size(); ++i)
        if (is_separator(dos_name[i])) last_separator = i;
    if (last_separator != std::string_view::npos) {
        parts.dir = dos_name.substr(0, last_separator + 1);
        dos_name.remove_prefix(last_separator + 1);
    }
    // The last dot begins the extension: A.B.C gives A.B and .C. The names "." and ".." stay
    // whole, as they would otherwise lose a dot to the extension.
    const std::size_t dot = dos_name == "." || dos_name == ".." ? std::string_view::npos : dos_name.rfind('.');
    parts.name = dos_name.substr(0, dot);
    if (dot != std::string_view::npos) parts.ext = dos_name.substr(dot);
    return parts;
}

std::string join_name(std::string_view drive, std::string_view dir, std::string_view name, std::string_view ext) {
    std::string out(drive);
    // Only missing punctuation is added: C, TMP, DATA and D join to C:TMP\DATA.D, and empty pieces
    // add nothing.
    if (!drive.empty() && drive.back() != ':') out += ':';
    out += dir;
    if (!dir.empty() && !is_separator(dir.back())) out += '\\';
    out += name;
    if (!ext.empty() && ext.front() != '.') out += '.';
    out += ext;
    return out;
}

bool name_can_be_created(std::string_view component) {
    if (component.empty() || component == "." || component == "..") return false;
    for (const char ch : component) {
        // Where char is signed, Cyrillic letters would be negative and fail the test against 32,
        // so the byte is widened unsigned.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127 || c == '*' || c == '?' || c == ':' || is_separator(ch)) return false;
    }
    static constexpr std::array<std::string_view, 12> devices = {
        "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};
    // Up to the first dot, unlike split_name, so NUL.TAR.GZ is still the device NUL.
    const std::string_view base = component.substr(0, component.find('.'));
    if (base.empty()) return false;  // ".STA": DOS has no name without its name part
    for (const std::string_view device : devices)
        if (same_name(base, device)) return false;
    return true;
}

std::optional<std::string> find_in_directory(const std::string& host_dir, std::string_view component) {
    if (component.empty()) return std::nullopt;
    struct stat st;
    const std::string exact = cp866::to_utf8(component);
    // lstat also accepts a link with a missing target, so such an entry counts as present. The
    // exact hit spares reading the directory.
    if (lstat(host_join(host_dir, exact).c_str(), &st) == 0) return exact;
    DIR* dir = opendir(host_dir.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        // Taking the smallest name makes the choice independent of the order in which readdir
        // delivers entries.
        if (same_name(cp866::from_utf8(name), component) && (!best || name < *best)) best = std::string(name);
    }
    closedir(dir);
    return best;
}

std::optional<std::string> existing_host_path(std::string_view dos_name) {
    auto path = resolve(dos_name, false);
    struct stat st;
    // The walk accepts links by their own entry; stat follows them and turns away one that leads
    // nowhere.
    if (path && stat(path->c_str(), &st) != 0) return std::nullopt;
    return path;
}

std::optional<std::string> host_path_to_create(std::string_view dos_name) { return resolve(dos_name, true); }

std::string dos_path_of(std::string_view host_path) {
    const char letter = containing_drive(host_path);
    std::string_view rest = host_path;
    std::string out = std::string(1, letter ? letter : 'C') + ":";
    if (letter) {
        const std::string root = drive_root(letter);
        // The slash after the root becomes the leading backslash, so a root of "/" loses nothing:
        // with D: at /srv/d, /srv/d/TMP gives D:\TMP.
        rest.remove_prefix(root == "/" ? 0 : root.size());
    }
    out += cp866::from_utf8(rest);
    for (char& c : out)
        if (c == '/') c = '\\';
    if (out.size() == 2) out += '\\';
    return out;
}

std::string current_directory() { return dos_path_of(host_cwd()); }

bool change_directory(std::string_view dos_name) {
    const auto path = existing_host_path(dos_name);
    // This moves the whole process, and with it the start of relative names and the drive that
    // resolve takes as current.
    return path && chdir(path->c_str()) == 0;
}

std::string program_path() {
    const std::string path = executable_host_path();
    return path.empty() ? std::string() : dos_path_of(path);
}

}  // namespace dos
