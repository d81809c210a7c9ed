/*
 * Resizes models in memory by way of a scratch file in the current directory, and checks what is
 * kept, cut, added or left alone on failure. Most tests start from the same ten-node model, pass
 * new dimensions to resize_model and compare the result with a model built by hand or with the
 * text written from it. Each test must enter its own directory first, because the scratch file and
 * the output files have relative names.
 */
#include "zeltra/model/resize_scratch_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "platform/pc/cp866.h"
#include "zeltra/model/input_data_file.h"
#include "zeltra/model/structure_check.h"
#include "zeltra/model/tests/model_fixtures.h"

namespace zeltra {
namespace {

using namespace zeltra::testing;

// Runs the test in a fresh current directory, where the scratch file lives.
struct InTestDirectory {
    // Both members are initialised before the constructor body changes directory, so old still
    // names the directory to return to.
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::path dir = test_directory();
    InTestDirectory() { std::filesystem::current_path(dir); }
    // A failed ASSERT returns from the test early; the destructor restores the directory in that
    // case too.
    ~InTestDirectory() { std::filesystem::current_path(old); }
};

EditorModel ten_node_model() {
    EditorModel m;
    EXPECT_TRUE(create_model_storage(m, make_dimensions(10, 8, 3, 1, 2, 1, 1, 2, 5)));
    for (int i = 1; i <= 8; ++i) m.nodes[i] = {1, LOAD_NONE};
    m.nodes[1] = {1, LOAD_TABLE};
    // Node 2 depends on table 2, so a resize that drops this table has to change the node's record
    // as well.
    m.nodes[2] = {2, LOAD_TABLE};
    m.nodes[3] = {1, LOAD_VIBRATION};
    m.nodes[9] = {-1, LOAD_NONE};
    m.nodes[10] = {0, LOAD_NONE};
    for (int i = 1; i <= 10; ++i) {
        m.mass[i] = i <= 8 ? float(i) : 0.0f;
        m.coordinate(i, 0) = float(i);
        m.coordinate(i, 2) = -float(i);
    }
    m.standard_load(1)[SL_AMPLITUDE_1] = 50;
    m.table_last_index[1] = 5;
    m.table_step[1] = 0.01f;
    // Table 1 is filled up to the largest index with the distinct values 1 to 6, so a cut or a
    // shift shows. Table 2 stops at index 1, short of the limit.
    for (int j = 0; j <= 5; ++j) m.table(1)[j] = float(j + 1);
    m.table_last_index[2] = 1;
    m.table_step[2] = 0.02f;
    m.table(2)[0] = 7;
    m.table(2)[1] = 8;
    m.links[1] = {1, 2, POLYNOMIAL_LINK};
    m.links[2] = {2, 3, POLYNOMIAL_LINK};
    // This link joins the two nodes that go when the model shrinks to eight.
    m.links[3] = {9, 10, POLYNOMIAL_LINK};
    m.links[4] = {3, 4, 1};
    for (int k = 0; k <= 2; ++k) m.stiffness_coefficient(1, k) = float(k + 1);
    for (int k = 0; k <= 1; ++k) m.damping_coefficient(1, k) = float(k + 4);
    // The one piecewise link owns four records; each carries its own number as a value, so that a
    // mix-up between them would show.
    for (int r = 1; r <= 4; ++r) m.characteristics[r] = make_record({0}, {{0, 1, float(r), 0, 0, 0}});
    m.picture_scale = 3;
    return m;
}

TEST(ResizeScratchFile, FromTenNodesToEightKeepsWhatFits) {
    InTestDirectory here;
    EditorModel model = ten_node_model();
    // 2 + 1 makes three links in all, so link 4 is dropped. The stiffness degree falls from 2 to
    // 1, the load tables from two to one and the largest table index from 5 to 3.
    const ModelDimensions smaller = make_dimensions(8, 8, 2, 1, 1, 1, 1, 1, 3);

    EditorModel expected;
    ASSERT_TRUE(create_model_storage(expected, smaller));
    // The three links kept are polynomial (the piecewise link 4 is gone): the counts follow them.
    expected.dimensions.polynomial_link_count = 3;
    expected.dimensions.piecewise_link_count = 0;
    for (int i = 1; i <= 8; ++i) {
        expected.nodes[i] = {1, LOAD_NONE};
        expected.mass[i] = float(i);
        expected.coordinate(i, 0) = float(i);
        expected.coordinate(i, 2) = -float(i);
    }
    expected.nodes[1] = {1, LOAD_TABLE};
    expected.nodes[3] = {1, LOAD_VIBRATION};  // node 2's table 2 is gone, and so is its load
    expected.standard_load(1)[SL_AMPLITUDE_1] = 50;
    expected.table_last_index[1] = 3;  // cut to the new largest length
    expected.table_step[1] = 0.01f;
    for (int j = 0; j <= 3; ++j) expected.table(1)[j] = float(j + 1);
    expected.links[1] = {1, 2, POLYNOMIAL_LINK};
    expected.links[2] = {2, 3, POLYNOMIAL_LINK};
    expected.links[3] = {9, 10, POLYNOMIAL_LINK};
    // The coefficients were 1, 2 and 3; the third goes with the lower degree. The damping degree
    // stays 1, so 4 and 5 both remain.
    expected.stiffness_coefficient(1, 0) = 1;
    expected.stiffness_coefficient(1, 1) = 2;
    expected.damping_coefficient(1, 0) = 4;
    expected.damping_coefficient(1, 1) = 5;
    expected.picture_scale = 3;

    ASSERT_EQ(resize_model(model, smaller, nullptr), RESIZE_DONE);
    // The expected model began as cleared storage, so the comparison also fails on remains of the
    // larger model, such as the records of the dropped piecewise link.
    EXPECT_TRUE(model == expected);
    EXPECT_FALSE(std::filesystem::exists(RESIZE_SCRATCH_FILE));

    // The next file has eight nodes and 24 coordinates.
    ASSERT_EQ(write_input_data_file("next.dat", model, nullptr), 0);
    const std::string text = read_bytes("next.dat");
    EXPECT_EQ(text.substr(0, 2), "8 ");
    // The search for a line break starts before the final one, so it finds the start of the last
    // line and not the end of the text.
    std::istringstream last_line(text.substr(text.rfind('\n', text.size() - 2) + 1));
    EXPECT_EQ(std::distance(std::istream_iterator<std::string>(last_line), {}), 24);

    // The link to the nodes that are gone is left for the structure check to report.
    StructureLists lists;
    EXPECT_EQ(check_structure(8, 3, model.links, lists), STRUCTURE_FAULT);
    // The mark -2 means that an end of the link lies outside the node range, here nodes 9 and 10
    // with a count of 8.
    EXPECT_EQ(lists.links[3], -2);
}

TEST(ResizeScratchFile, GrowingKeepsEverythingAndAddsEmptyParts) {
    InTestDirectory here;
    EditorModel model = ten_node_model();
    const ModelDimensions larger = make_dimensions(12, 8, 4, 2, 3, 2, 2, 3, 6);
    ASSERT_EQ(resize_model(model, larger, nullptr), RESIZE_DONE);
    // The resize has overwritten the model, so the old values come from a freshly built one.
    const EditorModel old = ten_node_model();
    // Links 5 and 6 come as polynomial links, so one piecewise link and five polynomial ones.
    ModelDimensions grown = larger;
    grown.polynomial_link_count = 5;
    grown.piecewise_link_count = 1;
    EXPECT_EQ(model.dimensions, grown);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(model.nodes[i], old.nodes[i]);
    EXPECT_EQ(model.nodes[11], NodeRecord{});
    EXPECT_EQ(model.table_last_index[1], 5);
    // Index 5 is the last old entry and index 6 the first added one: the old value must survive
    // and the new one be zero. The stiffness checks at powers 2 and 3 do the same.
    EXPECT_EQ(model.table(1)[5], 6.0f);
    EXPECT_EQ(model.table(1)[6], 0.0f);
    EXPECT_EQ(model.stiffness_coefficient(1, 2), 3.0f);
    EXPECT_EQ(model.stiffness_coefficient(1, 3), 0.0f);
    EXPECT_EQ(model.characteristics[4], old.characteristics[4]);
    for (int j : {5, 6}) {
        EXPECT_EQ(model.links[j], (Link{0, 0, POLYNOMIAL_LINK})) << j;
        for (int k = 0; k <= 3; ++k) EXPECT_EQ(model.stiffness_coefficient(j, k), 0.0f);
    }
}

// A link added to a model without piecewise links is written as a polynomial one (kind 0 would be a
// piecewise link on records 0..3, which overlap set 1 of the next link made piecewise).
TEST(ResizeScratchFile, AnAddedLinkIsWrittenAsAPolynomialLink) {
    InTestDirectory here;
    EditorModel model;
    ASSERT_EQ(read_input_data_file(TEST_DATA_DIR "/input_data_corpus/two_masses.dat", model, nullptr), READ_OK);
    ModelDimensions three_links = model.dimensions;
    three_links.polynomial_link_count = 3;
    ASSERT_EQ(resize_model(model, three_links, nullptr), RESIZE_DONE);
    ASSERT_EQ(write_input_data_file("grown.dat", model, nullptr), 0);
    // The added link appears as the third triple, 0 0 -1, and its coefficients as the row 0 0.
    EXPECT_EQ(read_bytes("grown.dat"),
              "3 2  3 0  0 0  0 0 0  0\n 0  0  0\n 1  0  1\n 1  0  2\n 1 2 -1 2 3 -1 0 0 -1\n 1000 1\n 1000 1\n 0 0\n 1\n"
              " 0 0 0 0 0 1 0 0 2\n");
}

TEST(ResizeScratchFile, ScratchFileFollowsNoLinkAndIsRemoved) {
    InTestDirectory here;
    write_bytes("target.txt", "keep");
    // The link occupies the scratch file's name; opening that name for writing in the ordinary way
    // would follow it and overwrite target.txt.
    std::filesystem::create_symlink("target.txt", RESIZE_SCRATCH_FILE);
    EditorModel model = ten_node_model();
    ASSERT_EQ(resize_model(model, make_dimensions(8, 8, 2, 1, 1, 1, 1, 1, 3), nullptr), RESIZE_DONE);
    EXPECT_EQ(read_bytes("target.txt"), "keep");
    // symlink_status looks at the name itself and not at the file a link leads to.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(RESIZE_SCRATCH_FILE)));
}

TEST(ResizeScratchFile, FailureKeepsTheOldModel) {
    InTestDirectory here;
    std::vector<std::string> messages;
    const MessageSink sink = [&](const char* t) { messages.emplace_back(t); };
    EditorModel model = ten_node_model();

    // 250 + 51 = 301 links is one more than the storage takes. Such a request is refused without a
    // message, unlike the file error below.
    EXPECT_EQ(resize_model(model, make_dimensions(8, 8, 250, 51, 1, 1, 1, 1, 3), sink), RESIZE_REFUSED);
    EXPECT_TRUE(messages.empty());

    std::filesystem::create_directory(RESIZE_SCRATCH_FILE);  // the scratch file cannot be created
    EXPECT_EQ(resize_model(model, make_dimensions(8, 8, 2, 1, 1, 1, 1, 1, 3), sink), RESIZE_FAILED);
    // The sink receives the text in code page 866, so the expected literal is converted before the
    // bytes are compared.
    EXPECT_EQ(messages, (std::vector<std::string>{" Файл $$zlt$$.zlt не открылся "_cp866}));
    EXPECT_TRUE(model == ten_node_model());
}

}  // namespace
}  // namespace zeltra
