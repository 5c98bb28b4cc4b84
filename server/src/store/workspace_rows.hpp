/*
 * Plain value structs, with no behaviour of their own, that carry one record each. A column that
 * may be NULL is a std::optional; the other fields start at zero, false or empty text. Folders
 * nest through parent_id, while their contents are linked by FolderItemRow or, one level down, by
 * task_list_id and binder_id.
 */
#pragma once
// Rows of the workspace records (folders and their content) as the repositories read them.
// JSON columns (tags, custom_fields) stay serialized text: they are answered as stored.

#include <optional>
#include <string>

namespace tarnel::store {

struct FolderRow {
    long long id = 0;
    std::optional<long long> parent_id;
    std::string title;
    std::optional<std::string> description;
    std::optional<std::string> custom_fields;
    std::optional<long long> created_by;
    std::string created_at;
    std::string updated_at;
    bool is_default = false;  // for the user the row was read for
};

struct TaskRow {
    long long id = 0;
    // Links the task to its list; a task can also be placed in a folder directly, by a
    // folder_items row.
    std::optional<long long> task_list_id;
    long long position = 0;
    std::string title;
    std::optional<std::string> description;
    bool completed = false;
    std::optional<std::string> completed_at;
    std::optional<std::string> planned_date;
    std::optional<std::string> due_date;
    long long estimated_minutes = 0;
    std::optional<long long> assigned_to;
    std::optional<std::string> priority_id;
    std::optional<std::string> tags;
    std::optional<std::string> custom_fields;
    std::string created_at;
    std::string updated_at;
    // Joined when read.
    std::optional<std::string> assignee_name;
    std::optional<std::string> assignee_email;
    long long total_seconds_tracked = 0;
};

struct TaskListRow {
    long long id = 0;
    std::string title;
    std::optional<std::string> description;
    std::string created_at;
    std::string updated_at;
};

struct NoteRow {
    long long id = 0;
    std::string title;
    std::optional<std::string> content;
    std::optional<std::string> description;
    std::optional<std::string> custom_fields;
    std::string created_at;
    std::string updated_at;
};

struct FileRow {
    long long id = 0;
    // Links the file to a binder, which is how trashing or purging a folder reaches files without
    // a placement of their own.
    std::optional<long long> binder_id;
    std::string title;
    std::optional<std::string> description;
    std::optional<std::string> custom_fields;
    // The stored name that purging a folder reports to its caller; rows without one are skipped
    // there.
    std::optional<std::string> file_path;
    std::optional<std::string> filename;
    long long file_size = 0;
    std::optional<std::string> mime_type;
    std::optional<long long> uploaded_by;
    std::optional<std::string> uploaded_at;
    std::string created_at;
    std::string updated_at;
};

struct BinderRow {
    long long id = 0;
    std::string title;
    std::optional<std::string> description;
    std::optional<std::string> custom_fields;
    std::string created_at;
    std::string updated_at;
};

// Where a record sits directly in a folder.
struct Placement {
    long long entry_id = 0;
    long long folder_id = 0;
    std::string folder_title;
    long long position = 0;
};

struct FolderItemRow {
    long long id = 0;
    long long folder_id = 0;
    // Says which kind of record item_id refers to, since the id alone is ambiguous: "task" with 5
    // and "note" with 5 are two different records.
    std::string item_type;
    long long item_id = 0;
    long long position = 0;
};

}  // namespace tarnel::store
