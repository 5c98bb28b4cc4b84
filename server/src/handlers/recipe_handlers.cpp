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
namespace bj = boost::json;

namespace {

bj::object recipe_json(const services::RecipeView& view) {
    bj::array tasks;
    for (const auto& t : view.tasks) {
        auto task = task_json(t.task);
        task["folder_item"] = placement_json(t.folder_item);
        if (t.task_list) {
            task["task_list"] = bj::object{{"id", t.task_list->id},
                                           {"title", t.task_list->title},
                                           {"folder_item", placement_json(t.task_list_folder_item)}};
        } else {
            task["task_list"] = nullptr;
        }
        tasks.push_back(std::move(task));
    }
    return {{"id", view.recipe.id},
            {"title", view.recipe.title},
            {"tasks", std::move(tasks)},
            {"created_at", stored_to_local_iso(view.recipe.created_at)},
            {"updated_at", stored_to_local_iso(view.recipe.updated_at)}};
}

}  // namespace

void register_recipe_routes(http::Router& router, Services& services) {
    auto& recipes = services.recipes;

    router.add("GET", "/api/recipes", {Access::signed_in}, [&recipes](RouteContext& ctx) {
        bj::array out;
        for (const auto& r : recipes.list(ctx.current_user())) out.push_back(recipe_json(r));
        return ok(out);
    });
    router.add("POST", "/api/recipes", {Access::signed_in}, [&recipes](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        json::Fields fields(body);
        auto title = fields.required_text("title", 500);
        auto ids = parse_ids(fields, "task_ids");
        return created({{"recipe", recipe_json(recipes.create(ctx.current_user(), title, ids))}});
    });
    router.add("PUT", "/api/recipes/{id}", {Access::signed_in}, [&recipes](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        json::Fields fields(body);
        std::optional<std::string> title;
        if (fields.has("title")) title = fields.required_text("title", 500);
        std::optional<std::vector<long long>> ids;
        if (fields.has("task_ids")) ids = parse_ids(fields, "task_ids");
        return ok({{"recipe", recipe_json(recipes.update(ctx.current_user(), id, title, ids))}});
    });
    router.add("DELETE", "/api/recipes/{id}", {Access::signed_in}, [&recipes](RouteContext& ctx) {
        recipes.remove(ctx.current_user(), ctx.id_param());
        return ok({{"success", true}});
    });
    router.add("POST", "/api/recipes/{id}/print", {Access::signed_in}, [&recipes](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        auto url = json::Fields(body).optional_string("recipe_url").value_or("");
        if (url.size() > 2000) fail(ErrorKind::bad_request, "Field 'recipe_url' is longer than 2000 characters");
        return job_queued(recipes.print(ctx.current_user(), id, url));
    });
    router.add("POST", "/api/print/test", {Access::signed_in}, [&recipes](RouteContext& ctx) {
        return job_queued(recipes.print_test(ctx.current_user()));
    });
}

}  // namespace tarnel::handlers
