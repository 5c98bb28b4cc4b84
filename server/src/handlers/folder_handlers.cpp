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

    router.add("GET", "/api/folders", {.listing = {.areas = http::workspace, .per_user = true}}, [&folders](RouteContext& ctx) {
        boost::json::array out;
        for (const auto& f : folders.all(ctx.current_user())) out.push_back(folder_json(f));
        return ok(out);
    });

    router.add("POST", "/api/folders", {Access::writer}, [&folders](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        auto folder = folders.create(ctx.current_user(), parse_folder(json::Fields(body), true));
        return created({{"folder", folder_json(folder)}});
    });

    router.add("GET", "/api/folders/{id}", {Access::signed_in}, [&folders](RouteContext& ctx) {
        return ok(folder_json(folders.get(ctx.current_user(), ctx.id_param())));
    });

    router.add("PUT", "/api/folders/{id}", {Access::writer}, [&folders](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        auto folder = folders.update(ctx.current_user(), id, parse_folder(json::Fields(body), false));
        return ok({{"folder", folder_json(folder)}});
    });

    router.add("DELETE", "/api/folders/{id}", {Access::writer}, [&folders](RouteContext& ctx) {
        folders.trash(ctx.id_param());
        return ok({{"success", true}});
    });

    router.add("POST", "/api/folders/{id}/default", {Access::writer}, [&folders](RouteContext& ctx) {
        return ok({{"folder", folder_json(folders.make_default(ctx.current_user(), ctx.id_param()))}});
    });

    router.add("GET", "/api/folders/{id}/items", {.access = Access::signed_in, .listing = {.areas = http::workspace, .kept = true}},
               [&folders](RouteContext& ctx) {
                   return http::Response::json(200, folder_items_text(folders.items(ctx.id_param())));
               });

    router.add("POST", "/api/folders/{id}/items/reorder", {Access::writer}, [&folders](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        folders.reorder_items(id, parse_ids(json::Fields(body), "items"));
        return ok({{"success", true}});
    });
}

}  // namespace tarnel::handlers
