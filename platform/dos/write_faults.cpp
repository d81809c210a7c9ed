/*
 * Parses the text of one write fault and answers, step by step, whether that step must fail and
 * with which errno value. One FaultState serves the whole process: state() fills it from the
 * environment on first use, set_write_fault replaces it, and injected_write_failure reads it and
 * counts the writes. Nothing here locks that state.
 */
#include "platform/dos/write_faults.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace dos {

namespace {

struct FaultState {
    bool read = false;
    std::optional<WriteFault> fault;
    int writes = 0;
};

FaultState& state() {
    static FaultState s;
    // The flag is set on the first call, even one made by set_write_fault, so the environment is
    // not read again over a fault set later.
    if (!s.read) {
        s.read = true;
        if (const char* text = std::getenv(write_fault_variable)) s.fault = parse_write_fault(text);
    }
    return s;
}

std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "12x" leaves end short of the
    // text and is refused, as is a number too large for int.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> error_value(std::string_view text) {
    static constexpr struct {
        std::string_view name;
        int value;
    } names[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO}, {"EACCES", EACCES}, {"EROFS", EROFS}, {"EDQUOT", EDQUOT}};
    for (const auto& n : names)
        if (n.name == text) return n.value;
    const auto value = number(text);
    // Zero is refused because injected_write_failure uses 0 for "go on".
    return value && *value > 0 ? value : std::nullopt;
}

}  // namespace

std::optional<WriteFault> parse_write_fault(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view step = text.substr(0, colon);
    std::string_view rest = text.substr(colon + 1);
    WriteFault fault;
    if (step == "write") {
        const std::size_t second = rest.find(':');
        if (second == std::string_view::npos) return std::nullopt;
        const auto count = number(rest.substr(0, second));
        if (!count || *count < 1) return std::nullopt;
        fault.count = *count;
        // For "write:3:EIO" the count is 3 and rest is left as "EIO", the same form the other
        // steps have here.
        rest.remove_prefix(second + 1);
    } else if (step == "flush") {
        fault.step = WriteStep::flush;
    } else if (step == "close") {
        fault.step = WriteStep::close;
    } else if (step == "rename") {
        fault.step = WriteStep::rename;
    } else {
        return std::nullopt;
    }
    const auto error = error_value(rest);
    if (!error) return std::nullopt;
    fault.error = *error;
    return fault;
}

void set_write_fault(std::optional<WriteFault> fault) {
    FaultState& s = state();
    s.fault = fault;
    s.writes = 0;
}

int injected_write_failure(WriteStep step) {
    FaultState& s = state();
    if (!s.fault || s.fault->step != step) return 0;
    // With a count of 3, writes 1 and 2 return 0 and the third and later ones fail. Only writes
    // are counted, and only while a write fault is set.
    if (step == WriteStep::write && ++s.writes < s.fault->count) return 0;
    return s.fault->error;
}

}  // namespace dos
