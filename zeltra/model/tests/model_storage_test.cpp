/*
 * Checks how a model's storage is created from its dimensions: the array sizes, the clearing of an
 * earlier model, the flat layout behind the accessors, and the refusal of dimensions out of range.
 * Nodes, links and loads count from 1, so the sized arrays hold one element more than the count.
 */
#include "zeltra/model/model_storage.h"

#include <gtest/gtest.h>

namespace zeltra {
namespace {

ModelDimensions dims(int16_t nn, int16_t np, int16_t ns, int16_t ds, int16_t dd, int16_t ls, int16_t lt, int16_t tmax) {
    ModelDimensions d;
    d.node_count = nn;
    d.polynomial_link_count = np;
    d.piecewise_link_count = ns;
    d.stiffness_degree = ds;
    d.damping_degree = dd;
    d.standard_load_count = ls;
    d.table_load_count = lt;
    d.max_table_length = tmax;
    return d;
}

TEST(ModelStorage, CreateSizesByDimensionsAndClearsThePreviousModel) {
    ProgramModel m;
    ASSERT_TRUE(create_model_storage(m, dims(5, 3, 2, 2, 1, 2, 3, 10)));
    // These marks lie beyond the counts of the second, smaller model, so clearing only the part it
    // uses would leave them behind.
    m.nodes[4] = {-2, LOAD_TABLE};
    m.links[7] = {1, 2, 5};
    m.characteristics[9].value[43] = 1.5f;
    m.table_last_index[3] = 10;
    m.coordinate(5, 2) = 3.0f;
    m.table(3)[10] = 7.0;

    ASSERT_TRUE(create_model_storage(m, dims(3, 1, 1, 0, 4, 0, 1, 2)));
    EXPECT_EQ(m.mass.size(), 4u);
    // Two links and the unused row 0 make three rows; a row holds degree + 1 coefficients.
    EXPECT_EQ(m.stiffness.size(), 3u * 1);
    EXPECT_EQ(m.damping.size(), 3u * 5);
    EXPECT_EQ(m.standard_loads.size(), 11u);
    EXPECT_EQ(m.table_step.size(), 2u);
    EXPECT_EQ(m.table_values.size(), 2u * 3);
    EXPECT_EQ(m.nodes[4].node_code, 0);
    EXPECT_EQ(m.links[7], Link{});
    EXPECT_EQ(m.characteristics[9], PiecewiseCharacteristic{});
    EXPECT_EQ(m.table_last_index[3], 0);
    EXPECT_EQ(m.coordinates[15], 0.0f);
    // Layout of the flat arrays.
    m.damping_coefficient(2, 3) = 4.0;
    EXPECT_EQ(m.damping[2 * 5 + 3], 4.0);
    m.table(1)[2] = 6.0;
    EXPECT_EQ(m.table_values[1 * 3 + 2], 6.0);
    m.coordinate(1, 0) = 1.0f;
    // A node's three coordinates start at 3 * node - 2, so node 5's last one is element 15,
    // checked above.
    EXPECT_EQ(m.coordinates[1], 1.0f);
}

TEST(ModelStorage, DimensionsBeyondTheStorageAreRefusedAndLeaveTheModel) {
    const ModelDimensions refused[] = {
        dims(0, 0, 0, 0, 0, 0, 0, 0),    dims(101, 0, 0, 0, 0, 0, 0, 0), dims(5, 200, 101, 0, 0, 0, 0, 0),
        dims(5, -1, 0, 0, 0, 0, 0, 0),   dims(5, 1, 0, 13, 0, 0, 0, 0),  dims(5, 1, 0, 0, -1, 0, 0, 0),
        dims(5, 1, 0, 0, 0, 101, 0, 0),  dims(5, 1, 0, 0, 0, 0, 101, 0), dims(5, 1, 0, 0, 0, 0, 1, 501),
    };
    EditorModel m;
    // This model is accepted with 100 nodes, 260 + 40 = 300 links, degree 12 and table length 500;
    // the refused ones include 101, 301, 13 and 501.
    ASSERT_TRUE(create_model_storage(m, dims(100, 260, 40, 12, 12, 50, 50, 500)));
    m.nodes[1].node_code = 1;
    for (const auto& d : refused) {
        EXPECT_FALSE(create_model_storage(m, d));
        EXPECT_EQ(m.dimensions.node_count, 100);
        EXPECT_EQ(m.nodes[1].node_code, 1);
    }
}

}  // namespace
}  // namespace zeltra
