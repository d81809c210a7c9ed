/*
 * Turns a script's text into a list of commands without running any of them. parse_script splits
 * each line into tokens and hands them to a LineParser made for that line, which appends its
 * commands to the one list shared by the whole script. An empty error string means success at
 * every level. The first non-empty one ends the parse, and the caller then gets that error with
 * its line number and no commands.
 */
#include "platform/screen/script.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <sstream>

#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/printer.h"

namespace pcrun {

namespace {

// The text has its quotes and escapes already removed, so the flag alone tells a typed "key" from
// the command key.
struct Token {
    std::string text;
    bool quoted;
};

// Splits a line into words and quoted texts (\" and \\ escaped); stops at a '#' outside quotes.
bool tokenize(const std::string& line, std::vector<Token>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string text;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash makes the next character literal, whatever it is, so \n yields a
                // plain n. One that ends the line has nothing to escape and is kept as text, and
                // the quote is then reported as unclosed.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    text += line[i++];
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
            tokens.push_back({text, true});
        } else {
            // A word also ends at a quote, so Enter"ab" gives two tokens. A '#' inside a word
            // stays part of it: a comment starts only where a token could start.
            std::size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) && line[end] != '"') ++end;
            tokens.push_back({line.substr(i, end - i), false});
            i = end;
        }
    }
    return true;
}

// The whole string must be a number within lo to hi; "12x", a bare "0x", an overflow or an empty
// string gives nullopt. "0x1F" loses its prefix and is read in base 16 as 31.
std::optional<long> number(const std::string& s, long lo, long hi) {
    int base = 10;
    std::string_view v = s;
    if (v.starts_with("0x") || v.starts_with("0X")) {
        v.remove_prefix(2);
        base = 16;
    }
    long value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, base);
    if (v.empty() || ec != std::errc{} || end != v.data() + v.size() || value < lo || value > hi) return std::nullopt;
    return value;
}

// Parses one line. The token list must not be empty, since parse reads the first token unchecked,
// and the output list must outlive the parser, which holds only a reference to it.
class LineParser {
public:
    LineParser(int line, std::vector<Token> tokens, std::vector<Command>& out) : line_(line), t_(std::move(tokens)), out_(out) {}

    std::string parse() {
        const Token& first = t_[0];
        // Whatever is not a bare command word is taken as keys, so a misspelt command ends up in
        // key_words and is refused there as an unknown key or command.
        if (first.quoted || !is_command(first.text)) return keys();
        const std::string& w = first.text;
        if (w == "key") return raw_key();
        if (w == "typeahead") return type_ahead();
        if (w == "shift") return shift();
        if (w == "move" || w == "press" || w == "release" || w == "click") return mouse(w);
        if (w == "wait-idle") return t_.size() == 1 ? add(WaitIdle{}) : "wait-idle takes nothing";
        if (w == "wait-ticks") {
            const auto n = t_.size() == 2 && !t_[1].quoted ? number(t_[1].text, 0, 100'000'000) : std::nullopt;
            return n ? add(WaitTicks{static_cast<uint32_t>(*n)}) : "wait-ticks needs a number of ticks";
        }
        if (w == "wait-text") {
            if (t_.size() != 2 || !t_[1].quoted || t_[1].text.empty()) return "wait-text needs one quoted text";
            return add(WaitText{cp866::from_utf8(t_[1].text)});
        }
        if (w == "dump") {
            if (t_.size() != 2 || !safe_name(t_[1].text)) return "dump needs a plain file name (letters, digits, - _ .)";
            return add(Dump{t_[1].text});
        }
        // Only printer is left here. A name added to is_command without a branch above would be
        // parsed as a printer line.
        return printer();
    }

private:
    static bool is_command(const std::string& w) {
        for (const char* c : {"key", "typeahead", "shift", "move", "press", "release", "click", "wait-idle", "wait-ticks",
                              "wait-text", "dump", "printer"})
            if (w == c) return true;
        return false;
    }

    // A dump name stays inside the dump folder.
    static bool safe_name(const std::string& s) {
        // Refusing a leading dot rules out "." and "..", and the loop below refuses path
        // separators.
        if (s.empty() || s[0] == '.') return false;
        for (const unsigned char c : s)
            if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
        return true;
    }

    // Returns the empty string, meaning no error, so that a caller can end with return add(...).
    std::string add(Action a) {
        out_.push_back({line_, std::move(a)});
        return {};
    }

    // The keys of the tokens from `first` on: named keys and the characters of quoted texts.
    std::string key_words(std::size_t first, std::vector<uint16_t>& keys) const {
        for (std::size_t i = first; i < t_.size(); ++i) {
            const Token& tok = t_[i];
            if (tok.quoted) {
                // The text is converted first, so there is one key for each CP866 character, not
                // for each UTF-8 byte: "Привет" is 12 bytes but 6 keys. The cast keeps codes above
                // 127 from turning negative where char is signed.
                for (const char c : cp866::from_utf8(tok.text)) keys.push_back(pc::key_for_char(static_cast<unsigned char>(c)));
                continue;
            }
            const auto key = pc::key_by_name(tok.text);
            if (!key) return "unknown key or command \"" + tok.text + "\"";
            keys.push_back(*key);
        }
        return {};
    }

    // All tokens are resolved before the first command is added. Each key becomes a command of its
    // own, unlike typeahead, which puts them all in one.
    std::string keys() {
        std::vector<uint16_t> keys;
        const std::string error = key_words(0, keys);
        if (!error.empty()) return error;
        for (const uint16_t key : keys) add(KeyInput{key});
        return {};
    }

    // At most what the keyboard buffer holds (15 keys).
    std::string type_ahead() {
        constexpr std::size_t most = pc::keyboard_buffer_size - 1;
        std::vector<uint16_t> keys;
        const std::string error = key_words(1, keys);
        if (!error.empty()) return error;
        // The count is taken after texts are expanded: Enter "abc" makes 4 keys.
        if (keys.empty() || keys.size() > most) return "typeahead needs 1 to " + std::to_string(most) + " keys";
        return add(TypeAhead{std::move(keys)});
    }

    std::string raw_key() {
        const auto c = t_.size() == 3 ? number(t_[1].text, 0, 255) : std::nullopt;
        const auto s = t_.size() == 3 ? number(t_[2].text, 0, 255) : std::nullopt;
        if (!c || !s) return "key needs a character and a scan code, 0 to 255 each";
        // The script gives the character first, but key_word takes the scan code first. For "key 0
        // 59" the word is 59 << 8 | 0, or 0x3B00.
        return add(KeyInput{pc::key_word(static_cast<uint8_t>(*s), static_cast<uint8_t>(*c))});
    }

    std::string shift() {
        // Starting from zero makes each line replace the whole state: "shift ctrl" followed by
        // "shift alt" leaves only alt held.
        uint8_t flags = 0;
        for (std::size_t i = 1; i < t_.size(); ++i) {
            const std::string& w = t_[i].text;
            if (w == "ctrl") flags |= pc::shift_ctrl;
            else if (w == "alt") flags |= pc::shift_alt;
            else if (w == "shift" || w == "lshift") flags |= pc::shift_left;
            else if (w == "rshift") flags |= pc::shift_right;
            else return "unknown shift key \"" + w + "\"";
        }
        return add(ShiftInput{flags});
    }

    std::string mouse(const std::string& w) {
        MouseInput m{w == "move" ? MouseAction::move
                     : w == "press" ? MouseAction::press
                     : w == "release" ? MouseAction::release
                                      : MouseAction::click,
                     0, 0, 0};
        std::size_t i = 1;
        // move has no button, so "move left 5 5" fails the position check below. For the other
        // actions the button may be left out and stays 0, left.
        if (m.action != MouseAction::move && i < t_.size() && (t_[i].text == "left" || t_[i].text == "right"))
            m.button = t_[i++].text == "right" ? 1 : 0;
        const bool cell = i < t_.size() && t_[i].text == "cell";
        if (cell) ++i;
        // Exactly two tokens must remain, which keeps both indexes in range and refuses extra
        // words.
        const auto a = i + 2 == t_.size() ? number(t_[i].text, cell ? 1 : 0, cell ? 80 : 32767) : std::nullopt;
        const auto b = i + 2 == t_.size() ? number(t_[i + 1].text, cell ? 1 : 0, cell ? 60 : 32767) : std::nullopt;
        if (!a || !b) return w + " needs a position: X Y, or cell COLUMN ROW";
        // A cell's centre, in the 8 x 8 driver units of the text screen.
        m.x = cell ? static_cast<int>(*a - 1) * 8 + 4 : static_cast<int>(*a);
        // Row 1 gives 0 * 8 + 4 = 4 and row 25 gives 24 * 8 + 4 = 196.
        m.y = cell ? static_cast<int>(*b - 1) * 8 + 4 : static_cast<int>(*b);
        return add(m);
    }

    std::string printer() {
        const auto status = t_.size() >= 2 ? pc::printer_status_by_name(t_[1].text) : std::nullopt;
        if (!status) return "printer needs a status: ready, not-selected, paper-out, timeout or a number";
        // Zero stands for a line without "after"; the script itself cannot ask for 0, as the count
        // starts at 1.
        uint32_t after = 0;
        if (t_.size() == 4 && t_[2].text == "after") {
            const auto n = number(t_[3].text, 1, 0x7FFFFFFF);
            if (!n) return "printer ... after needs a byte count";
            after = static_cast<uint32_t>(*n);
        } else if (t_.size() != 2) {
            return "printer STATUS [after N]";
        }
        return add(PrinterStatus{*status, after});
    }

    int line_;
    std::vector<Token> t_;
    std::vector<Command>& out_;
};

}  // namespace

ParseResult parse_script(const std::string& text) {
    ParseResult result;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, so the number matches the line in the script.
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<Token> tokens;
        std::string error;
        // A blank or comment line leaves no tokens and no error and is skipped, which also keeps
        // the parser's first-token read valid.
        if (tokenize(line, tokens, error) && !tokens.empty()) error = LineParser(n, std::move(tokens), result.commands).parse();
        if (!error.empty()) {
            result.commands.clear();
            result.error = "line " + std::to_string(n) + ": " + error;
            return result;
        }
    }
    return result;
}

}  // namespace pcrun
