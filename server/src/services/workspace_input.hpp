#pragma once
// Changes to workspace records as handlers parse them from request bodies: a field left out is
// nullopt; a nullable field sent as null is an engaged optional holding nullopt. JSON values
// (custom_fields, tags) arrive already serialized, checked for their shape.

#include <optional>
#include <string>
#include <vector>

namespace tarnel::services {

template <typename T>
using Change = std::optional<T>;
template <typename T>
using NullableChange = std::optional<std::optional<T>>;

struct FolderInput {
    Change<std::string> title;
    NullableChange<long long> parent_id;
    NullableChange<std::string> description;
    NullableChange<std::string> custom_fields;
    Change<bool> is_default;
};

struct TaskInput {
    Change<std::string> title;
    Change<bool> completed;
    NullableChange<std::string> description;
    NullableChange<std::string> planned_date;
    NullableChange<std::string> due_date;
    NullableChange<long long> estimated_minutes;
    NullableChange<long long> assigned_to;
    NullableChange<std::string> priority_id;
    NullableChange<std::string> tags;
    NullableChange<std::string> custom_fields;
};

struct TaskListInput {
    Change<std::string> title;
    NullableChange<std::string> description;
};

struct NoteInput {
    Change<std::string> title;
    NullableChange<std::string> content;
    NullableChange<std::string> description;
    NullableChange<std::string> custom_fields;
};

// Where a record moves: a folder, or for tasks a task list (with or without its folder).
struct MoveTarget {
    std::optional<long long> folder_id;
    std::optional<long long> task_list_id;
};

}  // namespace tarnel::services
