#pragma once
// The deep links the system handed to the application most recently.

#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// True for a URL of the application's own scheme ("tarnel:", any letter case).
bool is_deep_link(std::string_view text);

// The deep links among command-line arguments, in their order.
std::vector<std::string> deep_links_in(const std::vector<std::string>& arguments);

class DeepLinkState {
  public:
    // The launch URLs, then every later batch, replace the list; an empty batch changes nothing.
    // Returns whether the list was replaced.
    bool replace(std::vector<std::string> urls);

    [[nodiscard]] const std::vector<std::string>& current() const { return m_current; }

  private:
    std::vector<std::string> m_current;
};

}  // namespace tarnel
