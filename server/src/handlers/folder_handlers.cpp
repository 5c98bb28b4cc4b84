/*
 * Exposes folders over HTTP: listing, creating, reading, updating, trashing, choosing the default
 * and handling the items inside. Handlers take ids from the path and fields from the JSON body,
 * call the folder service and render through write_folder. Reads return bare JSON, while create,
 * update and make-default wrap the folder under "folder".
 */
#include "core/json_fields.hpp"
#include "handlers/render.hpp"
#include "handlers/workspace_handlers.hpp"
#include "handlers/workspace_parse.hpp"
#include "handlers/workspace_render.hpp"
#include "services/folder_service.hpp"

namespace tarnel::handlers {

using http::Access;
using http::RouteContext;

void register_folder_routes(http::Router& router, Services& services) {
    auto& folders = services.folders;

    // per_user is set because the list is built for the current user. The items route below looks
    // up by folder id alone and doesn't set it.
    router.add("GET", "/api/folders", {.listing = {.areas = http::workspace, .per_user = true}}, [&folders](RouteContext& ctx) {
        auto all = folders.all(ctx.current_user());
        return written(200, [&](json::Writer& w) {
            // The array is opened and closed outside the loop, so a user without folders gets []
            // rather than an empty body.
            w.begin_array();
            for (const auto& f : all) write_folder(w, f);
            w.end_array();
        });
    });

    router.add("POST", "/api/folders", {Access::writer}, [&folders](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        auto folder = folders.create(ctx.current_user(), parse_folder(json::Fields(body), true));
        return record(201, "folder", [&](json::Writer& w) { write_folder(w, folder); });
    });

    router.add("GET", "/api/folders/{id}", {Access::signed_in}, [&folders](RouteContext& ctx) {
        auto folder = folders.get(ctx.current_user(), ctx.id_param());
        return written(200, [&](json::Writer& w) { write_folder(w, folder); });
    });

    router.add("PUT", "/api/folders/{id}", {Access::writer}, [&folders](RouteContext& ctx) {
        // The path id is read before the body is parsed, so a bad id is reported first.
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        auto folder = folders.update(ctx.current_user(), id, parse_folder(json::Fields(body), false));
        return record(200, "folder", [&](json::Writer& w) { write_folder(w, folder); });
    });

    router.add("DELETE", "/api/folders/{id}", {Access::writer}, [&folders](RouteContext& ctx) {
        // The service gets just the id here, not the current user, and the reply carries no folder
        // record.
        folders.trash(ctx.id_param());
        return ok({{"success", true}});
    });

    router.add("POST", "/api/folders/{id}/default", {Access::writer}, [&folders](RouteContext& ctx) {
        auto folder = folders.make_default(ctx.current_user(), ctx.id_param());
        return record(200, "folder", [&](json::Writer& w) { write_folder(w, folder); });
    });

    router.add("GET", "/api/folders/{id}/items", {.access = Access::signed_in, .listing = {.areas = http::workspace, .kept = true}},
               [&folders](RouteContext& ctx) {
                   // folder_items_text already yields the complete JSON text, so it goes out as it
                   // is, without a json::Writer.
                   return http::Response::json(200, folder_items_text(folders.items(ctx.id_param())));
               });

    router.add("POST", "/api/folders/{id}/items/reorder", {Access::writer}, [&folders](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        // The body carries the ids under "items", and they are handed to the service together with
        // the folder they belong to. The reply doesn't repeat the new order.
        folders.reorder_items(id, parse_ids(json::Fields(body), "items"));
        return ok({{"success", true}});
    });
}

}  // namespace tarnel::handlers
