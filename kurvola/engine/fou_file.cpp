/*
 * Turns the engine's working state into text and back. Reading loads the whole file into memory,
 * parses it into a FouContents and copies that into the state only after the last row has parsed,
 * so a failure at any stage changes nothing. Writing builds the complete text first and then
 * replaces the file. The parser and the writer share no format description, so the item order in
 * ParseFou and FouFileText must change together. Both directions talk to the user through Host().
 */
#include "kurvola/engine/fou_file.h"

#include "kurvola/engine/engine_host.h"
#include "kurvola/engine/num_text.h"
#include "kurvola/engine/working_state.h"
#include "platform/dos/replacing_file.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string_view>

namespace kurvola {

namespace {

// A data file is a few kilobytes; anything far beyond is not one of ours.
constexpr long kMaxFouFileBytes = 4L << 20;

// Reads items the way "%d" and "%lg" do: whitespace skipped, then the longest number.
class ItemReader {
public:
    explicit ItemReader(const std::string& text) : text_(text) {}

    // On failure neither value nor pos_ changes. Reading stops at the first non-digit, so "12.5"
    // yields 12 and leaves ".5" for the next item.
    bool Int(int& value) {
        SkipSpace();
        size_t p = pos_;
        bool negative = false;
        if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) negative = text_[p++] == '-';
        long long v = 0;
        const size_t digits_start = p;
        while (p < text_.size() && text_[p] >= '0' && text_[p] <= '9') {
            v = v * 10 + (text_[p++] - '0');
            // One past INT_MAX is let through because the sign is applied later: 2147483648 is
            // valid only as -2147483648, and the range check below rejects it without the minus.
            // Stopping here also keeps v from overflowing on a long run of digits.
            if (v > static_cast<long long>(INT_MAX) + 1) return false;  // cannot be held: damaged
        }
        if (p == digits_start) return false;
        if (negative) v = -v;
        if (v > INT_MAX || v < INT_MIN) return false;
        value = static_cast<int>(v);
        pos_ = p;
        return true;
    }

    // A non-finite number counts as damage.
    bool Real(double& value) {
        SkipSpace();
        const char* start = text_.c_str() + pos_;
        char* end = nullptr;
        // The explicit C locale keeps the point as decimal separator even where the process locale
        // uses a comma.
        const double v = strtod_l(start, &end, CLocale());
        if (end == start || !std::isfinite(v)) return false;
        // "%lg" swallows an exponent letter it cannot complete and then fails.
        if (*end == 'e' || *end == 'E') return false;
        value = v;
        pos_ += end - start;
        return true;
    }

private:
    static locale_t CLocale() {
        // Created once on first use and kept for the life of the process.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }

    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || (text_[pos_] >= '\t' && text_[pos_] <= '\r')))
            ++pos_;
    }

    // Only a reference, so the text must outlive the reader.
    const std::string& text_;
    size_t pos_ = 0;
};

// Everything a file sets, gathered before any of it reaches the state.
struct FouContents {
    int Nfur, Ns_MNK, Drob, CI_MNK;
    double CI1, CI2;
    int MinIter, MaxIter;
    int NtabMin, StPly, SpectrAo, FreqUnit, ArgTitle, FunTitle;
    std::array<int, 9> FmtCodes;
    double dT;
    int Ntab;
    double Delk, DelkP;
    Column F, Fmax, Fmin;
};

// 0, or the stage at which the text is damaged.
int ParseFou(const std::string& text, FouContents& c) {
    ItemReader in(text);

    if (!(in.Int(c.Nfur) && in.Int(c.Ns_MNK) && in.Int(c.Drob) && in.Int(c.CI_MNK) && in.Real(c.CI1) &&
          in.Real(c.CI2) && in.Int(c.MinIter) && in.Int(c.MaxIter)))
        return 1;
    if (c.Drob < 1 || c.Drob > kMaxDrob) return 1;
    // Unusable iteration limits are repaired, not rejected. MinIter goes first because MaxIter
    // depends on it: 1 and 5 become 7 and then 70. The product is formed in long long so that a
    // huge MinIter is capped at INT_MAX.
    if (c.MinIter < 2) c.MinIter = 7;
    if (c.MaxIter < c.MinIter)
        c.MaxIter = static_cast<int>(std::min<long long>(10LL * c.MinIter, INT_MAX));

    if (!(in.Int(c.NtabMin) && in.Int(c.StPly) && in.Int(c.SpectrAo) && in.Int(c.FreqUnit) &&
          in.Int(c.ArgTitle) && in.Int(c.FunTitle)))
        return 2;

    for (int& code : c.FmtCodes)
        if (!in.Int(code)) return 3;

    if (!(in.Real(c.dT) && in.Int(c.Ntab) && in.Real(c.Delk) && in.Real(c.DelkP))) return 4;
    // Ntab has to be checked before the row loop, which uses it as an index into the columns.
    if (!(c.dT > 0.0) || c.Ntab < 1 || c.Ntab > kMaxSteps) return 4;
    const int n = c.Ntab;
    // The two limits differ at the edges. With Ntab 24, a StPly of 24 stays and 0 becomes 12,
    // while a Ns_MNK of 0 stays and 24 becomes 12.
    if (c.StPly <= 0 || c.StPly > n) c.StPly = n / 2;
    if (c.Ns_MNK >= n || c.Ns_MNK < 0) c.Ns_MNK = n / 2;

    // Ntab counts steps, not points, so 24 needs 25 rows. Anything after the last row is ignored.
    for (int i = 0; i <= n; ++i)
        if (!(in.Real(c.F[i]) && in.Real(c.Fmax[i]) && in.Real(c.Fmin[i]))) return 5;
    return 0;
}

// Column entries beyond the new Ntab keep their earlier values.
void Commit(const FouContents& c) {
    Nfur = c.Nfur;
    Ns_MNK = c.Ns_MNK;
    Drob = c.Drob;
    CI_MNK = c.CI_MNK;
    CI1 = c.CI1;
    CI2 = c.CI2;
    MinIter = c.MinIter;
    MaxIter = c.MaxIter;
    NtabMin = c.NtabMin;
    StPly = c.StPly;
    SpectrAo = c.SpectrAo;
    FreqUnit = c.FreqUnit;
    ArgTitle = c.ArgTitle;
    FunTitle = c.FunTitle;
    FmtCodes = c.FmtCodes;
    dT = c.dT;
    Ntab = c.Ntab;
    Delk = c.Delk;
    DelkP = c.DelkP;
    for (int i = 0; i <= c.Ntab; ++i) {
        F[i] = c.F[i];
        Fmax[i] = c.Fmax[i];
        Fmin[i] = c.Fmin[i];
    }
    SglReady = 0;
}

// The whole file, or false when it cannot be read or is far too big to be a data file.
bool ReadWholeFile(std::FILE* f, std::string& text) {
    char buf[8192];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, got);
        // Tested after each block, so an oversized file is given up at most one buffer past the
        // limit.
        if (static_cast<long>(text.size()) > kMaxFouFileBytes) return false;
    }
    return !std::ferror(f);
}

// Writes `text` in place of the file `path`; the old file stays unless every step succeeded.
bool ReplaceFile(const std::string& path, const std::string& text) {
    dos::ReplacingFile file(dos::HostPath{path});
    // The commit comes last in the chain, so a failed open or a short write never reaches it.
    return file.stream() && std::fwrite(text.data(), 1, text.size(), file.stream()) == text.size() && file.commit();
}

}  // namespace

std::string FouFileText() {
    auto d = [](long long v) { return FormatInt(v); };
    std::string s;
    s += d(Nfur) + " " + d(Ns_MNK) + " " + d(Drob) + " " + d(CI_MNK) + " " + FormatG(CI1) + " " + FormatG(CI2) +
         " " + d(MinIter) + " " + d(MaxIter) + "\n";
    s += d(NtabMin) + " " + d(StPly) + " " + d(SpectrAo) + " " + d(FreqUnit) + " " + d(ArgTitle) + " " +
         d(FunTitle) + "\n";
    for (size_t i = 0; i < FmtCodes.size(); ++i) s += d(FmtCodes[i]) + (i + 1 < FmtCodes.size() ? " " : "\n");
    s += FormatG(dT) + " " + d(Ntab) + " " + FormatG(Delk) + " " + FormatG(DelkP) + "\n";
    // Bounds the row loop whatever Ntab holds; row 0 is written even for a negative one.
    const int n = std::clamp(Ntab, 0, kMaxSteps);
    for (int i = 0; i <= n; ++i) s += FormatG(F[i]) + " " + FormatG(Fmax[i]) + " " + FormatG(Fmin[i]) + "\n";
    return s;
}

// With the silent host, whose answers are No, an existing file and ask > 0 give 1, and a failed
// write gives 3.
int WriteFouFile(const std::string& path, int ask) {
    if (ask > 0) {
        if (std::FILE* f = std::fopen(path.c_str(), "r")) {
            std::fclose(f);
            if (!Host().AskYesNo("Файл\n" + path + "\nсуществует.\nПереписать его ?")) return 1;
        }
    }
    if (!ReplaceFile(path, FouFileText())) {
        const bool retry = Host().AskErrorYesNo("Не могу открыть указанный файл\n" + path +
                                                "\nОшибка в имени или маршруте\n" + "Повторить ввод имени ?");
        return retry ? 2 : 3;
    }
    Host().ShowInfo("Записано в файл:\n" + path);
    return 0;
}

int ReadFouFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Host().ShowInfo("Файл\n" + path + "\nне найден.");
        return 1;
    }
    std::string text;
    const bool read = ReadWholeFile(f, text);
    std::fclose(f);

    FouContents contents{};
    // A failed or oversized read is reported as stage 1, without parsing the partial text.
    const int stage = read ? ParseFou(text, contents) : 1;
    if (stage != 0) {
        Host().ShowInfo("Файл\n" + path + "\nиспорчен. " + std::to_string(stage));
        return 2;
    }
    Commit(contents);
    Host().ShowInfo("Введено из файла:\n" + path);
    return 0;
}

}  // namespace kurvola
