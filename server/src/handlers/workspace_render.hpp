#pragma once
// JSON of the workspace records: folders, tasks, task lists, notes, files, binders and folder
// entries. Date-times are answered in the server's zone; JSON columns as stored. Each record's
// shape is written in one place, straight into text: a record is never built as a tree, and
// listings of thousands of records never become one.

#include <boost/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/json_writer.hpp"
#include "services/document_service.hpp"
#include "services/folder_service.hpp"
#include "services/note_service.hpp"
#include "services/task_service.hpp"
#include "store/task_repo.hpp"
#include "store/trash_repo.hpp"
#include "store/workspace_rows.hpp"

namespace tarnel::handlers {

void write_folder(json::Writer& writer, const store::FolderRow& folder);
void write_task(json::Writer& writer, const store::TaskRow& task);
// An array of tasks.
void write_tasks(json::Writer& writer, const std::vector<store::TaskRow>& tasks);
void write_task_list(json::Writer& writer, const services::TaskListWithTasks& list);
void write_note(json::Writer& writer, const services::NoteWithPlace& note);
// A document or binder with its `folder_item`.
void write_file(json::Writer& writer, const services::FileView& file);
void write_binder(json::Writer& writer, const services::BinderView& binder);
// {folder_id, folder: {id, title}} or null.
void write_placement(json::Writer& writer, const std::optional<store::Placement>& placement);
// The members of a task with where it lies (`folder_item`, and `task_list` with its own
// `folder_item`, or null), for a record the caller opens and closes.
void write_placed_task_members(json::Writer& writer, const store::TaskRow& task,
                               const std::optional<store::Placement>& folder_item,
                               const std::optional<store::TaskListRow>& task_list,
                               const std::optional<store::Placement>& task_list_folder_item);
void write_task_detail(json::Writer& writer, const services::TaskDetail& detail);
// A task as the workspace-wide task list shows it: with its folder and its list's title.
void write_task_in_all_tasks(json::Writer& writer, const store::TaskWithPlace& task);
// The JSON text of the entries, serialized one by one (large folders are never one tree).
std::string folder_items_text(const services::FolderListing& listing);
boost::json::object trash_entry_json(const store::trash::TrashEntryRow& entry);

}  // namespace tarnel::handlers
