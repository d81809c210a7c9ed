/*
 * Tests the input data file's writer and readers against golden files and the fixture models that
 * correspond to them. Most cases take the text of a golden file, change one spot, write it to a
 * test directory and read it back as the editor or as one of the analysis programs. They compare
 * whole models, return codes and the exact message texts collected by Messages. The failure tests
 * start from a filled model or an existing file, so that any partial change would show.
 */
#include "zeltra/model/input_data_file.h"

#include <gtest/gtest.h>

#include "platform/dos/testing/write_fault_cases.h"
#include "platform/pc/cp866.h"
#include "zeltra/model/tests/model_fixtures.h"

namespace zeltra {
namespace {

using namespace zeltra::testing;

// The sink copies each text because callers may pass the c_str() of a temporary, as resize_model
// does. It captures `this`, so the object must outlive the sink.
struct Messages {
    std::vector<std::string> texts;
    MessageSink sink() {
        return [this](const char* t) { texts.emplace_back(t); };
    }
};

// Reports a failure when `from` is absent, so a changed golden file cannot turn a damage case into
// a test of undamaged text. With `last` the final occurrence is replaced instead of the first.
std::string replaced(std::string text, const std::string& from, const std::string& to, bool last = false) {
    const auto at = last ? text.rfind(from) : text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct GoldenCase {
    const char* file;
    EditorModel model;
};

TEST(InputDataFile, WriterGivesTheGoldenFilesAndTheReaderTheirModels) {
    const GoldenCase cases[] = {{"loads_and_sets.dat", loads_and_sets_model<float>()},
                                {"no_loads.dat", no_loads_model()}};
    const auto dir = test_directory();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto written = (dir / c.file).string();
        Messages messages;
        ASSERT_EQ(write_input_data_file(written, c.model, messages.sink()), 0);
        // Comparing bytes pins the spacing and number format too, which a mere round trip through
        // the reader would not.
        EXPECT_EQ(read_bytes(written), read_bytes(golden(c.file)));

        EditorModel read;
        ASSERT_EQ(read_input_data_file(golden(c.file).string(), read, messages.sink()), READ_OK);
        EXPECT_TRUE(read == c.model);

        // Write, read and write again give the same bytes.
        const auto again = (dir / "again.dat").string();
        ASSERT_EQ(write_input_data_file(again, read, messages.sink()), 0);
        EXPECT_EQ(read_bytes(again), read_bytes(golden(c.file)));
        EXPECT_TRUE(messages.texts.empty());
        for (const auto& e : std::filesystem::directory_iterator(dir))
            EXPECT_NE(e.path().filename().string()[0], '.') << "a temporary file was left";
    }
}

TEST(InputDataFile, ReaderAcceptsCrLfAndAnyLineBreaks) {
    std::string text = read_bytes(golden("loads_and_sets.dat"));
    std::string crlf;
    for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    // With each line feed turned into a space the whole file is one line, so the reader may not
    // rely on line ends to separate its parts.
    std::string one_line = text;
    for (char& ch : one_line)
        if (ch == '\n') ch = ' ';
    const auto dir = test_directory();
    for (const auto& variant : {crlf, one_line}) {
        write_bytes(dir / "in.dat", variant);
        EditorModel read;
        ASSERT_EQ(read_input_data_file((dir / "in.dat").string(), read, nullptr), READ_OK);
        EXPECT_TRUE(read == loads_and_sets_model<float>());
    }
}

TEST(InputDataFile, EachProgramKeepsWhatItUses) {
    const ProgramModel full = loads_and_sets_model<double>();
    // Takes the model by value, so `full` stays intact for the other expectations. Only the load
    // kind of a node is reset; its other fields stay.
    auto without_loads = [](ProgramModel m) {
        for (auto& n : m.nodes) n.load_kind = LOAD_NONE;
        std::fill(m.standard_loads.begin(), m.standard_loads.end(), 0.0);
        m.table_last_index.fill(0);
        std::fill(m.table_step.begin(), m.table_step.end(), 0.0);
        std::fill(m.table_values.begin(), m.table_values.end(), 0.0);
        return m;
    };

    ProgramModel zeltra2 = without_loads(full);
    std::fill(zeltra2.damping.begin(), zeltra2.damping.end(), 0.0);
    zeltra2.coordinates.fill(0.0f);
    zeltra2.picture_scale = 0;

    // zeltra3 keeps the load data but no node's load kind. Its damping h_0 of link 1 and its
    // records 1, 3 and 4 are set by hand rather than taken from the fixture, which pins what this
    // reader picks from the file separately from zeltra4 and zeltra5.
    ProgramModel zeltra3 = full;
    for (auto& n : zeltra3.nodes) n.load_kind = LOAD_NONE;
    zeltra3.damping_coefficient(1, 0) = 7777.0;
    zeltra3.characteristics[1] = make_record({1}, {{0, 0.01f, 100, 5000, 0, 0}});
    const auto heavy = make_record({0}, {{0, 7777, 7777, 0, 0, 0}});
    zeltra3.characteristics[3] = heavy;
    zeltra3.characteristics[4] = heavy;

    ProgramModel zeltra6 = without_loads(full);
    // Restores the load kinds that without_loads cleared: draw_structure chooses a node's outline
    // colour by them, so the animation needs them although it keeps no load values.
    for (int i = 1; i <= 4; ++i) zeltra6.nodes[i].load_kind = full.nodes[i].load_kind;
    std::fill(zeltra6.mass.begin(), zeltra6.mass.end(), 0.0);
    std::fill(zeltra6.stiffness.begin(), zeltra6.stiffness.end(), 0.0);
    std::fill(zeltra6.damping.begin(), zeltra6.damping.end(), 0.0);
    zeltra6.characteristics.fill(PiecewiseCharacteristic{});

    const std::pair<ModelReader, const ProgramModel*> cases[] = {
        {ModelReader::zeltra2, &zeltra2}, {ModelReader::zeltra3, &zeltra3}, {ModelReader::zeltra4, &full},
        {ModelReader::zeltra5, &full},    {ModelReader::zeltra6, &zeltra6},
    };
    for (const auto& [reader, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(reader));
        ProgramModel read;
        ASSERT_EQ(read_program_model(golden("loads_and_sets.dat").string(), reader, read, nullptr), READ_OK);
        EXPECT_TRUE(read == *expected);
    }
    // The 64-bit values are read as such, not through a float.
    ProgramModel read;
    ASSERT_EQ(read_program_model(golden("loads_and_sets.dat").string(), ModelReader::zeltra2, read, nullptr), READ_OK);
    // Exact comparison is what makes this work: the float nearest 0.3 is about 0.300000012, and
    // widened to 64 bits it no longer equals the double 0.3.
    EXPECT_EQ(read.stiffness_coefficient(1, 1), 0.3);
    ASSERT_EQ(read_program_model(golden("loads_and_sets.dat").string(), ModelReader::zeltra4, read, nullptr), READ_OK);
    EXPECT_EQ(read.table_step[1], 0.001);
}

TEST(InputDataFile, MissingFileGivesEachProgramsMessage) {
    const auto missing = (test_directory() / "none.dat").string();
    Messages messages;
    EditorModel editor;
    EXPECT_EQ(read_input_data_file(missing, editor, messages.sink()), READ_NOT_OPENED);
    ProgramModel program;
    for (auto reader : {ModelReader::zeltra2, ModelReader::zeltra3, ModelReader::zeltra4, ModelReader::zeltra5,
                        ModelReader::zeltra6})
        EXPECT_EQ(read_program_model(missing, reader, program, messages.sink()), READ_NOT_OPENED);
    const std::string quoted = message_with_name(" Файл '%s' не найден "_cp866, missing);
    const std::string plain = message_with_name(" Файл %s не найден "_cp866, missing);
    // The texts stand in call order: the editor and zeltra2 to zeltra4 put the name in quotes,
    // zeltra5 and zeltra6 do not.
    EXPECT_EQ(messages.texts, (std::vector<std::string>{quoted, quoted, quoted, quoted, plain, plain}));
}

struct DamageCase {
    const char* what;
    std::string text;
};

TEST(InputDataFile, DamagedFilesAreRefusedAndLeaveTheModel) {
    const std::string good = read_bytes(golden("loads_and_sets.dat"));
    // Several cases sit just past a limit. Kind 161 would need records 161..164, but the last
    // record is 163, so 160 is the highest kind that fits. The section count 7 and section degree
    // 3 of the good file become 8 and 4. The truncated table is cut after "0 0.5", so its third
    // point is missing, and 1e999 is beyond the range of a double.
    const DamageCase cases[] = {
        {"101 nodes", replaced(good, "4 2  1 2", "101 2  1 2")},
        {"more links than the storage holds", replaced(good, "4 2  1 2", "4 2  200 101")},
        {"degree 13", replaced(good, "  1 0  2 1 2", "  13 0  2 1 2")},
        {"record number out of range", replaced(good, " 3 4 1\n", " 3 4 161\n")},
        {"8 sections", replaced(good, "\n 7 0 0 0 0 0 0 0", "\n 8 0 0 0 0 0 0 0")},
        {"section degree 4", replaced(good, "\n 1 3 0 0", "\n 1 4 0 0")},
        {"load number beyond its kind's count", replaced(good, "\n 2  2  1", "\n 3  2  1")},
        {"load kind 5", replaced(good, "\n 0  2  0", "\n 0  5  0")},
        {"negative table length", replaced(good, "\n 2  0.001 ", "\n -1  0.001 ")},
        {"truncated table", good.substr(0, good.find("0 0.5 -1e-07") + 5)},
        {"truncated coordinates", good.substr(0, good.rfind(" 1.5"))},
        {"nan", replaced(good, "2.5", "nan")},
        {"inf", replaced(good, "1000 0.3", "inf 0.3")},
        {"overflow", replaced(good, "1000 0.3", "1e999 0.3")},
        {"not a number", replaced(good, "1000 0.3", "1000 x.3")},
        {"node number too big for int16", replaced(good, " 1 2 -1 ", " 1 99999 -1 ")},
        {"empty", ""},
    };
    const auto dir = test_directory();
    const auto path = (dir / "damaged.dat").string();
    const std::string damaged_quoted = message_with_name(" Файл '%s' испорчен "_cp866, path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(path, c.text);
        Messages messages;
        // Both models start filled and are built anew for each case, so a reader that cleared or
        // partly filled its target before finding the damage would fail the comparison.
        EditorModel editor = no_loads_model();
        EXPECT_EQ(read_input_data_file(path, editor, messages.sink()), READ_DAMAGED);
        EXPECT_TRUE(editor == no_loads_model());
        ProgramModel program = loads_and_sets_model<double>();
        EXPECT_EQ(read_program_model(path, ModelReader::zeltra4, program, messages.sink()), READ_DAMAGED);
        // zeltra6 keeps no stiffness, characteristic sections or table values, yet it must refuse
        // damage in those parts as well; its message has no quotes around the name.
        EXPECT_EQ(read_program_model(path, ModelReader::zeltra6, program, messages.sink()), READ_DAMAGED);
        EXPECT_TRUE(program == loads_and_sets_model<double>());
        EXPECT_EQ(messages.texts, (std::vector<std::string>{damaged_quoted, damaged_quoted,
                                                            message_with_name(" Файл %s испорчен "_cp866, path)}));
    }
}

TEST(InputDataFile, LinkToANodeBeyondTheCountIsForTheEditorOnly) {
    // zeltra1 can save such a model after a resize; it loads it again to mend it, while the programs
    // that compute with the links refuse it.
    const auto path = (test_directory() / "in.dat").string();
    write_bytes(path, replaced(read_bytes(golden("loads_and_sets.dat")), " 3 4 1\n", " 3 9 1\n"));
    EditorModel editor;
    ASSERT_EQ(read_input_data_file(path, editor, nullptr), READ_OK);
    // Node 9 is beyond the count of 4 but fits 16 bits, unlike the 99999 of the damage cases, so
    // the link is kept as it stands; check_structure then marks it -2.
    EXPECT_EQ(editor.links[3], (Link{3, 9, 1}));
    ProgramModel program;
    EXPECT_EQ(read_program_model(path, ModelReader::zeltra5, program, nullptr), READ_DAMAGED);
}

TEST(InputDataFile, TablePointsBeyondTheLargestLengthAreReadAndDropped) {
    const std::string good = read_bytes(golden("loads_and_sets.dat"));
    // The second copy of table 1 (node 3's block) claims four points with Tmax 2.
    const std::string longer = replaced(good, "\n 2  0.001  0 0.5 -1e-07", "\n 3  0.001  0 0.5 -1e-07 9", true);
    const auto path = (test_directory() / "in.dat").string();
    write_bytes(path, longer);
    EditorModel read;
    ASSERT_EQ(read_input_data_file(path, read, nullptr), READ_OK);
    // The extra value 9 has to be consumed, or every number after it would be read one place off;
    // the result must equal the model of the unchanged file.
    EXPECT_TRUE(read == loads_and_sets_model<float>());
}

TEST(InputDataFile, FailedWriteKeepsTheOldFile) {
    const auto dir = test_directory();
    const auto path = (dir / "model.dat").string();
    write_bytes(path, "old");
    Messages messages;

    EditorModel unfit = no_loads_model();
    unfit.links[1].link_kind = 161;  // records beyond the storage
    EXPECT_EQ(write_input_data_file(path, unfit, messages.sink()), 1);
    EXPECT_EQ(read_bytes(path), "old");

    const auto nowhere = (dir / "missing" / "model.dat").string();
    EXPECT_EQ(write_input_data_file(nowhere, no_loads_model(), messages.sink()), 1);
    // An unfit model and a path that cannot be opened give the same message, so only the file name
    // tells the two apart here.
    EXPECT_EQ(messages.texts, (std::vector<std::string>{message_with_name(" Файл %s не открылся "_cp866, path),
                                                        message_with_name(" Файл %s не открылся "_cp866, nowhere)}));
    // One entry means that model.dat is alone: neither write left a temporary file, and the absent
    // directory was not created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST(InputDataFile, EachFailingStepOfTheWriteKeepsTheOldFile) {
    const auto dir = test_directory();
    const auto path = (dir / "model.dat").string();
    for (const std::string& fault : write_fault_test::step_faults) {
        SCOPED_TRACE(fault);
        // Written afresh for each fault, so the outcome of one round cannot hide a failure in the
        // next.
        write_bytes(path, "old model");
        Messages messages;
        {
            // Lives only in this inner block, so the injected fault covers the write alone and is
            // gone before the checks read the file and list the directory.
            write_fault_test::InjectedFault injected(fault);
            EXPECT_EQ(write_input_data_file(path, loads_and_sets_model<float>(), messages.sink()), 1);
        }
        EXPECT_EQ(messages.texts, std::vector<std::string>{message_with_name(" Файл %s не открылся "_cp866, path)});
        EXPECT_EQ(read_bytes(path), "old model");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    }
}

}  // namespace
}  // namespace zeltra
