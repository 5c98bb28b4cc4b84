#pragma once
// Reordering a container's entries (folder entries, tasks of a list) from a request that may name
// only some of them: the named entries take, in the order given, the positions they held between
// them; every other entry keeps its position.

#include <utility>
#include <vector>

namespace tarnel::services {

struct Positioned {
    long long id = 0;
    long long position = 0;
};

// `current`: every entry of the container, in display order. Returns (id, new position) for the entries that move.
// An unknown id or an id named twice is refused (422) and nothing is returned.
std::vector<std::pair<long long, long long>> reorder_subset(const std::vector<Positioned>& current,
                                                            const std::vector<long long>& requested);

}  // namespace tarnel::services
