// Reordering from a request that names some of a container's entries.
#include "services/ordering.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/app_error.hpp"

namespace tarnel::services {
namespace {

// The display order (position, then id) after applying the moves.
std::vector<long long> apply(std::vector<Positioned> entries, const std::vector<long long>& requested) {
    for (const auto& [id, position] : reorder_subset(entries, requested)) {
        for (auto& e : entries) {
            if (e.id == id) e.position = position;
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.position != b.position ? a.position < b.position : a.id < b.id; });
    std::vector<long long> ids;
    for (const auto& e : entries) ids.push_back(e.id);
    return ids;
}

TEST(ReorderSubset, NamedEntriesTakeTheirOwnSlotsInTheGivenOrder) {
    // Entries 1..6 at spaced positions; 7 and 8 (say, notes) are never sent by the client.
    std::vector<Positioned> entries{{1, 0}, {2, 3}, {3, 4}, {7, 5}, {4, 9}, {8, 10}, {5, 12}, {6, 20}};
    struct Case {
        std::vector<long long> requested;
        std::vector<long long> expected;
    };
    const Case cases[] = {
        {{}, {1, 2, 3, 7, 4, 8, 5, 6}},
        {{4, 2}, {1, 4, 3, 7, 2, 8, 5, 6}},             // swap two, the rest untouched
        {{6, 5, 4, 3, 2, 1}, {6, 5, 4, 7, 3, 8, 2, 1}},  // every task reversed, others keep their slots
        {{5, 1}, {5, 2, 3, 7, 4, 8, 1, 6}},
        {{2, 3}, {1, 2, 3, 7, 4, 8, 5, 6}},  // already in order: nothing moves
    };
    for (const auto& c : cases) EXPECT_EQ(apply(entries, c.requested), c.expected);
    EXPECT_TRUE(reorder_subset(entries, {2, 3}).empty());
}

TEST(ReorderSubset, EntriesSharingAPositionAreMadeStrictFirst) {
    std::vector<Positioned> entries{{1, 0}, {2, 0}, {3, 0}, {4, 1}};
    EXPECT_EQ(apply(entries, {3, 1}), (std::vector<long long>{3, 2, 1, 4}));
}

TEST(ReorderSubset, RefusesUnknownAndRepeatedIds) {
    std::vector<Positioned> entries{{1, 0}, {2, 1}, {3, 2}};
    for (const auto& bad : {std::vector<long long>{1, 1}, std::vector<long long>{9}, std::vector<long long>{2, 3, 2}}) {
        try {
            reorder_subset(entries, bad);
            ADD_FAILURE() << "accepted a bad request";
        } catch (const AppError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::unprocessable);
        }
    }
}

}  // namespace
}  // namespace tarnel::services
