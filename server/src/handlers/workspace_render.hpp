#pragma once
// JSON of the workspace records: folders, tasks, task lists, notes, files, binders and folder
// entries. Date-times are answered in the server's zone; JSON columns as stored. Each record's
// shape is written in one place, straight into text (listings of thousands of records never
// become one tree); the *_json forms are that text as a tree, for answers that embed a record.

#include <boost/json.hpp>
#include <optional>

#include "core/json_writer.hpp"
#include "services/folder_service.hpp"
#include "services/note_service.hpp"
#include "services/task_service.hpp"
#include "store/task_repo.hpp"
#include "store/trash_repo.hpp"
#include "store/workspace_rows.hpp"

namespace tarnel::handlers {

boost::json::object folder_json(const store::FolderRow& folder);
boost::json::object task_json(const store::TaskRow& task);
boost::json::object task_list_json(const store::TaskListRow& list, const std::vector<store::TaskRow>& tasks);
boost::json::object task_list_json(const services::TaskListWithTasks& list);
boost::json::object note_json(const services::NoteWithPlace& note);
boost::json::object file_json(const store::FileRow& file);
boost::json::object binder_json(const store::BinderRow& binder, const std::vector<store::FileRow>& files);
// {folder_id, folder: {id, title}} or null.
boost::json::value placement_json(const std::optional<store::Placement>& placement);
// The JSON text of the entries, serialized one by one (large folders are never one tree).
std::string folder_items_text(const services::FolderListing& listing);
boost::json::object task_detail_json(const services::TaskDetail& detail);
// A task as the workspace-wide task list shows it: with its folder and its list's title.
void write_task_in_all_tasks(json::Writer& writer, const store::TaskWithPlace& task);
boost::json::object trash_entry_json(const store::trash::TrashEntryRow& entry);

}  // namespace tarnel::handlers
