#pragma once
// The answer that carries a stored document. Only images (not SVG), PDF and text are shown
// inline, and only when a preview is asked for; everything else is an attachment, and markup or
// script types go out as application/octet-stream, so that no deposited document can ever run as
// a page of the server's origin.

#include <optional>
#include <string>
#include <string_view>

#include "blobs/blob_store.hpp"
#include "http/message.hpp"

namespace tarnel::handlers {

// `content`: the stored document, streamed from disk or sent from memory.
http::Response document_response(blobs::BlobContent content, const std::optional<std::string>& filename,
                                  const std::optional<std::string>& mime_type, bool preview);

// `attachment; filename="ascii"; filename*=UTF-8''percent-encoded` (RFC 6266 / RFC 5987).
std::string content_disposition(std::string_view disposition, std::string_view filename);

// True when `?preview=1` asks for inline display.
bool wants_preview(const http::Request& request);

}  // namespace tarnel::handlers
