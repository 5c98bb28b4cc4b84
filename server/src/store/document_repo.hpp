#pragma once
// Writing file placeholders, binder documents and binders. Reads of many documents at once are
// in document_listing_repo.

#include <optional>
#include <string>
#include <vector>

#include "store/database.hpp"
#include "store/workspace_rows.hpp"

namespace tarnel::store::documents {

// A live file: out of the trash, and so is its binder when it has one.
std::optional<FileRow> visible_file(soci::session& sql, long long id);
std::optional<BinderRow> visible_binder(soci::session& sql, long long id);

// Inserts the row's binder_id, title, description, custom_fields and document fields.
long long insert_file(soci::session& sql, const FileRow& file, std::optional<long long> created_by,
                      const std::string& now);
void update_file_details(soci::session& sql, const FileRow& file, const std::string& now);
// Writes file_path, filename, file_size, mime_type, uploaded_by and uploaded_at.
void set_content(soci::session& sql, const FileRow& file, const std::string& now);
void remove_file(soci::session& sql, long long id);
// The stored names of every document with a record, trashed ones included.
std::vector<std::string> stored_names(soci::session& sql);

long long insert_binder(soci::session& sql, const BinderRow& binder, std::optional<long long> created_by,
                        const std::string& now);
void update_binder_details(soci::session& sql, const BinderRow& binder, const std::string& now);
// Removes the binder and its documents; answers the stored names of those documents.
std::vector<std::string> remove_binder(soci::session& sql, long long id);

}  // namespace tarnel::store::documents
