// The structure check that zeltra1 runs after every change of a model: nodes outside all links,
// parallel links, links from a node to itself and links to nodes the model does not have.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "zeltra/model/model_records.h"

namespace zeltra {

struct StructureLists {
    // [0] the number of nodes that occur in some link; [i] 1 when node i occurs in no link.
    std::array<int16_t, NODE_CAPACITY + 1> nodes{};
    // [0] the number of links that have a parallel link; [j] the other link with the same node pair (in
    // the same order; the last one found), -1 for a link from a node to itself, -2 for a link with a
    // node number outside 1..node count.
    std::array<int16_t, LINK_CAPACITY + 1> links{};
    // The links marked -1 or -2.
    int16_t degenerate_links = 0;
};

enum StructureCheckResult : int16_t {
    STRUCTURE_SOUND = 0,
    STRUCTURE_PARALLEL_LINKS = 1,  // parallel links only
    STRUCTURE_FAULT = 2,           // a node in no link, or a link marked -1 or -2
};

// `links` holds links 1..link_count (element 0 is not used). A degenerate link is never counted as
// parallel, and it hides no parallel links.
StructureCheckResult check_structure(int node_count, int link_count, std::span<const Link> links,
                                     StructureLists& lists);

}  // namespace zeltra
