/*
 * Maps the task and task list endpoints onto the task service. A typical handler reads the path
 * id, parses the body into an input struct, calls the service once and writes the returned record
 * with a JSON writer. Parsing is finished before the service call, so a malformed body changes
 * nothing. Creating and updating share their parsers and differ in a flag; two endpoints also
 * choose between a single task and several by the keys present in the body.
 */
#include "core/app_error.hpp"
#include "core/json_fields.hpp"
#include "handlers/render.hpp"
#include "handlers/workspace_handlers.hpp"
#include "handlers/workspace_parse.hpp"
#include "handlers/workspace_render.hpp"
#include "services/task_service.hpp"

namespace tarnel::handlers {

using http::Access;
using http::RouteContext;

namespace {

// The wizard's rows: objects with a title and a few task fields; rows with a blank title are dropped.
std::vector<services::TaskInput> parse_wizard_rows(const json::Fields& fields) {
    // One entry that is not an object fails the whole request, whereas a row without a usable
    // title is just skipped. Titles "A", "  " and "B" give two inputs, in that order.
    std::vector<services::TaskInput> rows;
    for (const auto& value : fields.required_array("tasks")) {
        if (!value.is_object()) fail(ErrorKind::bad_request, "Field 'tasks' must hold objects");
        json::Fields row(value.as_object());
        // A missing title counts as blank. The test comes before `parse_task`, so the other fields
        // of a skipped row are not parsed and cannot fail the request.
        if (json::trim(row.optional_string("title").value_or("")).empty()) continue;
        rows.push_back(parse_task(row, true));
    }
    return rows;
}

}  // namespace

void register_task_routes(http::Router& router, Services& services) {
    auto& tasks = services.tasks;

    router.add("GET", "/api/tasks", {.access = Access::signed_in, .listing = {.areas = http::workspace, .kept = true}}, [&tasks](RouteContext&) {
        // Written task by task: a workspace of many thousand tasks is never built as one tree.
        static json::SizeHint size;
        // The size hint is static, so what one request learns about the length of the listing
        // helps the next one reserve its buffer. The writer appends straight to this string.
        std::string body;
        size.reserve(body, 1);  // the whole listing as one
        json::Writer writer(body);
        writer.begin_array();
        // The service hands over one task at a time and the callback writes it at once, so only
        // the text grows with the number of tasks. The array has to be opened before and closed
        // after this call.
        tasks.each([&writer](const store::TaskWithPlace& t) { write_task_in_all_tasks(writer, t); });
        writer.end_array();
        // Must run before the body is moved into the response, while the string still has its full
        // length.
        size.learn(body, 1);
        return http::Response::json(200, std::move(body));
    });

    // Takes three body forms: a single task's own fields, `tasks` with objects, or `titles` with
    // plain strings. The first answers with one task, the other two with a batch.
    router.add("POST", "/api/folders/{id}/tasks", {Access::writer}, [&tasks](RouteContext& ctx) {
        auto folder_id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        json::Fields fields(body);
        // Testing for the keys, not their content, picks the form: an empty `titles` array still
        // goes the batch way and gets the batch answer.
        if (!fields.has("tasks") && !fields.has("titles")) {
            auto task = tasks.create_in_folder(ctx.current_user(), folder_id, parse_task(fields, true));
            return record(201, "task", [&](json::Writer& w) { write_task(w, task); });
        }
        services::TaskBatch batch;
        batch.task_list_title = fields.optional_string("task_list_title");
        // `tasks` wins when both keys are sent; `titles` is then ignored.
        if (fields.has("tasks")) {
            batch.tasks = parse_wizard_rows(fields);
        } else {
            // Each title becomes an input with nothing else set, so both batch forms reach the
            // service as the same type.
            for (auto& title : parse_titles(fields, "titles")) {
                services::TaskInput input;
                input.title = std::move(title);
                batch.tasks.push_back(std::move(input));
            }
        }
        // The batch goes over in one call with its optional list title. Rows that were all blank
        // leave an empty batch, which is still passed on.
        auto result = tasks.create_batch_in_folder(ctx.current_user(), folder_id, batch);
        return written(201, [&](json::Writer& w) {
            w.begin_object().key("tasks");
            write_tasks(w, result.tasks);
            // The key is always written, with null when the batch made no list, so clients can
            // read it without testing for it.
            w.key("task_list");
            if (result.task_list) {
                write_task_list(w, *result.task_list);
            } else {
                w.null();
            }
            w.end_object();
        });
    });

    router.add("GET", "/api/tasks/{id}", {Access::signed_in},
               [&tasks](RouteContext& ctx) {
                   auto detail = tasks.detail(ctx.id_param());
                   return written(200, [&](json::Writer& w) { write_task_detail(w, detail); });
               });

    router.add("PUT", "/api/tasks/{id}", {Access::writer}, [&tasks](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        // False marks an update; the create endpoint passes true to the same parser.
        auto task = tasks.update(id, parse_task(json::Fields(body), false));
        return record(200, "task", [&](json::Writer& w) { write_task(w, task); });
    });

    router.add("DELETE", "/api/tasks/{id}", {Access::writer}, [&tasks](RouteContext& ctx) {
        // Deletion goes through the trash: the restore endpoint for tasks in the trash handlers is
        // the way back.
        tasks.trash(ctx.id_param());
        return ok({{"success", true}});
    });

    // The answer is the new list, not the task, so the client gets the id to go on with.
    router.add("POST", "/api/tasks/{id}/convert-to-list", {Access::writer}, [&tasks](RouteContext& ctx) {
        auto list = tasks.convert_to_list(ctx.current_user(), ctx.id_param());
        return record(200, "task_list", [&](json::Writer& w) { write_task_list(w, list); });
    });

    router.add("POST", "/api/tasks/{id}/move", {Access::writer}, [&tasks](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        // Unlike a list, which needs just a folder id to move, a task has its target read by
        // `parse_move`.
        auto task = tasks.move(id, parse_move(json::Fields(body)));
        return record(200, "task", [&](json::Writer& w) { write_task(w, task); });
    });

    router.add("POST", "/api/folders/{id}/task-lists", {Access::writer}, [&tasks](RouteContext& ctx) {
        auto folder_id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        auto list = tasks.create_list(ctx.current_user(), folder_id, parse_task_list(json::Fields(body), true));
        return record(201, "task_list", [&](json::Writer& w) { write_task_list(w, list); });
    });

    router.add("PUT", "/api/task-lists/{id}", {Access::writer}, [&tasks](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        auto list = tasks.update_list(id, parse_task_list(json::Fields(body), false));
        return record(200, "task_list", [&](json::Writer& w) { write_task_list(w, list); });
    });

    router.add("DELETE", "/api/task-lists/{id}", {Access::writer}, [&tasks](RouteContext& ctx) {
        tasks.trash_list(ctx.id_param());
        return ok({{"success", true}});
    });

    router.add("POST", "/api/task-lists/{id}/tasks", {Access::writer}, [&tasks](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        json::Fields fields(body);
        // The answer's shape follows the request's: `titles` gives an array under `tasks`, a
        // single `title` gives one object under `task`.
        if (fields.has("titles")) {
            auto added = tasks.add_to_list(ctx.current_user(), id, parse_titles(fields, "titles"));
            return record(201, "tasks", [&](json::Writer& w) { write_tasks(w, added); });
        }
        // The braces make a list of one title, limited to 500, so both forms use the same service
        // call.
        auto added = tasks.add_to_list(ctx.current_user(), id, {fields.required_text("title", 500)});
        // `front` relies on the service returning one task for the one title given.
        return record(201, "task", [&](json::Writer& w) { write_task(w, added.front()); });
    });

    router.add("POST", "/api/task-lists/{id}/tasks/reorder", {Access::writer}, [&tasks](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        // The ids are sent under `tasks`. Their order in the array is what carries the request, so
        // it must be kept while parsing.
        tasks.reorder_list(id, parse_ids(json::Fields(body), "tasks"));
        return ok({{"success", true}});
    });

    router.add("POST", "/api/task-lists/{id}/move", {Access::writer}, [&tasks](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        // The target folder is required, and a body without it fails before the list is touched.
        auto folder_id = json::Fields(body).required_int("folder_id");
        auto list = tasks.move_list(id, folder_id);
        return record(200, "task_list", [&](json::Writer& w) { write_task_list(w, list); });
    });
}

}  // namespace tarnel::handlers
