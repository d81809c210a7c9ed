/*
 * Runs the structure check on small sets of links and compares its verdict, its node and link
 * lists and its count of degenerate links with a table of expected values. Links and nodes count
 * from 1, and element 0 of each list holds a total.
 */
#include "zeltra/model/structure_check.h"

#include <gtest/gtest.h>

#include <vector>

namespace zeltra {
namespace {

struct StructureCase {
    const char* what;
    int node_count;
    std::vector<Link> links;  // links 1..n
    StructureCheckResult result;
    // Element 0 counts the nodes found in links; a 1 further on marks a node that is in none.
    std::vector<int16_t> node_list;  // elements 0..node_count
    // Element 0 counts the links that have a parallel one. A positive entry is the number of such
    // a partner, -1 marks a self-link and -2 an end outside the node range, which takes precedence
    // for a link 0-0.
    std::vector<int16_t> link_list;  // elements 0..link count
    int16_t degenerate;
};

TEST(StructureCheck, ReportsEveryKindOfFault) {
    const StructureCase cases[] = {
        {"chain", 3, {{1, 2, -1}, {2, 3, -1}}, STRUCTURE_SOUND, {3, 0, 0, 0}, {0, 0, 0}, 0},
        {"two links between nodes 1 and 2", 2, {{1, 2, -1}, {1, 2, 1}}, STRUCTURE_PARALLEL_LINKS, {2, 0, 0}, {2, 2, 1}, 0},
        {"three parallel links: the last one found wins", 2, {{1, 2, -1}, {1, 2, -1}, {1, 2, -1}},
         STRUCTURE_PARALLEL_LINKS, {2, 0, 0}, {3, 3, 3, 2}, 0},
        {"reversed pair is not parallel", 2, {{1, 2, -1}, {2, 1, -1}}, STRUCTURE_SOUND, {2, 0, 0}, {0, 0, 0}, 0},
        {"node in no link", 3, {{1, 2, -1}}, STRUCTURE_FAULT, {2, 0, 0, 1}, {0, 0}, 0},
        {"link from node 2 to node 2", 2, {{1, 2, -1}, {2, 2, -1}}, STRUCTURE_FAULT, {2, 0, 0}, {0, 0, -1}, 1},
        {"a self-link hides no parallel links", 3, {{1, 2, -1}, {3, 3, -1}, {1, 2, -1}, {2, 3, -1}},
         STRUCTURE_FAULT, {3, 0, 0, 0}, {2, 3, -1, 1, 0}, 1},
        {"link to a node beyond the count", 2, {{1, 2, -1}, {2, 9, -1}}, STRUCTURE_FAULT, {2, 0, 0}, {0, 0, -2}, 1},
        {"two degenerate links beyond the count are not parallel", 2, {{1, 2, -1}, {0, 0, 0}, {0, 0, 0}},
         STRUCTURE_FAULT, {2, 0, 0}, {0, 0, -2, -2}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Link> links(1);
        links.insert(links.end(), c.links.begin(), c.links.end());
        StructureLists lists;
        // The 99s expose any compared entry that the check fails to set, including the one after
        // the last link.
        lists.links.fill(99);
        EXPECT_EQ(check_structure(c.node_count, static_cast<int>(c.links.size()), links, lists), c.result);
        EXPECT_EQ(std::vector<int16_t>(lists.nodes.begin(), lists.nodes.begin() + c.node_count + 1), c.node_list);
        EXPECT_EQ(std::vector<int16_t>(lists.links.begin(), lists.links.begin() + static_cast<long>(c.links.size()) + 1),
                  c.link_list);
        EXPECT_EQ(lists.links[c.links.size() + 1], 0);
        EXPECT_EQ(lists.degenerate_links, c.degenerate);
    }
}

}  // namespace
}  // namespace zeltra
