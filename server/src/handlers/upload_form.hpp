#pragma once
// Reading an upload request: the multipart body, its `file` field and the other fields.

#include <optional>
#include <string>
#include <vector>

#include "http/message.hpp"
#include "http/multipart.hpp"
#include "services/document_service.hpp"

namespace tarnel::handlers {

// Body limit of upload routes: the largest document we take plus its multipart framing, so that
// an oversized document still reaches the documents' own 413 answer.
constexpr std::size_t k_upload_body_bytes = services::k_max_upload_bytes + 4 * 1024 * 1024;

struct UploadForm {
    std::vector<http::FormPart> parts;  // views into the request body
    services::Upload file;

    // A plain text field, nullopt when absent.
    std::optional<std::string> field(std::string_view name) const;
};

// 400 when the body is not multipart/form-data or has no file in the field `file`.
UploadForm read_upload_form(const http::Request& request);

}  // namespace tarnel::handlers
