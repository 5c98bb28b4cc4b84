#pragma once
// Answers the web view's requests to the asset origin from the embedded asset table.

#include <string>
#include <string_view>
#include <unordered_map>

#include "asset_table.hpp"
#include "result.hpp"

namespace tarnel {

// The request URL without query and fragment, less the origin: "" for the bare origin.
std::string_view request_path(std::string_view url, std::string_view origin);

// Percent-decodes text; escapes that do not form valid UTF-8 become U+FFFD.
std::string percent_decode(std::string_view text);

// The path looked up in the table: one trailing "/" removed, decoded, one leading "/" dropped,
// and "index.html" for an empty path.
std::string lookup_path(std::string_view request_path);

struct ServedAsset {
    std::string key;           // the table key that answered
    std::string content_type;  // the Content-Type header
    std::string body;          // decompressed bytes
};

class AssetServer {
  public:
    AssetServer(AssetTable table, std::string origin);

    // The asset for a request URL, falling back to the entry page; an error when even the entry page
    // is missing or a record cannot be decompressed.
    [[nodiscard]] Result<ServedAsset> serve(std::string_view url) const;

    [[nodiscard]] const std::string& origin() const { return m_origin; }

  private:
    [[nodiscard]] const Asset* find(const std::string& key) const;

    std::unordered_map<std::string_view, const Asset*> m_by_key;
    std::string m_origin;
};

}  // namespace tarnel
