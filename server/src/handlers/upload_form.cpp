/*
 * Parses a multipart upload into its parts plus one required file, whose name and type are cleaned
 * before handlers see them.
 */
#include "handlers/upload_form.hpp"

#include "core/app_error.hpp"

namespace tarnel::handlers {

std::optional<std::string> UploadForm::field(std::string_view name) const {
    const auto* part = http::find_part(parts, name);
    // A part with a filename is an upload, not a text field, so it counts as absent here.
    if (!part || part->filename) return std::nullopt;
    return std::string(part->body);
}

UploadForm read_upload_form(const http::Request& request) {
    const auto* content_type = request.header("content-type");
    // A missing content type and an unparsable body end in the same error.
    auto parts = content_type ? http::parse_multipart(*content_type, request.body) : std::nullopt;
    if (!parts) fail(ErrorKind::bad_request, "documents.bad_form");
    UploadForm form{std::move(*parts), {}};
    // Searched after the move, so the pointer refers to the parts the form now owns.
    const auto* file = http::find_part(form.parts, "file");
    if (!file || !file->filename) fail(ErrorKind::bad_request, "documents.no_file");
    form.file.filename = services::clean_filename(*file->filename);
    form.file.mime_type = services::clean_mime_type(file->content_type);
    form.file.bytes = file->body;
    return form;
}

}  // namespace tarnel::handlers
