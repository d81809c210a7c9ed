// The old input-data file as converter reads it and the current file it becomes, on the fixtures of
// tests/data: legacy_corpus/LOADS.OLD (both load counts positive, a fixed support with a load kind, a
// vibration-loaded and a table-loaded node, two links) and LOADS.DAT, its conversion as the format tables
// give it.
#include "zeltra/model/legacy_input_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "zeltra/model/tests/model_fixtures.h"

namespace zeltra {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::test_directory;
// Has to stand above loads_old and loads_dat: constants at namespace scope in one source file are
// initialised in the order they are written, and both build their paths from this one.
const fs::path data = TEST_DATA_DIR;

// Lets a case be plain text in memory instead of a file on disk. The const_cast is needed only for
// fmemopen's signature, as mode "r" never writes to the text.
ReadResult read_legacy_text(const std::string& text, ProgramModel& model) {
    FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    const ReadResult result = read_legacy_input_data(in, model);
    std::fclose(in);
    return result;
}

// Writes the model as a current input-data file into memory, so that cases can be compared as
// whole text.
std::string converted(const ProgramModel& model) {
    char* text = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    EXPECT_TRUE(write_input_data(out, model));
    // The stream has to be closed before the string is built, since text and length are sure to be
    // final only after a flush or close. The buffer is malloc'd, which is why the caller frees it.
    std::fclose(out);
    std::string s(text, length);
    std::free(text);
    return s;
}

// Changes the first match only, so `from` must be long enough to hit the intended place first. A
// pattern that is not found fails the test and leaves the text as it was; otherwise a case could
// pass without its change.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Ends the text just before the first match. If there is none, npos makes substr return the whole
// text, and the expectation above has already failed.
std::string cut_before(const std::string& text, const std::string& at) {
    const auto pos = text.find(at);
    EXPECT_NE(pos, std::string::npos) << at;
    return text.substr(0, pos);
}

// Gives every line feed the new end; with " " the whole file becomes one line.
std::string line_ends_as(const std::string& text, const std::string& end) {
    std::string out;
    for (char c : text) out += c == '\n' ? end : std::string(1, c);
    return out;
}

const std::string loads_old = read_bytes(data / "legacy_corpus" / "LOADS.OLD");
const std::string loads_dat = read_bytes(data / "LOADS.DAT");

// The fixture's values as a reader of the converted file must find them.
template <typename Real>
void expect_fixture_values(const ModelStorage<Real>& m) {
    // Run on both the float and the 64-bit model. Comparisons are exact, so expected values are
    // cast to Real: 0.03 as a float differs from 0.03 as a double. The picture scale and the
    // coordinates are compared with float literals for either model.
    const ModelDimensions& d = m.dimensions;
    EXPECT_EQ(d.node_count, 3);
    EXPECT_EQ(d.polynomial_link_count, 2);
    EXPECT_EQ(d.piecewise_link_count, 0);
    EXPECT_EQ(d.stiffness_degree, 1);
    EXPECT_EQ(d.damping_degree, 2);
    EXPECT_EQ(d.max_link_kind, 0);
    EXPECT_EQ(m.nodes[1], (NodeRecord{0, LOAD_VIBRATION}));
    EXPECT_EQ(m.nodes[2], (NodeRecord{1, LOAD_VIBRATION}));
    // The first number of a loaded node picks its load record: here it is 2, so node 3 uses table
    // 2, checked below.
    EXPECT_EQ(m.nodes[3], (NodeRecord{2, LOAD_TABLE}));
    EXPECT_EQ(m.mass[2], Real(2.5));
    EXPECT_EQ(m.mass[3], Real(1.5));
    // Both blocks after each loaded node, each into its record.
    EXPECT_EQ(m.standard_load(1)[SL_AMPLITUDE_2], Real(12.5));
    EXPECT_EQ(m.standard_load(2)[SL_SECOND_FALL], Real(0.03));
    EXPECT_EQ(m.table_last_index[1], 1);
    EXPECT_EQ(m.table_step[1], Real(0.01));
    EXPECT_EQ(m.table(1)[1], Real(5));
    // The last index counts from 0, so 3 means four values, 0 20 -20.5 0, and index 2 holds -20.5.
    EXPECT_EQ(m.table_last_index[2], 3);
    EXPECT_EQ(m.table_step[2], Real(0.005));
    EXPECT_EQ(m.table(2)[2], Real(-20.5));
    EXPECT_EQ(m.links[1], (Link{1, 2, POLYNOMIAL_LINK}));
    EXPECT_EQ(m.links[2], (Link{2, 3, POLYNOMIAL_LINK}));
    EXPECT_EQ(m.stiffness_coefficient(2, 0), Real(2e6));
    // The second argument is the power, from 0 up to the degree in the dimensions: stiffness ends
    // at 1 here, damping at 2.
    EXPECT_EQ(m.stiffness_coefficient(2, 1), Real(-1e-5));
    EXPECT_EQ(m.damping_coefficient(1, 2), Real(0.25));
    EXPECT_EQ(m.damping_coefficient(2, 2), Real(1e-7));
    EXPECT_EQ(m.picture_scale, 0.5f);
    EXPECT_EQ(m.coordinate(3, 0), 0.1f);
    EXPECT_EQ(m.coordinate(3, 2), -0.65f);
}

// Follows one model through the whole conversion: old file to model, model to a file equal byte
// for byte to LOADS.DAT, then that file through the readers of zeltra1 and zeltra4.
TEST(LegacyInputFile, ConvertsToTheCurrentFileThatEveryReaderTakes) {
    const auto dir = test_directory();
    ProgramModel m;
    ASSERT_EQ(read_legacy_input_file((data / "legacy_corpus" / "LOADS.OLD").string(), m), READ_OK);
    // 2.000004999 is read as a 64-bit value: as a float it would be written "2.00001".
    EXPECT_EQ(m.damping_coefficient(2, 0), 2.000004999);
    const auto out = (dir / "LOADS.DAT").string();
    ASSERT_EQ(write_input_data_file(out, m, nullptr), 0);
    EXPECT_EQ(read_bytes(out), loads_dat);

    EditorModel zeltra1;
    ASSERT_EQ(read_input_data_file(out, zeltra1, nullptr), READ_OK);
    expect_fixture_values(zeltra1);
    ProgramModel zeltra4;
    ASSERT_EQ(read_program_model(out, ModelReader::zeltra4, zeltra4, nullptr), READ_OK);
    expect_fixture_values(zeltra4);
    // Writing rounds to six digits, so 2.000004999 goes out as 2 and comes back as exactly 2.0.
    // This value therefore has its own check outside expect_fixture_values.
    EXPECT_EQ(zeltra4.damping_coefficient(2, 0), 2.0);
}

// White space of any kind separates the values, and the tail from the picture scale on may be
// missing: what is not there becomes 0. Cut before "0.1 0 -0.65", the first two nodes keep their
// coordinates and the third gets 0 0 0. A link end is held to a fixed limit, not to this model's
// three nodes: 100 passes here, 101 is refused in the next test.
TEST(LegacyInputFile, OtherLayoutsOfTheOldFileAreTaken) {
    const struct {
        const char* what;
        std::string text;
        std::string expected;  // the converted file
    } cases[] = {
        {"CR LF line ends", line_ends_as(loads_old, "\r\n"), loads_dat},
        {"all on one line", line_ends_as(loads_old, " "), loads_dat},
        // A last index above Tmax is cut to it; the extra values are read past.
        {"a table longer than Tmax", replaced(loads_old, "3 0.005\n0 20 -20.5 0\n", "5 0.005\n0 20 -20.5 0 7 8\n"), loads_dat},
        // A link to a node the model lacks is zeltra1's to mend.
        {"a link to node 100", replaced(loads_old, "1 2 2 3", "1 2 2 100"),
         replaced(loads_dat, " 1 2 -1 2 3 -1", " 1 2 -1 2 100 -1")},
        {"cut before the picture scale", cut_before(loads_old, "0.5\n"),
         replaced(replaced(loads_dat, " 0.5\n", " 0\n"), "0 0 0 0 0 -0.3 0.1 0 -0.65", "0 0 0 0 0 0 0 0 0")},
        {"cut within the coordinates", cut_before(loads_old, "0.1 0 -0.65"),
         replaced(loads_dat, "0 0 0 0 0 -0.3 0.1 0 -0.65", "0 0 0 0 0 -0.3 0 0 0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each case, so that values from an earlier one cannot stand in for those
        // a cut file lacks.
        ProgramModel m;
        ASSERT_EQ(read_legacy_text(c.text, m), READ_OK);
        EXPECT_EQ(converted(m), c.expected);
    }
}

TEST(LegacyInputFile, WhatIsNoModelIsRefusedAndTheModelKept) {
    // The fixture's header: Nn = 3, then a number no case changes, R = 2 links, Ds = 1, Dd = 2, Ls
    // = 2, Lt = 2, Tmax = 3. Each header case with a label changes one of them.
    const std::string header = "3 2 2 1 2 2 2 3";
    // 65539 is 65536 + 3: cut to 16 bits it would pass as the valid count 3, so the range must be
    // checked before the value is narrowed. Unlike a missing tail, a cut before the end of the
    // coefficients is damage, and so is a word or nan among the coordinates.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"Nn = 0", replaced(loads_old, header, "0 2 2 1 2 2 2 3")},
        {"R = 0", replaced(loads_old, header, "3 2 0 1 2 2 2 3")},
        {"Ds = -1", replaced(loads_old, header, "3 2 2 -1 2 2 2 3")},
        {"Dd = -1", replaced(loads_old, header, "3 2 2 1 -1 2 2 3")},
        {"Nn = 101", replaced(loads_old, header, "101 2 2 1 2 2 2 3")},
        {"R = 301", replaced(loads_old, header, "3 2 301 1 2 2 2 3")},
        {"Ds = 13", replaced(loads_old, header, "3 2 2 13 2 2 2 3")},
        {"Ls = 101", replaced(loads_old, header, "3 2 2 1 2 101 2 3")},
        {"Lt = -1", replaced(loads_old, header, "3 2 2 1 2 2 -1 3")},
        {"Tmax = 501", replaced(loads_old, header, "3 2 2 1 2 2 2 501")},
        {"Nn beyond 16 bits", replaced(loads_old, header, "65539 2 2 1 2 2 2 3")},
        {"a header of seven", "3 2 2 1 2 2 2"},
        {"empty", ""},
        {"cut inside the nodes", cut_before(loads_old, "2 4 1.5")},
        {"cut inside the loads", cut_before(loads_old, "0.5 0.01 0.02 0.03")},
        {"cut inside the links", cut_before(loads_old, " 3\n1000")},
        {"cut inside the coefficients", cut_before(loads_old, "2.000004999")},
        {"nan as a mass", replaced(loads_old, "1 1 2.5", "1 1 nan")},
        {"inf as a coefficient", replaced(loads_old, "1000 50", "inf 50")},
        // zeltra1 holds floats: it would take such a value for damage in the converted file.
        {"a mass beyond a float", replaced(loads_old, "1 1 2.5", "1 1 4e38")},
        {"a coefficient beyond a float", replaced(loads_old, "1000 50", "-1e300 50")},
        {"a word as a table value", replaced(loads_old, "0 20 -20.5", "0 x -20.5")},
        {"a word in the coordinates", replaced(loads_old, "0.1 0 -0.65", "0.1 z -0.65")},
        {"nan as a coordinate", replaced(loads_old, "-0.65", "nan")},
        {"a load kind of 5", replaced(loads_old, "2 4 1.5", "2 5 1.5")},
        {"a table number beyond Lt", replaced(loads_old, "2 4 1.5", "3 4 1.5")},
        {"a link to node 101", replaced(loads_old, "1 2 2 3", "1 2 2 101")},
        {"a negative link end", replaced(loads_old, "1 2 2 3", "1 2 -2 3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramModel m;
        // The model is first filled from the good file. Starting from an empty one, a reader that
        // cleared its target before failing could go unnoticed.
        ASSERT_EQ(read_legacy_text(loads_old, m), READ_OK);
        const ProgramModel before = m;
        EXPECT_EQ(read_legacy_text(c.text, m), READ_DAMAGED);
        // The whole model is compared, so a refused file may not leave even one value behind,
        // however late in the text the damage comes.
        EXPECT_TRUE(m == before);
    }
}

// A path that cannot be opened has its own result, apart from READ_DAMAGED, so a caller can tell a
// wrong name from bad content.
TEST(LegacyInputFile, AMissingFileIsNotOpened) {
    ProgramModel m;
    EXPECT_EQ(read_legacy_input_file((test_directory() / "NONE.OLD").string(), m), READ_NOT_OPENED);
}

}  // namespace
}  // namespace zeltra
