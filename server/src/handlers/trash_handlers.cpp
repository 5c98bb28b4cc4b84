/*
 * Gives folders, notes, tasks and task lists the same three trash endpoints: list, restore one,
 * and empty. One loop registers them all, and each handler carries the kind it serves and passes
 * it to the trash service. After a restore the record is read again through its own service, so
 * the client gets it in its usual shape.
 */
#include "handlers/render.hpp"
#include "handlers/workspace_handlers.hpp"
#include "handlers/workspace_render.hpp"
#include "services/folder_service.hpp"
#include "services/note_service.hpp"
#include "services/task_service.hpp"
#include "services/trash_service.hpp"

namespace tarnel::handlers {

using http::Access;
using http::RouteContext;
using store::trash::Kind;

namespace {

// The restored record, answered as its own endpoints answer it.
http::Response restored_answer(Services& services, const CurrentUser& user, Kind kind, long long id) {
    // Each kind is read by its own service and written under its own key. It must already be
    // restored when this runs.
    switch (kind) {
        case Kind::folder: {
            auto folder = services.folders.get(user, id);
            return record(200, "folder", [&](json::Writer& w) { write_folder(w, folder); });
        }
        case Kind::task: {
            // The detail holds more than the answer needs; the task alone is copied out before the
            // temporary goes away.
            auto task = services.tasks.detail(id).task;
            return record(200, "task", [&](json::Writer& w) { write_task(w, task); });
        }
        case Kind::task_list: {
            auto list = services.tasks.list(id);
            return record(200, "task_list", [&](json::Writer& w) { write_task_list(w, list); });
        }
        case Kind::note: {
            auto note = services.notes.get(id);
            return record(200, "note", [&](json::Writer& w) { write_note(w, note); });
        }
    }
    // Reached only by a value outside the four kinds; it keeps the function from ending without a
    // response.
    return ok(boost::json::object{});
}

}  // namespace

void register_trash_routes(http::Router& router, Services& services) {
    struct Bin {
        const char* prefix;
        Kind kind;
    };
    for (auto bin : {Bin{"/api/folders", Kind::folder}, Bin{"/api/notes", Kind::note}, Bin{"/api/tasks", Kind::task},
                     Bin{"/api/task-lists", Kind::task_list}}) {
        // Copied out of the loop variable and captured by value, because the handlers are called
        // after the loop is over. The services are captured by reference and must outlive the
        // router.
        auto kind = bin.kind;
        std::string prefix = bin.prefix;
        router.add("GET", prefix + "/trash", {.listing = {.areas = http::workspace}}, [&services, kind](RouteContext&) {
            boost::json::array out;
            for (const auto& entry : services.trash.list(kind)) out.push_back(trash_entry_json(entry));
            return ok(out);
        });
        router.add("POST", prefix + "/trash/restore/{id}", {Access::writer}, [&services, kind](RouteContext& ctx) {
            auto id = ctx.id_param();
            // Must come before the answer is built, which reads the record as a live one.
            services.trash.restore(ctx.current_user(), kind, id);
            return restored_answer(services, ctx.current_user(), kind, id);
        });
        router.add("DELETE", prefix + "/trash/empty", {Access::writer}, [&services, kind](RouteContext&) {
            // Only the kind is passed, so this empties the bin for that kind and not just the
            // caller's entries. The result is reported as `purged`.
            auto purged = services.trash.empty(kind);
            return ok({{"success", true}, {"purged", purged}});
        });
    }
}

}  // namespace tarnel::handlers
