/*
 * Computes a new order without touching the database: it checks the requested ids, shares out the
 * positions they already hold, and returns the differences for the caller to store.
 */
#include "services/ordering.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/app_error.hpp"

namespace tarnel::services {

std::vector<std::pair<long long, long long>> reorder_subset(const std::vector<Positioned>& current,
                                                            const std::vector<long long>& requested) {
    // Positions are unique in practice; should two entries ever share one (concurrent inserts),
    // the display order (position, then id) is made explicit first, so the result stays strict.
    bool strict = true;
    for (std::size_t i = 1; i < current.size(); ++i) strict = strict && current[i].position > current[i - 1].position;
    std::unordered_map<long long, long long> before, after;
    for (std::size_t i = 0; i < current.size(); ++i) {
        before.emplace(current[i].id, current[i].position);
        // With positions 0, 3, 3 the entries are renumbered 0, 1, 2, so entries the request did
        // not name may be among the moves.
        after.emplace(current[i].id, strict ? current[i].position : static_cast<long long>(i));
    }

    std::unordered_set<long long> seen;
    std::vector<long long> slots;
    slots.reserve(requested.size());
    for (auto id : requested) {
        auto it = after.find(id);
        if (it == after.end()) fail(ErrorKind::unprocessable, "order.unknown_id");
        if (!seen.insert(id).second) fail(ErrorKind::unprocessable, "order.duplicate_id");
        slots.push_back(it->second);
    }
    // Sorting hands the lowest slot to the first id named. With a, b, c at 10, 20, 30 and a
    // request for c, a, the slots 30, 10 become 10, 30: c gets 10, a gets 30 and b stays at 20.
    std::sort(slots.begin(), slots.end());
    for (std::size_t i = 0; i < requested.size(); ++i) after[requested[i]] = slots[i];

    std::vector<std::pair<long long, long long>> moves;
    for (const auto& entry : current) {
        if (after[entry.id] != before[entry.id]) moves.emplace_back(entry.id, after[entry.id]);
    }
    return moves;
}

}  // namespace tarnel::services
