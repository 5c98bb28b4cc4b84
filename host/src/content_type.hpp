#pragma once

#include <string>
#include <string_view>

namespace tarnel {

// The type for a path's extension; unknown extensions and paths without one are "text/html".
std::string_view content_type_for_extension(std::string_view path);

// The type recognised from the leading bytes of a file, or "" when they carry no known signature.
std::string_view sniff_content_type(std::string_view bytes);

// The type an asset is served with: the requested lookup path decides for ".svg"; otherwise the
// served bytes decide, unless they say nothing or only "text/plain".
std::string_view asset_content_type(std::string_view lookup_path, std::string_view served_bytes);

}  // namespace tarnel
