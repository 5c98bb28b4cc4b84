/*
 * Serves notes over HTTP: creating one in a folder, then reading, updating, trashing and moving it
 * by its own id. Bodies are parsed by parse_note, except for a move, which needs just folder_id.
 * Changed notes come back wrapped under "note", while a GET returns the bare object.
 */
#include "core/json_fields.hpp"
#include "handlers/render.hpp"
#include "handlers/workspace_handlers.hpp"
#include "handlers/workspace_parse.hpp"
#include "handlers/workspace_render.hpp"
#include "services/note_service.hpp"

namespace tarnel::handlers {

using http::Access;
using http::RouteContext;

void register_note_routes(http::Router& router, Services& services) {
    auto& notes = services.notes;

    router.add("POST", "/api/folders/{folderId}/notes", {Access::writer}, [&notes](RouteContext& ctx) {
        auto folder_id = ctx.id_param("folderId");
        auto body = json::parse_object(ctx.request.body);
        // Passing true makes the title mandatory for a new note; the update route passes false so
        // that a partial body is accepted.
        auto note = notes.create(ctx.current_user(), folder_id, parse_note(json::Fields(body), true));
        return record(201, "note", [&](json::Writer& w) { write_note(w, note); });
    });

    router.add("GET", "/api/notes/{id}", {Access::signed_in},
               [&notes](RouteContext& ctx) {
                   auto note = notes.get(ctx.id_param());
                   // Uses written and not record, so the note's members sit at the top level of
                   // the reply.
                   return written(200, [&](json::Writer& w) { write_note(w, note); });
               });

    router.add("PUT", "/api/notes/{id}", {Access::writer}, [&notes](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        auto note = notes.update(id, parse_note(json::Fields(body), false));
        return record(200, "note", [&](json::Writer& w) { write_note(w, note); });
    });

    router.add("DELETE", "/api/notes/{id}", {Access::writer}, [&notes](RouteContext& ctx) {
        notes.trash(ctx.id_param());
        return ok({{"success", true}});
    });

    router.add("POST", "/api/notes/{id}/move", {Access::writer}, [&notes](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        // The target folder is required and is read before the service is called, so a body
        // without it moves nothing.
        auto folder_id = json::Fields(body).required_int("folder_id");
        auto note = notes.move(id, folder_id);
        return record(200, "note", [&](json::Writer& w) { write_note(w, note); });
    });
}

}  // namespace tarnel::handlers
