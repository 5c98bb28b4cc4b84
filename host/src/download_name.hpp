#pragma once
// File names for downloads: never a path, never hidden, never the name of a file already there.

#include <string>
#include <string_view>

namespace tarnel {

// The suggested name reduced to a plain file name ("download" when nothing usable is left).
std::string safe_download_name(std::string_view suggested);

// The name to try on a given attempt: "report.txt", then "report (1).txt", "report (2).txt"...
std::string download_candidate(std::string_view safe_name, unsigned attempt);

}  // namespace tarnel
