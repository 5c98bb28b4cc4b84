#pragma once
// Read-only questions about workspace records that timers, documents, shares and recipes ask:
// does a folder or task exist and is it out of the trash, what is it called, where does it sit.

#include <optional>
#include <string>

#include "store/database.hpp"

namespace tarnel::store::lookup {

struct FolderNode {
    long long id = 0;
    std::string title;
    std::optional<long long> parent_id;
    bool visible = false;  // not in the trash
};

// Any folder, trashed or not.
std::optional<FolderNode> folder(soci::session& sql, long long id);
std::optional<FolderNode> visible_folder(soci::session& sql, long long id);
// Titles from the root down to the folder, joined by " / ".
std::string folder_path(soci::session& sql, long long id);

struct TaskPlace {
    long long id = 0;
    std::string title;
    int estimated_minutes = 0;
    bool visible = false;
    std::optional<long long> task_list_id;
    std::optional<std::string> task_list_title;
    // The folder holding the task, directly or through its task list.
    std::optional<long long> folder_id;
};

// Any task, trashed or not.
std::optional<TaskPlace> task(soci::session& sql, long long id);

// The user's display name: name, else e-mail; empty when the user is gone.
std::string user_display_name(soci::session& sql, std::optional<long long> user_id);

}  // namespace tarnel::store::lookup
