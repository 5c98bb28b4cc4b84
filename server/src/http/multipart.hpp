#pragma once
// multipart/form-data bodies (uploads). Parts are views into the request body: nothing is copied.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::http {

struct FormPart {
    std::string name;
    std::optional<std::string> filename;  // set for file fields
    std::string content_type;             // as sent, empty when absent
    std::string_view body;
};

// The parts of `body` sent with the Content-Type `content_type`; nullopt when it is not
// multipart/form-data or the body does not follow its boundary.
std::optional<std::vector<FormPart>> parse_multipart(std::string_view content_type, std::string_view body);

// The first part named `name`, or nullptr.
const FormPart* find_part(const std::vector<FormPart>& parts, std::string_view name);

}  // namespace tarnel::http
