/*
 * Checks how links with the application's own scheme are filtered from launch arguments, and how a
 * state object holds the latest batch until another non-empty one arrives.
 */
#include "deep_links.hpp"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(DeepLinksTest, PicksTheApplicationsOwnLinksFromTheArguments) {
    // Only the first and fourth entries pass: the scheme matches in either letter case and the
    // link keeps its spelling. A longer scheme, a missing "//" and the bare word are all dropped.
    const std::vector<std::string> arguments = {"tarnel://folder/42/",
                                                "--verbose",
                                                "https://example.org",
                                                "TARNEL://note/7",
                                                "tarnelx://folder/1",
                                                "tarnel:",
                                                "tarnel"};
    EXPECT_EQ(deep_links_in(arguments), (std::vector<std::string>{"tarnel://folder/42/", "TARNEL://note/7"}));
}

TEST(DeepLinksTest, EachBatchReplacesTheCurrentList) {
    DeepLinkState state;
    EXPECT_TRUE(state.current().empty());
    // The result tells whether the list was replaced; the older batch is discarded, not appended
    // to.
    EXPECT_TRUE(state.replace({"tarnel://folder/1", "tarnel://note/2"}));
    EXPECT_TRUE(state.replace({"tarnel://all_tasks"}));
    EXPECT_EQ(state.current(), (std::vector<std::string>{"tarnel://all_tasks"}));
    EXPECT_FALSE(state.replace({}));  // a launch without links keeps what the client has not read yet
    EXPECT_EQ(state.current(), (std::vector<std::string>{"tarnel://all_tasks"}));
}

}  // namespace
}  // namespace tarnel
