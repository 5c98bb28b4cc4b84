/*
 * Maps the routes for files and binders onto the document service: create, read, edit, move,
 * upload, download and delete. Handlers that change a record answer with it wrapped under "file"
 * or "binder", while a plain GET returns the bare record and a deletion just reports success.
 * Metadata bodies go through parse_document, moves through target_folder and uploads through
 * read_upload_form.
 */
#include "handlers/document_handlers.hpp"

#include "core/json_fields.hpp"
#include "handlers/document_response.hpp"
#include "handlers/render.hpp"
#include "handlers/upload_form.hpp"
#include "handlers/workspace_parse.hpp"
#include "handlers/workspace_render.hpp"
#include "services/document_service.hpp"

namespace tarnel::handlers {

using http::Access;
using http::RouteContext;

namespace {

// Same title, description and custom_fields rules as notes.
services::DocumentInput parse_document(const RouteContext& ctx, bool title_required) {
    // The body goes through parse_note, and just these three members are carried over. Creating
    // routes pass true for title_required and updates pass false, so an update may leave the title
    // out.
    auto body = json::parse_object(ctx.request.body);
    json::Fields fields(body);
    auto note = parse_note(fields, title_required);
    return {note.title, note.description, note.custom_fields};
}

// Shared by both move routes. It parses the request body itself, so a handler using it needs no
// parsing of its own.
long long target_folder(const RouteContext& ctx) {
    auto body = json::parse_object(ctx.request.body);
    return json::Fields(body).required_int("folder_id");
}

// The lambda can hold view by reference because record runs it before returning. The status
// defaults to 200; creating routes pass 201.
http::Response file_answer(const services::FileView& view, int status = 200) {
    return record(status, "file", [&](json::Writer& w) { write_file(w, view); });
}

http::Response binder_answer(const services::BinderView& view, int status = 200) {
    return record(status, "binder", [&](json::Writer& w) { write_binder(w, view); });
}

}  // namespace

void register_document_routes(http::Router& router, Services& services) {
    auto& docs = services.documents;

    router.add("POST", "/api/folders/{folderId}/files", {Access::writer}, [&docs](RouteContext& ctx) {
        auto input = parse_document(ctx, true);
        // Input is parsed on the line before, so a malformed body is refused before the service is
        // called.
        return file_answer(docs.create_file(ctx.current_user(), ctx.id_param("folderId"), input), 201);
    });
    router.add("GET", "/api/files/{id}", {Access::signed_in}, [&docs](RouteContext& ctx) {
        auto file = docs.file(ctx.id_param());
        return written(200, [&](json::Writer& w) { write_file(w, file); });
    });
    router.add("PUT", "/api/files/{id}", {Access::writer}, [&docs](RouteContext& ctx) {
        auto input = parse_document(ctx, false);
        return file_answer(docs.update_file(ctx.id_param(), input));
    });
    // These options are positional: the two false values must stay in place for
    // k_upload_body_bytes to land in the body size slot.
    router.add("POST", "/api/files/{id}/upload", {Access::writer, false, false, k_upload_body_bytes}, [&docs](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto form = read_upload_form(ctx.request);
        // The file record already exists, so this answers 200, unlike the upload to a binder
        // further down.
        return file_answer(docs.upload_to_file(ctx.current_user(), id, form.file));
    });
    router.add("DELETE", "/api/files/{id}/clear", {Access::writer}, [&docs](RouteContext& ctx) {
        // Clearing answers with the file's record, whereas the DELETE route without /clear has no
        // record left to show.
        return file_answer(docs.clear_file(ctx.id_param()));
    });
    router.add("DELETE", "/api/files/{id}", {Access::writer}, [&docs](RouteContext& ctx) {
        docs.delete_file(ctx.id_param());
        return ok({{"success", true}});
    });
    router.add("POST", "/api/files/{id}/move", {Access::writer}, [&docs](RouteContext& ctx) {
        // Read into a local first because C++ doesn't fix the order in which call arguments are
        // evaluated; a bad id is thus reported before the body is looked at.
        auto id = ctx.id_param();
        return file_answer(docs.move_file(id, target_folder(ctx)));
    });
    router.add("GET", "/api/files/{id}/download", {Access::signed_in, false, true}, [&docs](RouteContext& ctx) {
        // The record is looked up first, as it supplies the content reference, the filename and
        // the MIME type for the response.
        auto view = docs.file(ctx.id_param());
        return document_response(docs.content(view.file), view.file.filename, view.file.mime_type,
                                 wants_preview(ctx.request));
    });

    router.add("POST", "/api/folders/{folderId}/binders", {Access::writer}, [&docs](RouteContext& ctx) {
        auto input = parse_document(ctx, true);
        return binder_answer(docs.create_binder(ctx.current_user(), ctx.id_param("folderId"), input), 201);
    });
    router.add("GET", "/api/binders/{id}", {Access::signed_in}, [&docs](RouteContext& ctx) {
        auto binder = docs.binder(ctx.id_param());
        return written(200, [&](json::Writer& w) { write_binder(w, binder); });
    });
    router.add("PUT", "/api/binders/{id}", {Access::writer}, [&docs](RouteContext& ctx) {
        auto input = parse_document(ctx, false);
        return binder_answer(docs.update_binder(ctx.id_param(), input));
    });
    router.add("DELETE", "/api/binders/{id}", {Access::writer}, [&docs](RouteContext& ctx) {
        docs.delete_binder(ctx.id_param());
        return ok({{"success", true}});
    });
    router.add("POST", "/api/binders/{binderId}/upload", {Access::writer, false, false, k_upload_body_bytes}, [&docs](RouteContext& ctx) {
        auto id = ctx.id_param("binderId");
        auto form = read_upload_form(ctx.request);
        // Answers with the file that the upload created, not with the binder, hence file_answer
        // and 201.
        return file_answer(docs.upload_to_binder(ctx.current_user(), id, form.file), 201);
    });
    router.add("POST", "/api/binders/{id}/move", {Access::writer}, [&docs](RouteContext& ctx) {
        auto id = ctx.id_param();
        // As with files, the id is read before target_folder parses the body.
        return binder_answer(docs.move_binder(id, target_folder(ctx)));
    });
}

}  // namespace tarnel::handlers
