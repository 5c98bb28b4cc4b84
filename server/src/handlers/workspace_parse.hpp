#pragma once
// Request bodies of the workspace endpoints → the services' input structs. Wrong types answer
// 400 naming the field.

#include <vector>

#include "core/json_fields.hpp"
#include "services/workspace_input.hpp"

namespace tarnel::handlers {

// `title_required`: creation bodies; changes take only the fields present.
services::FolderInput parse_folder(const json::Fields& fields, bool title_required);
services::TaskInput parse_task(const json::Fields& fields, bool title_required);
services::TaskListInput parse_task_list(const json::Fields& fields, bool title_required);
services::NoteInput parse_note(const json::Fields& fields, bool title_required);
services::MoveTarget parse_move(const json::Fields& fields);
// A list of ids (`items`, `tasks` of the reorder requests).
std::vector<long long> parse_ids(const json::Fields& fields, const char* name);
// Trimmed titles with blanks dropped.
std::vector<std::string> parse_titles(const json::Fields& fields, const char* name);

}  // namespace tarnel::handlers
