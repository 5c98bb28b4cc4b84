#include "handlers/workspace_render.hpp"

#include "core/clock.hpp"
#include "handlers/render.hpp"

namespace tarnel::handlers {
namespace bj = boost::json;
namespace {

// A JSON column as stored; unreadable text (never written by this server) answers null.
bj::value stored_json(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    boost::system::error_code ec;
    auto value = bj::parse(*text, ec);
    if (ec) return nullptr;
    return value;
}

bj::value local_time(const std::optional<std::string>& stored) {
    if (!stored) return nullptr;
    return bj::value(stored_to_local_iso(*stored));
}

}  // namespace

bj::object folder_json(const store::FolderRow& f) {
    return {{"id", f.id},
            {"title", f.title},
            {"parent_id", nullable(f.parent_id)},
            {"description", nullable(f.description)},
            {"is_default", f.is_default},
            {"custom_fields", stored_json(f.custom_fields)},
            {"created_at", stored_to_local_iso(f.created_at)},
            {"updated_at", stored_to_local_iso(f.updated_at)}};
}

bj::object task_json(const store::TaskRow& t) {
    bj::value assignee = nullptr;
    if (t.assigned_to && t.assignee_email) {
        assignee = bj::object{{"id", *t.assigned_to}, {"name", nullable(t.assignee_name)}, {"email", *t.assignee_email}};
    }
    auto tags = stored_json(t.tags);
    return {{"id", t.id},
            {"title", t.title},
            {"description", nullable(t.description)},
            {"completed", t.completed},
            {"completed_at", local_time(t.completed_at)},
            {"planned_date", nullable(t.planned_date)},
            {"due_date", nullable(t.due_date)},
            {"estimated_minutes", t.estimated_minutes},
            {"assigned_to", nullable(t.assigned_to)},
            {"assignee", std::move(assignee)},
            {"priority_id", nullable(t.priority_id)},
            {"tags", tags.is_array() ? std::move(tags) : bj::value(bj::array())},
            {"custom_fields", stored_json(t.custom_fields)},
            {"task_list_id", nullable(t.task_list_id)},
            {"total_seconds_tracked", t.total_seconds_tracked},
            {"created_at", stored_to_local_iso(t.created_at)},
            {"updated_at", stored_to_local_iso(t.updated_at)}};
}

bj::object task_list_json(const store::TaskListRow& list, const std::vector<store::TaskRow>& tasks) {
    bj::array items;
    items.reserve(tasks.size());
    for (const auto& t : tasks) items.push_back(task_json(t));
    return {{"id", list.id},
            {"title", list.title},
            {"description", nullable(list.description)},
            {"tasks", std::move(items)},
            {"created_at", stored_to_local_iso(list.created_at)},
            {"updated_at", stored_to_local_iso(list.updated_at)}};
}

bj::object task_list_json(const services::TaskListWithTasks& list) { return task_list_json(list.list, list.tasks); }

bj::value placement_json(const std::optional<store::Placement>& p) {
    if (!p) return nullptr;
    return bj::object{{"folder_id", p->folder_id}, {"folder", {{"id", p->folder_id}, {"title", p->folder_title}}}};
}

bj::object note_json(const services::NoteWithPlace& n) {
    return {{"id", n.note.id},
            {"title", n.note.title},
            {"content", nullable(n.note.content)},
            {"description", nullable(n.note.description)},
            {"custom_fields", stored_json(n.note.custom_fields)},
            {"folder_item", placement_json(n.folder_item)},
            {"created_at", stored_to_local_iso(n.note.created_at)},
            {"updated_at", stored_to_local_iso(n.note.updated_at)}};
}

bj::object file_json(const store::FileRow& f) {
    return {{"id", f.id},
            {"binder_id", nullable(f.binder_id)},
            {"title", f.title},
            {"description", nullable(f.description)},
            {"custom_fields", stored_json(f.custom_fields)},
            {"file_path", nullable(f.file_path)},
            {"filename", nullable(f.filename)},
            {"file_size", f.file_size},
            {"mime_type", nullable(f.mime_type)},
            {"uploaded_by", nullable(f.uploaded_by)},
            {"uploaded_at", local_time(f.uploaded_at)},
            {"created_at", stored_to_local_iso(f.created_at)},
            {"updated_at", stored_to_local_iso(f.updated_at)}};
}

bj::object binder_json(const store::BinderRow& b, const std::vector<store::FileRow>& files) {
    bj::array docs;
    for (const auto& f : files) docs.push_back(file_json(f));
    return {{"id", b.id},
            {"title", b.title},
            {"description", nullable(b.description)},
            {"custom_fields", stored_json(b.custom_fields)},
            {"files", std::move(docs)},
            {"created_at", stored_to_local_iso(b.created_at)},
            {"updated_at", stored_to_local_iso(b.updated_at)}};
}

std::string folder_items_text(const services::FolderListing& l) {
    static const std::vector<store::TaskRow> no_tasks;
    static const std::vector<store::FileRow> no_files;
    std::string out = "[";
    for (const auto& e : l.entries) {
        bj::object record;
        if (e.item_type == "task") {
            auto it = l.tasks.find(e.item_id);
            if (it == l.tasks.end()) continue;
            record = task_json(it->second);
        } else if (e.item_type == "task_list") {
            auto it = l.task_lists.find(e.item_id);
            if (it == l.task_lists.end()) continue;
            auto tasks = l.list_tasks.find(e.item_id);
            record = task_list_json(it->second, tasks == l.list_tasks.end() ? no_tasks : tasks->second);
        } else if (e.item_type == "note") {
            auto it = l.notes.find(e.item_id);
            if (it == l.notes.end()) continue;
            record = note_json({it->second, std::nullopt});
            record.erase("folder_item");
        } else if (e.item_type == "file") {
            auto it = l.files.find(e.item_id);
            if (it == l.files.end()) continue;
            record = file_json(it->second);
        } else if (e.item_type == "binder") {
            auto it = l.binders.find(e.item_id);
            if (it == l.binders.end()) continue;
            auto files = l.binder_files.find(e.item_id);
            record = binder_json(it->second, files == l.binder_files.end() ? no_files : files->second);
        } else {
            continue;
        }
        bj::object entry{{"id", e.id},
                         {"item_type", e.item_type},
                         {"item_id", e.item_id},
                         {"folder_id", e.folder_id},
                         {"position", e.position}};
        // The record is serialized once and written under both names.
        auto head = bj::serialize(entry);
        auto text = bj::serialize(record);
        if (out.size() > 1) out += ',';
        out.append(head, 0, head.size() - 1);
        out += ",\"details\":";
        out += text;
        out += ",\"item\":";
        out += text;
        out += '}';
    }
    out += ']';
    return out;
}

bj::object task_detail_json(const services::TaskDetail& d) {
    auto out = task_json(d.task);
    out["folder_item"] = placement_json(d.folder_item);
    if (d.task_list) {
        out["task_list"] = bj::object{{"id", d.task_list->id},
                                      {"title", d.task_list->title},
                                      {"folder_item", placement_json(d.task_list_folder_item)}};
    } else {
        out["task_list"] = nullptr;
    }
    bj::array entries;
    for (const auto& e : d.time_entries) {
        entries.push_back({{"id", e.id},
                           {"description", nullable(e.description)},
                           {"start_time", stored_to_local_iso(e.start_time)},
                           {"end_time", stored_to_local_iso(e.end_time)},
                           {"duration", e.duration},
                           {"trackable_type", "task"},
                           {"trackable_id", d.task.id},
                           {"title", d.task.title},
                           {"user_id", nullable(e.user_id)},
                           {"user_name", e.user_name}});
    }
    out["time_entries"] = std::move(entries);
    return out;
}

bj::object task_in_all_tasks_json(const store::TaskWithPlace& t) {
    auto out = task_json(t.task);
    if (t.folder_id && t.folder_title) {
        out["folder"] = bj::object{{"id", *t.folder_id}, {"title", *t.folder_title}};
    } else {
        out["folder"] = nullptr;
    }
    out["task_list_title"] = nullable(t.task_list_title);
    return out;
}

bj::object trash_entry_json(const store::trash::TrashEntryRow& e) {
    return {{"id", e.id}, {"title", e.title}, {"deleted_at", stored_to_local_iso(e.deleted_at)}};
}

}  // namespace tarnel::handlers
