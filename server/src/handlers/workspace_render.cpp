/*
 * Writes workspace rows as JSON straight into a text buffer. The functions ending in `_members`
 * write fields into an object their caller has opened, so the same fields serve a bare record, a
 * record inside a listing and a record followed by its placement. The writers around them add the
 * braces and extra members. A key call must be followed by exactly one value, which is why the
 * helpers for optional data write a null or an empty array where there is nothing to show. Times
 * written through local_time_text share one buffer per thread.
 */
#include "handlers/workspace_render.hpp"

#include "core/clock.hpp"
#include "core/json_writer.hpp"
#include "handlers/render.hpp"

namespace tarnel::handlers {
namespace bj = boost::json;
namespace {

// A JSON column as stored; unreadable text (never written by this server) answers null.
void write_stored_json(json::Writer& w, const std::optional<std::string>& text) {
    // The text goes into the answer unescaped and unparsed, so this check is what keeps one bad
    // column from breaking the JSON of the whole answer.
    if (text && json::is_valid(*text)) {
        w.raw(*text);
    } else {
        w.null();
    }
}

// Tags are an array; anything else stored there answers an empty one.
void write_stored_array(json::Writer& w, const std::optional<std::string>& text) {
    // A missing or blank text gives npos, which also keeps the next line from reading an empty
    // optional. ` ["a"]` is copied as it stands, while `{"a": 1}` is valid JSON but does not start
    // with a bracket and gives [].
    auto first = text ? text->find_first_not_of(" \t\r\n") : std::string::npos;
    if (first != std::string::npos && (*text)[first] == '[' && json::is_valid(*text)) {
        w.raw(*text);
    } else {
        w.begin_array().end_array();
    }
}

// A stored time as the configured zone shows it. Listings write tens of thousands: the text is
// built in one buffer per thread instead of a string each.
const std::string& local_time_text(const std::string& stored) {
    // The returned reference points into this buffer and holds its text until the next call on the
    // same thread, so a caller must write it out before asking for another time.
    thread_local std::string text;
    text.clear();
    append_stored_as_local_iso(text, stored);
    return text;
}

void write_local_time(json::Writer& w, const std::optional<std::string>& stored) {
    if (stored) {
        w.string(local_time_text(*stored));
    } else {
        w.null();
    }
}

// Every record ends with when it was created and last changed (often the same second).
template <typename Row>
void write_stamps(json::Writer& w, const Row& row) {
    // `created` refers to the shared buffer, so it is written out before the second time is
    // formatted over it.
    const auto& created = local_time_text(row.created_at);
    w.field("created_at", created).key("updated_at");
    // With equal stamps the buffer still holds the right text and the conversion is saved.
    // Otherwise the call overwrites it, which is harmless now that created_at is in the output.
    w.string(row.updated_at == row.created_at ? created : local_time_text(row.updated_at));
}

// Needs an open object and leaves it open, so that callers can add where the task lies or its time
// entries before closing it.
void write_task_members(json::Writer& w, const store::TaskRow& t) {
    w.field("id", t.id).field("title", t.title).field("description", t.description);
    w.field("completed", t.completed).key("completed_at");
    write_local_time(w, t.completed_at);
    w.field("planned_date", t.planned_date).field("due_date", t.due_date);
    w.field("estimated_minutes", t.estimated_minutes).field("assigned_to", t.assigned_to).key("assignee");
    // The assignee object needs both the id and the email. When the email is missing,
    // `assigned_to` still shows the id beside a null assignee.
    if (t.assigned_to && t.assignee_email) {
        w.begin_object().field("id", *t.assigned_to).field("name", t.assignee_name);
        w.field("email", *t.assignee_email).end_object();
    } else {
        w.null();
    }
    w.field("priority_id", t.priority_id).key("tags");
    write_stored_array(w, t.tags);
    w.key("custom_fields");
    write_stored_json(w, t.custom_fields);
    w.field("task_list_id", t.task_list_id).field("total_seconds_tracked", t.total_seconds_tracked);
    write_stamps(w, t);
}

void write_folder_members(json::Writer& w, const store::FolderRow& f) {
    w.field("id", f.id).field("title", f.title).field("parent_id", f.parent_id);
    w.field("description", f.description).field("is_default", f.is_default).key("custom_fields");
    write_stored_json(w, f.custom_fields);
    write_stamps(w, f);
}

// Takes the list and its tasks apart, because a folder listing holds them in separate maps while
// write_task_list has them in one struct.
void write_task_list_record(json::Writer& w, const store::TaskListRow& list, const std::vector<store::TaskRow>& tasks) {
    w.begin_object().field("id", list.id).field("title", list.title).field("description", list.description);
    w.key("tasks");
    write_tasks(w, tasks);
    write_stamps(w, list);
    w.end_object();
}

// With `place` false the note is written as a folder's entry shows it, without its placement.
void write_note_record(json::Writer& w, const services::NoteWithPlace& n, bool place) {
    w.begin_object().field("id", n.note.id).field("title", n.note.title).field("content", n.note.content);
    w.field("description", n.note.description).key("custom_fields");
    write_stored_json(w, n.note.custom_fields);
    // When `place` is false the key is left out altogether, which differs from a note without a
    // folder, whose `folder_item` is null.
    if (place) {
        w.key("folder_item");
        write_placement(w, n.folder_item);
    }
    write_stamps(w, n.note);
    w.end_object();
}

// Shared by a document's own answer, a folder's entry and the files of a binder; only the first
// adds a `folder_item`, in write_file.
void write_file_members(json::Writer& w, const store::FileRow& f) {
    w.field("id", f.id).field("binder_id", f.binder_id).field("title", f.title);
    w.field("description", f.description).key("custom_fields");
    write_stored_json(w, f.custom_fields);
    w.field("file_path", f.file_path).field("filename", f.filename).field("file_size", f.file_size);
    w.field("mime_type", f.mime_type).field("uploaded_by", f.uploaded_by).key("uploaded_at");
    write_local_time(w, f.uploaded_at);
    write_stamps(w, f);
}

void write_file_record(json::Writer& w, const store::FileRow& f) {
    w.begin_object();
    write_file_members(w, f);
    w.end_object();
}

// The files are nested as full records, and an empty `files` gives an empty array rather than a
// null.
void write_binder_members(json::Writer& w, const store::BinderRow& b, const std::vector<store::FileRow>& files) {
    w.field("id", b.id).field("title", b.title).field("description", b.description);
    w.key("custom_fields");
    write_stored_json(w, b.custom_fields);
    w.key("files").begin_array();
    for (const auto& f : files) write_file_record(w, f);
    w.end_array();
    write_stamps(w, b);
}

}  // namespace

void write_folder(json::Writer& w, const store::FolderRow& f) {
    w.begin_object();
    write_folder_members(w, f);
    w.end_object();
}

void write_task(json::Writer& w, const store::TaskRow& t) {
    w.begin_object();
    write_task_members(w, t);
    w.end_object();
}

void write_tasks(json::Writer& w, const std::vector<store::TaskRow>& tasks) {
    w.begin_array();
    for (const auto& t : tasks) write_task(w, t);
    w.end_array();
}

void write_task_list(json::Writer& w, const services::TaskListWithTasks& list) {
    write_task_list_record(w, list.list, list.tasks);
}

void write_placement(json::Writer& w, const std::optional<store::Placement>& p) {
    if (!p) {
        w.null();
        return;
    }
    // The folder's id appears twice, as `folder_id` and as the nested `id`. A placement in folder
    // 7 titled Plans gives {"folder_id":7,"folder":{"id":7,"title":"Plans"}}.
    w.begin_object().field("folder_id", p->folder_id).key("folder").begin_object();
    w.field("id", p->folder_id).field("title", p->folder_title).end_object().end_object();
}

void write_note(json::Writer& w, const services::NoteWithPlace& n) { write_note_record(w, n, true); }

void write_file(json::Writer& w, const services::FileView& view) {
    w.begin_object();
    write_file_members(w, view.file);
    w.key("folder_item");
    write_placement(w, view.placement);
    w.end_object();
}

void write_binder(json::Writer& w, const services::BinderView& view) {
    w.begin_object();
    write_binder_members(w, view.binder, view.files);
    w.key("folder_item");
    write_placement(w, view.placement);
    w.end_object();
}

void write_placed_task_members(json::Writer& w, const store::TaskRow& task,
                               const std::optional<store::Placement>& folder_item,
                               const std::optional<store::TaskListRow>& task_list,
                               const std::optional<store::Placement>& task_list_folder_item) {
    // Two placements are in play: `folder_item` is the task's own, and `task_list_folder_item` is
    // that of the list holding it, read only when there is a list.
    write_task_members(w, task);
    w.key("folder_item");
    write_placement(w, folder_item);
    w.key("task_list");
    if (task_list) {
        w.begin_object().field("id", task_list->id).field("title", task_list->title).key("folder_item");
        write_placement(w, task_list_folder_item);
        w.end_object();
    } else {
        w.null();
    }
}

void write_task_in_all_tasks(json::Writer& w, const store::TaskWithPlace& t) {
    w.begin_object();
    write_task_members(w, t.task);
    w.key("folder");
    // A folder is shown only with both its id and its title; otherwise the key stays with a null,
    // so the shape is the same for each task.
    if (t.folder_id && t.folder_title) {
        w.begin_object().field("id", *t.folder_id).field("title", *t.folder_title).end_object();
    } else {
        w.null();
    }
    w.field("task_list_title", t.task_list_title).end_object();
}

std::string folder_items_text(const services::FolderListing& l) {
    // Named empty vectors let the conditionals below yield a reference. A temporary in their place
    // would make them copy the whole list of tasks or files.
    static const std::vector<store::TaskRow> no_tasks;
    static const std::vector<store::FileRow> no_files;
    // Carried over between calls: reserve sizes the buffer by the number of entries, and learn is
    // given the finished text with that same number for later calls.
    static json::SizeHint size;
    std::string out;
    size.reserve(out, l.entries.size());
    std::string record;  // each record is written once and copied under both names
    json::Writer list(out);
    list.begin_array();
    for (const auto& e : l.entries) {
        // Clearing lets the string be reused from entry to entry, and the fresh writer starts with
        // no state from the previous record.
        record.clear();
        json::Writer w(record);
        if (e.item_type == "task") {
            auto it = l.tasks.find(e.item_id);
            // The record is looked up and written before the entry's own object is opened, so
            // skipping here leaves no trace in the array. Of three entries of which one has no row
            // in its map, two are answered, in their listed order.
            if (it == l.tasks.end()) continue;
            write_task(w, it->second);
        } else if (e.item_type == "task_list") {
            auto it = l.task_lists.find(e.item_id);
            if (it == l.task_lists.end()) continue;
            auto tasks = l.list_tasks.find(e.item_id);
            write_task_list_record(w, it->second, tasks == l.list_tasks.end() ? no_tasks : tasks->second);
        } else if (e.item_type == "note") {
            auto it = l.notes.find(e.item_id);
            if (it == l.notes.end()) continue;
            // The empty placement is a mere filler, since `place` is false and it is never read.
            write_note_record(w, {it->second, std::nullopt}, false);
        } else if (e.item_type == "file") {
            auto it = l.files.find(e.item_id);
            if (it == l.files.end()) continue;
            write_file_record(w, it->second);
        } else if (e.item_type == "binder") {
            auto it = l.binders.find(e.item_id);
            if (it == l.binders.end()) continue;
            auto files = l.binder_files.find(e.item_id);
            w.begin_object();
            write_binder_members(w, it->second, files == l.binder_files.end() ? no_files : files->second);
            w.end_object();
        } else {
            // An entry of another type is left out instead of failing the whole folder.
            continue;
        }
        list.begin_object().field("id", e.id).field("item_type", e.item_type).field("item_id", e.item_id);
        list.field("folder_id", e.folder_id).field("position", e.position);
        // `details` and `item` carry the same text, so a change to a record's shape shows under
        // both names.
        list.key("details").raw(record).key("item").raw(record).end_object();
    }
    list.end_array();
    size.learn(out, l.entries.size());
    return out;
}

// The placed members come first and the object stays open for `time_entries`, which is an empty
// array when no time was tracked.
void write_task_detail(json::Writer& w, const services::TaskDetail& d) {
    w.begin_object();
    write_placed_task_members(w, d.task, d.folder_item, d.task_list, d.task_list_folder_item);
    w.key("time_entries").begin_array();
    for (const auto& e : d.time_entries) {
        w.begin_object().field("id", e.id).field("description", e.description);
        w.field("start_time", stored_to_local_iso(e.start_time)).field("end_time", stored_to_local_iso(e.end_time));
        // The type, id and title come from the task being shown and not from the entry, so they
        // are the same in each of its entries.
        w.field("duration", e.duration).field("trackable_type", "task").field("trackable_id", d.task.id);
        w.field("title", d.task.title).field("user_id", e.user_id).field("user_name", e.user_name).end_object();
    }
    w.end_array().end_object();
}

// Returns a small Boost.JSON object instead of writing into a buffer, unlike the record writers
// above.
bj::object trash_entry_json(const store::trash::TrashEntryRow& e) {
    return {{"id", e.id}, {"title", e.title}, {"deleted_at", stored_to_local_iso(e.deleted_at)}};
}

}  // namespace tarnel::handlers
