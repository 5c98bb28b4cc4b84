/*
 * Serves recipes, which group tasks under a title, and queues print jobs for them. The handlers
 * pass the current user to the recipe service in every call and render recipes through
 * write_recipe. Print routes don't wait for paper: they answer with the id of a queued job. Every
 * route asks just for a signed-in user, including those that change data.
 */
#include "handlers/recipe_handlers.hpp"

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "core/json_fields.hpp"
#include "handlers/render.hpp"
#include "handlers/workspace_parse.hpp"
#include "handlers/workspace_render.hpp"
#include "services/recipe_service.hpp"

namespace tarnel::handlers {

using http::Access;
using http::RouteContext;

namespace {

// The writer emits text as it is called, so the calls must follow the order of the output and each
// begin needs its matching end.
void write_recipe(json::Writer& w, const services::RecipeView& view) {
    w.begin_object().field("id", view.recipe.id).field("title", view.recipe.title).key("tasks").begin_array();
    for (const auto& t : view.tasks) {
        w.begin_object();
        // This writes only the members of a task, so the braces around them have to come from the
        // calls before and after it.
        write_placed_task_members(w, t.task, t.folder_item, t.task_list, t.task_list_folder_item);
        w.end_object();
    }
    w.end_array().field("created_at", stored_to_local_iso(view.recipe.created_at));
    // Both timestamps are converted to local ISO form here, not sent as stored.
    w.field("updated_at", stored_to_local_iso(view.recipe.updated_at)).end_object();
}

}  // namespace

void register_recipe_routes(http::Router& router, Services& services) {
    auto& recipes = services.recipes;

    router.add("GET", "/api/recipes", {Access::signed_in}, [&recipes](RouteContext& ctx) {
        auto all = recipes.list(ctx.current_user());
        return written(200, [&](json::Writer& w) {
            w.begin_array();
            for (const auto& r : all) write_recipe(w, r);
            w.end_array();
        });
    });
    router.add("POST", "/api/recipes", {Access::signed_in}, [&recipes](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        json::Fields fields(body);
        auto title = fields.required_text("title", 500);
        auto ids = parse_ids(fields, "task_ids");
        // Title and ids are both parsed before this call, so an invalid body creates no recipe.
        auto recipe = recipes.create(ctx.current_user(), title, ids);
        return record(201, "recipe", [&](json::Writer& w) { write_recipe(w, recipe); });
    });
    router.add("PUT", "/api/recipes/{id}", {Access::signed_in}, [&recipes](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        json::Fields fields(body);
        // Title and ids stay empty when their keys are absent, which lets the service tell "not
        // sent" from a new value. A title that is sent must pass the same check as on creation.
        std::optional<std::string> title;
        if (fields.has("title")) title = fields.required_text("title", 500);
        std::optional<std::vector<long long>> ids;
        if (fields.has("task_ids")) ids = parse_ids(fields, "task_ids");
        auto recipe = recipes.update(ctx.current_user(), id, title, ids);
        return record(200, "recipe", [&](json::Writer& w) { write_recipe(w, recipe); });
    });
    router.add("DELETE", "/api/recipes/{id}", {Access::signed_in}, [&recipes](RouteContext& ctx) {
        recipes.remove(ctx.current_user(), ctx.id_param());
        return ok({{"success", true}});
    });
    router.add("POST", "/api/recipes/{id}/print", {Access::signed_in}, [&recipes](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        // The URL is optional, and leaving it out passes an empty string to the print call.
        auto url = json::Fields(body).optional_string("recipe_url").value_or("");
        // Checked before printing, so a URL that is too long queues no job. A size of exactly 2000
        // still passes.
        if (url.size() > 2000) fail(ErrorKind::bad_request, "Field 'recipe_url' is longer than 2000 characters");
        return job_queued(recipes.print(ctx.current_user(), id, url));
    });
    router.add("POST", "/api/print/test", {Access::signed_in}, [&recipes](RouteContext& ctx) {
        // Takes no input beyond the current user, so any request body is ignored.
        return job_queued(recipes.print_test(ctx.current_user()));
    });
}

}  // namespace tarnel::handlers
