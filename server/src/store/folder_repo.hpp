#pragma once
// Folders, the per-user default folder, and the folder tree.

#include <optional>
#include <string>
#include <vector>

#include "store/database.hpp"
#include "store/workspace_rows.hpp"

namespace tarnel::store::folders {

// Folders out of the trash, by title; `is_default` for `user_id`.
std::vector<FolderRow> all_visible(soci::session& sql, long long user_id);
std::optional<FolderRow> find_visible(soci::session& sql, long long id, long long user_id);
long long insert(soci::session& sql, const FolderRow& folder, const std::string& now);
// Writes title, parent_id, description and custom_fields.
void update(soci::session& sql, const FolderRow& folder, const std::string& now);
void touch(soci::session& sql, long long id, const std::string& now);
void set_default(soci::session& sql, long long user_id, long long folder_id);
void clear_default(soci::session& sql, long long user_id, long long folder_id);
bool is_live(soci::session& sql, long long id);
// The parent of any folder, trashed or not.
std::optional<long long> parent_of(soci::session& sql, long long id);
void make_root(soci::session& sql, long long id, const std::string& now);
// True when `folder_id` is `candidate` or one of its ancestors.
bool is_self_or_ancestor(soci::session& sql, long long folder_id, long long candidate);
// The folder and every folder below it, trashed or not.
std::vector<long long> subtree(soci::session& sql, long long id);

}  // namespace tarnel::store::folders
