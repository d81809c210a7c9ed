/*
 * Parses input-data text into a model and prints a model back in the same layout. The readers
 * share parse_fresh, which fills a separate heap model through parse_model, so the caller's model
 * is replaced, by a move, only after everything has succeeded. Between parse and move a resize
 * copies the parts that fit, and a program read clears or alters data according to the program.
 * The functions that take a name open the file and hand its stream to the matching stream
 * function. Writing checks the model first and commits the replacing file last.
 */
#include "zeltra/model/input_data_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

#include "platform/pc/cp866.h"
#include "zeltra/model/legacy_input_file.h"

namespace zeltra {

namespace {

const char* const NO_MEMORY_TEXT = " Нехватает оперативной памяти "_cp866;
const char* const NOT_OPENED_TEXT = " Файл %s не открылся "_cp866;

struct ReaderTexts {
    const char* not_found;
    const char* damaged;
};
constexpr ReaderTexts QUOTED_TEXTS = {" Файл '%s' не найден "_cp866, " Файл '%s' испорчен "_cp866};
constexpr ReaderTexts PLAIN_TEXTS = {" Файл %s не найден "_cp866, " Файл %s испорчен "_cp866};

// Numbers in the C library's formats: integers as %ld (range-checked before narrowing), floats as %g,
// 64-bit reals as %lg; a value that is not finite counts as damage.
struct NumberScanner {
    FILE* in;
    bool float_range = false;  // 64-bit values must also fit a float (what zeltra1 will read them as)
    bool ended = false;        // the last failed read met the end of the input

    bool integer(int16_t& out, long lo = INT16_MIN, long hi = INT16_MAX) {
        long v = 0;
        // The check is made on the long, so 40000 is refused instead of wrapping to -25536. On
        // failure `out` keeps its old value.
        if (!scanned(std::fscanf(in, "%ld", &v)) || v < lo || v > hi) return false;
        out = static_cast<int16_t>(v);
        return true;
    }
    bool real(float& out) {
        float v = 0;
        // %g also accepts words such as inf and nan, and 1e50 overflows a float to infinity;
        // isfinite turns them all into a failed read.
        if (!scanned(std::fscanf(in, "%g", &v)) || !std::isfinite(v)) return false;
        out = v;
        return true;
    }
    bool real(double& out) {
        double v = 0;
        if (!scanned(std::fscanf(in, "%lg", &v)) || !std::isfinite(v)) return false;
        // 1e50 is an ordinary double but too large for a float, so it is refused when the flag is
        // set.
        if (float_range && std::fabs(v) > std::numeric_limits<float>::max()) return false;
        out = v;
        return true;
    }

private:
    bool scanned(int result) {
        // fscanf gives EOF when the input ends before a number and 0 when other text stands there,
        // so `ended` tells a file cut short from a garbled one. Each read overwrites the flag, so
        // test it before reading again.
        ended = result == EOF;
        return result == 1;
    }
};

// The files the parser reads: the current input-data file, and the LegacyInputFile of the package's
// versions 2.90 to 4.91, whose header has eight numbers (Nn, Nm, R, Ds, Dd, Ls, Lt, Tmax), whose links
// are node pairs (every link polynomial) and which may end before its picture scale or within its
// coordinates (the rest is taken as 0).
enum class FileLayout { current, legacy };

// The && chain reads in file order and stops at the first bad number. The order must stay that of
// the first line printed by write_input_data.
bool read_dimensions(NumberScanner& s, ModelDimensions& d) {
    return s.integer(d.node_count) && s.integer(d.moving_node_count) && s.integer(d.polynomial_link_count) &&
           s.integer(d.piecewise_link_count) && s.integer(d.stiffness_degree) && s.integer(d.damping_degree) &&
           s.integer(d.standard_load_count) && s.integer(d.table_load_count) && s.integer(d.max_table_length) &&
           s.integer(d.max_link_kind);
}

// R links, all of them polynomial; a legacy file needs a node and a link.
bool read_legacy_dimensions(NumberScanner& s, ModelDimensions& d) {
    // The old header has neither a piecewise link count nor a largest kind; the reset leaves both
    // at their defaults instead of what `d` held before.
    d = ModelDimensions{};
    return s.integer(d.node_count) && s.integer(d.moving_node_count) && s.integer(d.polynomial_link_count) &&
           s.integer(d.stiffness_degree) && s.integer(d.damping_degree) && s.integer(d.standard_load_count) &&
           s.integer(d.table_load_count) && s.integer(d.max_table_length) && d.polynomial_link_count >= 1;
}

// A node's own load must exist: a standard kind needs its number within Ls, a table within Lt.
bool load_reference_fits(const NodeRecord& n, const ModelDimensions& d) {
    // An unloaded node fits whatever its code is. With Ls = 2 and Lt = 5, load number 4 fits a
    // table node but not a standard one.
    if (!node_is_loaded(n)) return true;
    const int count = n.load_kind == LOAD_TABLE ? d.table_load_count : d.standard_load_count;
    return load_number(n.node_code) <= count;
}

// The section count and the degrees of all possible sections stand in the file even when few are
// used; then come values 0 to 6n, which is a single value when n is 0.
bool read_characteristic(NumberScanner& s, PiecewiseCharacteristic& r) {
    r = PiecewiseCharacteristic{};
    if (!s.integer(r.header[0], 0, MAX_SECTIONS)) return false;
    for (int k = 1; k <= MAX_SECTIONS; ++k)
        if (!s.integer(r.header[static_cast<size_t>(k)], 0, MAX_SECTION_DEGREE)) return false;
    const int n = r.section_count();
    for (int k = 0; k <= 6 * n; ++k)
        if (!s.real(r.value[static_cast<size_t>(k)])) return false;
    // The slot after the last section repeats that section's end and is not in the file: with 2
    // sections value[13] takes value[8]. Without sections the source index would be negative,
    // hence the test.
    if (n >= 1) r.value[static_cast<size_t>(6 * n + 1)] = r.value[static_cast<size_t>(6 * n - 4)];
    return true;
}

// Reads the whole file into `m`, which is made fresh for the file's dimensions. Link ends may name
// nodes up to `link_node_limit` (0 stands for the file's node count).
template <typename Real>
ReadResult parse_model(FILE* in, ModelStorage<Real>& m, int link_node_limit, FileLayout layout = FileLayout::current) {
    const bool legacy = layout == FileLayout::legacy;
    // An old file comes from zeltra1's floats; its conversion must be a file zeltra1 can read again.
    NumberScanner s{in, legacy};
    ModelDimensions d;
    // The counts come from the file, so they are checked before they size the storage and bound
    // the loops below.
    if (!(legacy ? read_legacy_dimensions(s, d) : read_dimensions(s, d)) || !dimensions_fit_storage(d))
        return READ_DAMAGED;
    if (!create_model_storage(m, d)) return READ_NO_MEMORY;
    const int tmax = d.max_table_length;

    for (int i = 1; i <= d.node_count; ++i) {
        NodeRecord n;
        if (!s.integer(n.node_code) || !s.integer(n.load_kind, LOAD_NONE, LOAD_TABLE) ||
            !s.real(m.mass[static_cast<size_t>(i)]))
            return READ_DAMAGED;
        // Checked before the load number is used as an index into the load records.
        if (!load_reference_fits(n, d)) return READ_DAMAGED;
        m.nodes[static_cast<size_t>(i)] = n;
        if (!node_is_loaded(n)) continue;
        const int load = load_number(n.node_code);
        // A loaded node carries a block of each kind the model has, not just of its own kind. Both
        // must be read to keep the place in the file, and a block whose number has no record is
        // dropped. With Ls = 2 and Lt = 5, a table node with load 4 has its standard block skipped
        // and its table stored. Nodes sharing a number write the same record, and the last one
        // read stays.
        if (d.standard_load_count > 0) {
            std::array<Real, STANDARD_LOAD_SIZE> block{};
            for (auto& v : block)
                if (!s.real(v)) return READ_DAMAGED;
            if (load <= d.standard_load_count) std::copy(block.begin(), block.end(), m.standard_load(load).begin());
        }
        if (d.table_load_count > 0) {
            // `last` is an index, so 3 is followed by four values. A table longer than Tmax is
            // still read to its end, but what lies beyond Tmax is dropped and the stored last
            // index is cut to match.
            int16_t last = 0;
            Real step = 0;
            if (!s.integer(last, 0) || !s.real(step)) return READ_DAMAGED;
            const bool stored = load <= d.table_load_count;
            if (stored) {
                m.table_last_index[static_cast<size_t>(load)] = static_cast<int16_t>(std::min<int>(last, tmax));
                m.table_step[static_cast<size_t>(load)] = step;
            }
            for (int j = 0; j <= last; ++j) {
                Real v = 0;
                if (!s.real(v)) return READ_DAMAGED;
                if (stored && j <= tmax) m.table(load)[static_cast<size_t>(j)] = v;
            }
        }
    }

    const int link_count = d.link_count();
    // The editor and legacy readers pass NODE_CAPACITY, so a link to node 12 in a file of 10 nodes
    // still loads. The program readers pass 0 and get READ_DAMAGED for it. End 0 is accepted in
    // both cases.
    const int node_limit = link_node_limit > 0 ? link_node_limit : d.node_count;
    for (int j = 1; j <= link_count; ++j) {
        Link& l = m.links[static_cast<size_t>(j)];
        if (!s.integer(l.node_a, 0, node_limit) || !s.integer(l.node_b, 0, node_limit)) return READ_DAMAGED;
        // The upper bound matters because a piecewise link's kind is used as the index of its
        // first characteristic record.
        if (legacy) {
            l.link_kind = POLYNOMIAL_LINK;
        } else if (!s.integer(l.link_kind, INT16_MIN, MAX_LINK_KIND)) {
            return READ_DAMAGED;
        }
    }
    // The file lists the ends and kinds of all links before the first coefficient, so this needs a
    // second pass.
    for (int j = 1; j <= link_count; ++j) {
        const Link& l = m.links[static_cast<size_t>(j)];
        if (!is_piecewise(l)) {
            for (int k = 0; k <= d.stiffness_degree; ++k)
                if (!s.real(m.stiffness_coefficient(j, k))) return READ_DAMAGED;
            for (int k = 0; k <= d.damping_degree; ++k)
                if (!s.real(m.damping_coefficient(j, k))) return READ_DAMAGED;
            continue;
        }
        // A piecewise link owns four records in a row from its kind: kind 5 reads records 5 to 8.
        // Links that name the same records read them again, and the last copy stays.
        for (int r = l.link_kind; r < l.link_kind + 4; ++r)
            if (!read_characteristic(s, m.characteristics[static_cast<size_t>(r)])) return READ_DAMAGED;
    }

    // What a legacy file leaves out at its end stays 0: the model is whole without its picture.
    const ReadResult cut_short = legacy ? READ_OK : READ_DAMAGED;
    // Only the end of the input counts as a cut. A legacy file that stops after five coordinates
    // is READ_OK, while a word in place of the sixth is damage.
    if (!s.real(m.picture_scale)) return s.ended ? cut_short : READ_DAMAGED;
    for (int k = 1; k <= 3 * d.node_count; ++k)
        if (!s.real(m.coordinates[static_cast<size_t>(k)])) return s.ended ? cut_short : READ_DAMAGED;
    return READ_OK;
}

// The model of the file, read whole into fresh storage on the heap; nullptr with `result` set when it
// is refused.
template <typename Real>
std::unique_ptr<ModelStorage<Real>> parse_fresh(FILE* in, int link_node_limit, ReadResult& result,
                                                FileLayout layout = FileLayout::current) {
    // A failed allocation of the model object gives null here, while one thrown during the parse
    // is caught below; both become READ_NO_MEMORY. A half-filled model is freed on the way out.
    std::unique_ptr<ModelStorage<Real>> fresh(new (std::nothrow) ModelStorage<Real>);
    if (!fresh) {
        result = READ_NO_MEMORY;
        return nullptr;
    }
    try {
        result = parse_model(in, *fresh, link_node_limit, layout);
    } catch (const std::bad_alloc&) {
        result = READ_NO_MEMORY;
    }
    if (result != READ_OK) return nullptr;
    return fresh;
}

void report(ReadResult result, const std::string& name, const ReaderTexts& texts, const MessageSink& sink) {
    // An empty sink makes the read silent, and calling it would throw; the caller still gets the
    // result.
    if (!sink || result == READ_OK) return;
    if (result == READ_NOT_OPENED) sink(message_with_name(texts.not_found, name).c_str());
    if (result == READ_DAMAGED) sink(message_with_name(texts.damaged, name).c_str());
    if (result == READ_NO_MEMORY) sink(NO_MEMORY_TEXT);
}

// Closes the stream at the end of the scope. `f` is null when the open failed, which the callers
// turn into READ_NOT_OPENED.
struct InputFile {
    FILE* f;
    explicit InputFile(const std::string& name) : f(open_data_file(name, "r")) {}
    ~InputFile() {
        if (f) std::fclose(f);
    }
};

// The resize's rule of what fits: every count, degree and length is cut to the new dimensions; the
// characteristic records of the links kept go with them; a node whose load is gone is left unloaded.
// A link the new dimensions add is a polynomial link with zero coefficients (kind 0 would name records
// 0..3, which overlap set 1), and the two link counts then follow the kinds of the links kept.
void copy_what_fits(const EditorModel& from, EditorModel& to) {
    const ModelDimensions& a = from.dimensions;
    const ModelDimensions& b = to.dimensions;
    const int nodes = std::min(a.node_count, b.node_count);
    int16_t moving = 0;
    for (int i = 1; i <= nodes; ++i) {
        NodeRecord n = from.nodes[static_cast<size_t>(i)];
        // The test uses the new dimensions: when Ls falls from 5 to 3, a node with standard load 4
        // keeps its type but loses its load number and kind.
        if (!load_reference_fits(n, b)) n = {static_cast<int16_t>(node_type(n.node_code)), LOAD_NONE};
        to.nodes[static_cast<size_t>(i)] = n;
        to.mass[static_cast<size_t>(i)] = from.mass[static_cast<size_t>(i)];
        if (n.node_code > 0) ++moving;
        for (int axis = 0; axis < 3; ++axis) to.coordinate(i, axis) = from.coordinate(i, axis);
    }
    // This replaces the moving count that was asked for by the number of positive codes among the
    // nodes copied; added nodes are not counted.
    to.dimensions.moving_node_count = moving;
    for (int load = 1; load <= std::min(a.standard_load_count, b.standard_load_count); ++load)
        std::copy_n(from.standard_load(load).begin(), STANDARD_LOAD_SIZE, to.standard_load(load).begin());
    const int length = std::min(a.max_table_length, b.max_table_length);
    for (int k = 1; k <= std::min(a.table_load_count, b.table_load_count); ++k) {
        const auto kk = static_cast<size_t>(k);
        // Cutting Tmax from 50 to 20 leaves a full table with last index 20 and entries 0 to 20,
        // hence length + 1 values below. A longer Tmax leaves the last index alone.
        to.table_last_index[kk] = std::min(from.table_last_index[kk], b.max_table_length);
        to.table_step[kk] = from.table_step[kk];
        std::copy_n(from.table(k).begin(), length + 1, to.table(k).begin());
    }
    for (int j = 1; j <= std::min(from.link_count(), to.link_count()); ++j) {
        const Link& l = from.links[static_cast<size_t>(j)];
        to.links[static_cast<size_t>(j)] = l;
        // The kind is copied unchanged and is an index, so the records must go to the same places
        // in the new model.
        if (is_piecewise(l)) {
            for (int r = l.link_kind; r < l.link_kind + 4; ++r)
                to.characteristics[static_cast<size_t>(r)] = from.characteristics[static_cast<size_t>(r)];
            continue;
        }
        // Raising the degree from 1 to 3 copies terms 0 and 1 and leaves terms 2 and 3 as the
        // fresh storage has them.
        for (int k = 0; k <= std::min(a.stiffness_degree, b.stiffness_degree); ++k)
            to.stiffness_coefficient(j, k) = from.stiffness_coefficient(j, k);
        for (int k = 0; k <= std::min(a.damping_degree, b.damping_degree); ++k)
            to.damping_coefficient(j, k) = from.damping_coefficient(j, k);
    }
    // The total stays as asked and only its split follows the kinds: 6 links asked for, with 4
    // kept of which 1 is piecewise, end as 1 piecewise and 5 polynomial.
    const int links = to.link_count();
    for (int j = from.link_count() + 1; j <= links; ++j) to.links[static_cast<size_t>(j)] = {0, 0, POLYNOMIAL_LINK};
    int16_t piecewise = 0;
    for (int j = 1; j <= links; ++j) piecewise += is_piecewise(to.links[static_cast<size_t>(j)]) ? 1 : 0;
    to.dimensions.piecewise_link_count = piecewise;
    to.dimensions.polynomial_link_count = static_cast<int16_t>(links - piecewise);
    to.picture_scale = from.picture_scale;
}

// zeltra3 computes a static deflection: heavy damping, the first stiffness section only, no loads.
void prepare_static_deflection(ProgramModel& m) {
    constexpr float HEAVY_DAMPING = 7777.0f;
    for (int j = 1; j <= m.link_count(); ++j) {
        const Link& l = m.links[static_cast<size_t>(j)];
        if (!is_piecewise(l)) {
            // The loop clears term 0 as well, so the heavy value must be set after it.
            for (int k = 0; k <= m.dimensions.damping_degree; ++k) m.damping_coefficient(j, k) = 0.0;
            m.damping_coefficient(j, 0) = HEAVY_DAMPING;
            continue;
        }
        for (int role : {STIFFNESS_TENSION, STIFFNESS_COMPRESSION}) {
            PiecewiseCharacteristic& r = m.characteristics[static_cast<size_t>(l.link_kind + role)];
            // A stiffness record without sections stays as it is.
            if (r.section_count() == 0) continue;
            // Starting from a blank record removes the later sections. The seven values copied are
            // value[0] and the six of section 1; value[7] then repeats the section's end, as
            // read_characteristic leaves it. Doing this twice to a record shared by two links
            // changes nothing more.
            PiecewiseCharacteristic first;
            first.header[0] = 1;
            first.header[1] = r.header[1];
            std::copy_n(r.value.begin(), 7, first.value.begin());
            first.value[7] = first.value[2];
            r = first;
        }
        for (int role : {DAMPING_TENSION, DAMPING_COMPRESSION}) {
            PiecewiseCharacteristic& r = m.characteristics[static_cast<size_t>(l.link_kind + role)];
            // Unlike stiffness, a damping record without sections is filled too. The reset clears
            // the old degrees and terms, so c0 is the only term set.
            r = PiecewiseCharacteristic{};
            r.header[0] = 1;
            r.value[2] = HEAVY_DAMPING;  // section 1 from 0 to 7777
            r.value[3] = HEAVY_DAMPING;  // c0
            r.value[7] = HEAVY_DAMPING;
        }
    }
    // Only the kinds are cleared; the load records themselves stay in the model.
    for (auto& n : m.nodes) n.load_kind = LOAD_NONE;
}

// Values are zeroed but the arrays keep their lengths and the dimensions their counts, so the
// sizes still agree. A last index of 0 leaves each table its single entry 0.
void drop_loads(ProgramModel& m) {
    std::fill(m.standard_loads.begin(), m.standard_loads.end(), 0.0);
    m.table_last_index.fill(0);
    std::fill(m.table_step.begin(), m.table_step.end(), 0.0);
    std::fill(m.table_values.begin(), m.table_values.end(), 0.0);
}

void keep_what_the_program_uses(ModelReader reader, ProgramModel& m) {
    switch (reader) {
        case ModelReader::zeltra2:
            for (auto& n : m.nodes) n.load_kind = LOAD_NONE;
            drop_loads(m);
            // This clears the damping of polynomial links only; piecewise links keep their damping
            // records.
            std::fill(m.damping.begin(), m.damping.end(), 0.0);
            m.coordinates.fill(0.0f);
            m.picture_scale = 0;
            break;
        case ModelReader::zeltra3:
            prepare_static_deflection(m);
            break;
        case ModelReader::zeltra4:
        case ModelReader::zeltra5:
            break;
        case ModelReader::zeltra6:
            std::fill(m.mass.begin(), m.mass.end(), 0.0);
            drop_loads(m);
            std::fill(m.stiffness.begin(), m.stiffness.end(), 0.0);
            std::fill(m.damping.begin(), m.damping.end(), 0.0);
            // The links keep their kinds, so a piecewise link still names its four records, now
            // blank. Nodes, links, picture scale and coordinates stay as read.
            m.characteristics.fill(PiecewiseCharacteristic{});
            break;
    }
}

const ReaderTexts& texts_of(ModelReader reader) {
    return reader == ModelReader::zeltra5 || reader == ModelReader::zeltra6 ? PLAIN_TEXTS : QUOTED_TEXTS;
}

// %g of a value, as every value of the file is printed (%lg for the 64-bit ones, the same conversion).
template <typename Real>
void put_values(FILE* out, const Real* v, int count) {
    // %g keeps six significant digits, so 1234567 is written as 1.23457e+06 and is read back as
    // 1234570. The leading space separates each value from what was printed before it.
    for (int k = 0; k < count; ++k) std::fprintf(out, " %g", static_cast<double>(v[k]));
}

template <typename Range>
bool all_finite(const Range& values) {
    return std::all_of(values.begin(), values.end(), [](auto v) { return std::isfinite(v); });
}

}  // namespace

// Run before writing, so that the writer cannot index past an array or print what the editor's
// reader would refuse. The array sizes are compared before the loops rely on the counts.
template <typename Real>
bool model_fits_storage(const ModelStorage<Real>& m) {
    const ModelDimensions& d = m.dimensions;
    if (!dimensions_fit_storage(d)) return false;
    // Records count from 1 and row 0 is spare, hence the + 1. Four links of stiffness degree 2
    // need 5 * 3 = 15 values.
    const auto links = static_cast<size_t>(d.link_count() + 1);
    const auto tables = static_cast<size_t>(d.table_load_count + 1);
    if (m.mass.size() != static_cast<size_t>(d.node_count + 1) ||
        m.stiffness.size() != links * static_cast<size_t>(d.stiffness_degree + 1) ||
        m.damping.size() != links * static_cast<size_t>(d.damping_degree + 1) ||
        m.standard_loads.size() != static_cast<size_t>(d.standard_load_count + 1) * STANDARD_LOAD_SIZE ||
        m.table_step.size() != tables || m.table_values.size() != tables * static_cast<size_t>(d.max_table_length + 1))
        return false;
    for (int i = 1; i <= d.node_count; ++i)
        if (m.nodes[static_cast<size_t>(i)].load_kind < LOAD_NONE || m.nodes[static_cast<size_t>(i)].load_kind > LOAD_TABLE ||
            !load_reference_fits(m.nodes[static_cast<size_t>(i)], d))
            return false;
    // The writer prints last + 1 values of a table, so the last index must lie within its row.
    for (int k = 1; k <= d.table_load_count; ++k)
        if (m.table_last_index[static_cast<size_t>(k)] < 0 || m.table_last_index[static_cast<size_t>(k)] > d.max_table_length)
            return false;
    // The same limits as in the editor's reader: link ends go up to NODE_CAPACITY, not just to the
    // node count.
    for (int j = 1; j <= d.link_count(); ++j) {
        const Link& l = m.links[static_cast<size_t>(j)];
        if (l.node_a < 0 || l.node_a > NODE_CAPACITY || l.node_b < 0 || l.node_b > NODE_CAPACITY ||
            l.link_kind > MAX_LINK_KIND)
            return false;
    }
    // All records are checked, whether or not a link names them. The section count bounds the 6n +
    // 1 values the writer takes from a record.
    for (const auto& r : m.characteristics) {
        if (r.section_count() < 0 || r.section_count() > MAX_SECTIONS) return false;
        for (int s = 1; s <= MAX_SECTIONS; ++s)
            if (r.header[static_cast<size_t>(s)] < 0 || r.header[static_cast<size_t>(s)] > MAX_SECTION_DEGREE) return false;
        if (!all_finite(r.value)) return false;
    }
    return all_finite(m.mass) && all_finite(m.stiffness) && all_finite(m.damping) && all_finite(m.standard_loads) &&
           all_finite(m.table_step) && all_finite(m.table_values) && all_finite(m.coordinates) &&
           std::isfinite(m.picture_scale);
}

template <typename Real>
bool write_input_data(FILE* out, const ModelStorage<Real>& m) {
    const ModelDimensions& d = m.dimensions;
    // The tenth number is worked out from the links as they are now, not taken from the stored
    // dimensions.
    std::fprintf(out, "%d %d  %d %d  %d %d  %d %d %d  %d", d.node_count, d.moving_node_count, d.polynomial_link_count,
                 d.piecewise_link_count, d.stiffness_degree, d.damping_degree, d.standard_load_count,
                 d.table_load_count, d.max_table_length, m.largest_link_kind());

    const std::array<Real, STANDARD_LOAD_SIZE> no_standard_load{};
    const Real no_table_value = 0;
    for (int i = 1; i <= d.node_count; ++i) {
        const NodeRecord& n = m.nodes[static_cast<size_t>(i)];
        std::fprintf(out, "\n %d  %d  %g", n.node_code, n.load_kind, static_cast<double>(m.mass[static_cast<size_t>(i)]));
        // An unloaded node ends here, since parse_model expects no load block after it.
        if (!node_is_loaded(n)) continue;
        const int load = load_number(n.node_code);
        // A node's block of the other kind is that kind's record of the same number, or an empty block
        // when there is none.
        if (d.standard_load_count > 0)
            put_values(out, load <= d.standard_load_count ? m.standard_load(load).data() : no_standard_load.data(),
                       STANDARD_LOAD_SIZE);
        if (d.table_load_count > 0) {
            if (load <= d.table_load_count) {
                const int last = m.table_last_index[static_cast<size_t>(load)];
                std::fprintf(out, "\n %d  %g ", last, static_cast<double>(m.table_step[static_cast<size_t>(load)]));
                put_values(out, m.table(load).data(), last + 1);
            } else {
                // Even an empty table needs one value, because the reader takes last + 1 of them.
                std::fprintf(out, "\n %d  %g ", 0, 0.0);
                put_values(out, &no_table_value, 1);
            }
        }
    }

    std::fprintf(out, "\n");
    for (int j = 1; j <= d.link_count(); ++j) {
        const Link& l = m.links[static_cast<size_t>(j)];
        std::fprintf(out, " %d %d %d", l.node_a, l.node_b, l.link_kind);
    }
    for (int j = 1; j <= d.link_count(); ++j) {
        const Link& l = m.links[static_cast<size_t>(j)];
        if (!is_piecewise(l)) {
            std::fprintf(out, "\n");
            // Row j starts at j * (degree + 1): with degree 2, link 3 starts at element 9.
            put_values(out, &m.stiffness[static_cast<size_t>(j * (d.stiffness_degree + 1))], d.stiffness_degree + 1);
            put_values(out, &m.damping[static_cast<size_t>(j * (d.damping_degree + 1))], d.damping_degree + 1);
            continue;
        }
        for (int r = l.link_kind; r < l.link_kind + 4; ++r) {
            const PiecewiseCharacteristic& c = m.characteristics[static_cast<size_t>(r)];
            std::fprintf(out, "\n");
            for (int16_t h : c.header) std::fprintf(out, " %d", h);
            std::fprintf(out, "\n");
            // The closing value at 6n + 1 is left out; read_characteristic rebuilds it.
            put_values(out, c.value.data(), 6 * c.section_count() + 1);
        }
    }

    std::fprintf(out, "\n %g\n", static_cast<double>(m.picture_scale));
    put_values(out, &m.coordinates[1], 3 * d.node_count);
    std::fprintf(out, "\n");
    // A stream's error flag stays set, so one test here covers all the prints above.
    return !std::ferror(out);
}

template <typename Real>
int16_t write_input_data_file(const std::string& name, const ModelStorage<Real>& model, const MessageSink& sink) {
    // A model that does not fit is refused before the file is touched, and the commit is reached
    // only after a full write. A misfit, a failed open, a failed write and a failed commit all
    // give the same message and 1.
    if (model_fits_storage(model)) {
        ReplacingFile file(name);
        if (file.stream() && write_input_data(file.stream(), model) && file.commit()) return 0;
    }
    if (sink) sink(message_with_name(NOT_OPENED_TEXT, name).c_str());
    return 1;
}

// The template bodies are in this source file, so other files can link only to the types listed
// here; a new value type needs its own lines.
template bool model_fits_storage(const EditorModel&);
template bool model_fits_storage(const ProgramModel&);
template bool write_input_data(FILE*, const EditorModel&);
template bool write_input_data(FILE*, const ProgramModel&);
template int16_t write_input_data_file(const std::string&, const EditorModel&, const MessageSink&);
template int16_t write_input_data_file(const std::string&, const ProgramModel&, const MessageSink&);

ReadResult read_input_data(FILE* in, EditorModel& model) {
    ReadResult result = READ_OK;
    auto fresh = parse_fresh<float>(in, NODE_CAPACITY, result);
    if (fresh) model = std::move(*fresh);
    return result;
}

ReadResult read_resized_input_data(FILE* in, const ModelDimensions& new_dimensions, EditorModel& model) {
    ReadResult result = READ_OK;
    // The file's own model is read whole first, because its dimensions, not the new ones, say
    // where each number stands.
    auto file_model = parse_fresh<float>(in, NODE_CAPACITY, result);
    if (!file_model) return result;
    std::unique_ptr<EditorModel> resized(new (std::nothrow) EditorModel);
    if (!resized || !create_model_storage(*resized, new_dimensions)) return READ_NO_MEMORY;
    copy_what_fits(*file_model, *resized);
    model = std::move(*resized);
    return READ_OK;
}

ReadResult read_program_model(FILE* in, ModelReader reader, ProgramModel& model) {
    ReadResult result = READ_OK;
    auto fresh = parse_fresh<double>(in, 0, result);
    if (!fresh) return result;
    // Done on the fresh model before the move, so the caller never holds one that is only partly
    // adapted.
    keep_what_the_program_uses(reader, *fresh);
    model = std::move(*fresh);
    return READ_OK;
}

ReadResult read_legacy_input_data(FILE* in, ProgramModel& model) {
    ReadResult result = READ_OK;
    auto fresh = parse_fresh<double>(in, NODE_CAPACITY, result, FileLayout::legacy);
    if (fresh) model = std::move(*fresh);
    return result;
}

ReadResult read_legacy_input_file(const std::string& name, ProgramModel& model) {
    InputFile file(name);
    // This reader takes no sink and shows nothing; the caller must act on the result itself.
    return file.f ? read_legacy_input_data(file.f, model) : READ_NOT_OPENED;
}

ReadResult read_input_data_file(const std::string& name, EditorModel& model, const MessageSink& sink) {
    InputFile file(name);
    const ReadResult result = file.f ? read_input_data(file.f, model) : READ_NOT_OPENED;
    report(result, name, QUOTED_TEXTS, sink);
    return result;
}

ReadResult read_resized_input_data(const std::string& name, const ModelDimensions& new_dimensions, EditorModel& model,
                                   const MessageSink& sink) {
    InputFile file(name);
    const ReadResult result = file.f ? read_resized_input_data(file.f, new_dimensions, model) : READ_NOT_OPENED;
    report(result, name, QUOTED_TEXTS, sink);
    return result;
}

ReadResult read_program_model(const std::string& name, ModelReader reader, ProgramModel& model,
                              const MessageSink& sink) {
    InputFile file(name);
    const ReadResult result = file.f ? read_program_model(file.f, reader, model) : READ_NOT_OPENED;
    // The wording follows the program: zeltra5 and zeltra6 show the name without quotes.
    report(result, name, texts_of(reader), sink);
    return result;
}

}  // namespace zeltra
