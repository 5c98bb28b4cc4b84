#pragma once
// Reading file placeholders, binders and binder documents for folder listings.

#include <vector>

#include "store/database.hpp"
#include "store/workspace_rows.hpp"

namespace tarnel::store::document_listing {

std::vector<FileRow> visible_files(soci::session& sql, const std::vector<long long>& ids);
std::vector<BinderRow> visible_binders(soci::session& sql, const std::vector<long long>& ids);
// Live documents of the binders, by binder, oldest first.
std::vector<FileRow> visible_in_binders(soci::session& sql, const std::vector<long long>& binder_ids);

}  // namespace tarnel::store::document_listing
