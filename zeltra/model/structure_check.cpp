/*
 * Checks a model's node and link numbering in three passes that share `lists` and one result:
 * nodes that no link touches, then degenerate links, then links repeating another's node pair,
 * where the last pass skips whatever the second marked negative.
 */
#include "zeltra/model/structure_check.h"

#include <algorithm>

namespace zeltra {

StructureCheckResult check_structure(int node_count, int link_count, std::span<const Link> links,
                                     StructureLists& lists) {
    node_count = std::clamp(node_count, 0, NODE_CAPACITY);
    link_count = std::clamp(link_count, 0, std::min<int>(LINK_CAPACITY, static_cast<int>(links.size()) - 1));
    lists = StructureLists{};
    auto result = STRUCTURE_SOUND;

    for (int i = 1; i <= node_count; ++i) {
        const bool used = std::any_of(links.begin() + 1, links.begin() + 1 + link_count,
                                      [i](const Link& l) { return l.node_a == i || l.node_b == i; });
        lists.nodes[static_cast<size_t>(i)] = used ? 0 : 1;
        if (used)
            ++lists.nodes[0];
        else
            result = STRUCTURE_FAULT;
    }

    auto outside = [&](int16_t node) { return node < 1 || node > node_count; };
    for (int j = 1; j <= link_count; ++j) {
        const Link& l = links[static_cast<size_t>(j)];
        const bool off_the_model = outside(l.node_a) || outside(l.node_b);
        if (!off_the_model && l.node_a != l.node_b) continue;
        // Being out of range wins over being a self-link: a link 0-0 gets -2, not -1.
        lists.links[static_cast<size_t>(j)] = off_the_model ? -2 : -1;
        ++lists.degenerate_links;
        result = STRUCTURE_FAULT;
    }

    for (int j = 1; j <= link_count; ++j) {
        int16_t& parallel = lists.links[static_cast<size_t>(j)];
        if (parallel < 0) continue;  // degenerate
        const Link& l = links[static_cast<size_t>(j)];
        // The scan runs to the end, so the last match wins: if links 2, 5 and 7 all join node 1 to
        // node 3, their entries become 7, 7 and 5, and links[0] counts 3.
        for (int other = 1; other <= link_count; ++other) {
            const Link& o = links[static_cast<size_t>(other)];
            if (other != j && o.node_a == l.node_a && o.node_b == l.node_b) parallel = static_cast<int16_t>(other);
        }
        if (parallel > 0) {
            ++lists.links[0];
            // The maximum keeps a fault (2) found by the earlier passes from being lowered to 1.
            result = std::max(result, STRUCTURE_PARALLEL_LINKS);
        }
    }
    return result;
}

}  // namespace zeltra
