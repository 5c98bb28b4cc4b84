/*
 * Reads files and binders in bulk by lists of ids, leaving out rows marked as deleted. The file
 * queries share one column list and differ only in their WHERE clause, while binders have a query
 * of their own. Each query fills one reused row through bound variables and appends a copy per
 * result.
 */
#include "store/document_listing_repo.hpp"

#include "store/soci_optional.hpp"
#include "store/sql_rows.hpp"

namespace tarnel::store::document_listing {
namespace {

// `where` is appended to the SQL as it stands, so callers may pass only fixed text and numeric
// ids, never user input.
std::vector<FileRow> select_files(soci::session& sql, const std::string& where) {
    std::vector<FileRow> out;
    FileRow row;
    // Nullable columns land in boost optionals first, the form soci can set to NULL, and are
    // converted for each row.
    boost::optional<long long> binder_id, uploaded_by;
    boost::optional<std::string> description, custom_fields, file_path, filename, mime_type, uploaded_at;
    for_each_row(
        sql,
        "SELECT id, binder_id, title, description, custom_fields, file_path, filename, file_size, mime_type, "
        "uploaded_by, uploaded_at, created_at, updated_at FROM files " +
            where,
        {},
        [&](soci::statement& st) {
            // soci binds by position: this order must match the SELECT list, so a new column goes
            // into the same place in both.
            st.exchange(soci::into(row.id));
            st.exchange(soci::into(binder_id));
            st.exchange(soci::into(row.title));
            st.exchange(soci::into(description));
            st.exchange(soci::into(custom_fields));
            st.exchange(soci::into(file_path));
            st.exchange(soci::into(filename));
            st.exchange(soci::into(row.file_size));
            st.exchange(soci::into(mime_type));
            st.exchange(soci::into(uploaded_by));
            st.exchange(soci::into(uploaded_at));
            st.exchange(soci::into(row.created_at));
            st.exchange(soci::into(row.updated_at));
        },
        [&] {
            // Every optional field is assigned for each row, null or not, so nothing from the
            // previous row is left in the reused one.
            row.binder_id = from_db(binder_id);
            row.uploaded_by = from_db(uploaded_by);
            row.description = from_db(description);
            row.custom_fields = from_db(custom_fields);
            row.file_path = from_db(file_path);
            row.filename = from_db(filename);
            row.mime_type = from_db(mime_type);
            row.uploaded_at = from_db(uploaded_at);
            out.push_back(row);
        });
    return out;
}

}  // namespace

std::vector<FileRow> visible_files(soci::session& sql, const std::vector<long long>& ids) {
    // An empty list would leave IN without values, which PostgreSQL rejects as a syntax error.
    if (ids.empty()) return {};
    // No ORDER BY, and ids that are missing or deleted are simply absent, so callers must match
    // results by row id rather than by position. Whether a file's binder is deleted is not checked
    // here.
    return select_files(sql, "WHERE id IN (" + id_list(ids) + ") AND deleted_at IS NULL");
}

std::vector<FileRow> visible_in_binders(soci::session& sql, const std::vector<long long>& binder_ids) {
    if (binder_ids.empty()) return {};
    return select_files(sql, "WHERE binder_id IN (" + id_list(binder_ids) +
                                 ") AND deleted_at IS NULL ORDER BY binder_id, created_at, id");
}

std::vector<BinderRow> visible_binders(soci::session& sql, const std::vector<long long>& ids) {
    std::vector<BinderRow> out;
    // Same guard as for files: no ids means no query.
    if (ids.empty()) return out;
    BinderRow row;
    boost::optional<std::string> description, custom_fields;
    for_each_row(
        sql,
        "SELECT id, title, description, custom_fields, created_at, updated_at FROM binders WHERE id IN (" +
            id_list(ids) + ") AND deleted_at IS NULL",
        {},
        [&](soci::statement& st) {
            st.exchange(soci::into(row.id));
            st.exchange(soci::into(row.title));
            st.exchange(soci::into(description));
            st.exchange(soci::into(custom_fields));
            st.exchange(soci::into(row.created_at));
            st.exchange(soci::into(row.updated_at));
        },
        [&] {
            row.description = from_db(description);
            row.custom_fields = from_db(custom_fields);
            out.push_back(row);
        });
    return out;
}

}  // namespace tarnel::store::document_listing
