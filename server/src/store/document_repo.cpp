/*
 * Keeps the rows of files and binders: looks up single live ones, inserts them, changes their
 * details or content, and deletes them together with the rows that refer to them. Lookups reuse
 * the bulk listing queries with a list of one id. Writes open no transaction themselves, so the
 * caller has to wrap them in one for the multi-step deletes to succeed or fail as a whole. Stored
 * document names are handed back, but the stored bytes are not touched.
 */
#include "store/document_repo.hpp"

#include "store/document_listing_repo.hpp"
#include "store/soci_optional.hpp"

namespace tarnel::store::documents {

std::optional<FileRow> visible_file(soci::session& sql, long long id) {
    auto files = document_listing::visible_files(sql, {id});
    if (files.empty()) return std::nullopt;
    // A file inside a deleted binder counts as gone even though its own row is live: if file 7 is
    // in binder 3 and binder 3 is deleted, the answer is nullopt. Files without a binder skip this
    // check.
    if (files.front().binder_id && !visible_binder(sql, *files.front().binder_id)) return std::nullopt;
    return files.front();
}

std::optional<BinderRow> visible_binder(soci::session& sql, long long id) {
    auto binders = document_listing::visible_binders(sql, {id});
    if (binders.empty()) return std::nullopt;
    return binders.front();
}

long long insert_file(soci::session& sql, const FileRow& f, std::optional<long long> created_by,
                      const std::string& now) {
    long long id = 0;
    // soci::use binds by reference, so the converted values sit in locals that live until the
    // statement has run.
    auto binder_id = to_db(f.binder_id);
    auto description = to_db(f.description);
    auto custom_fields = to_db(f.custom_fields);
    auto file_path = to_db(f.file_path);
    auto filename = to_db(f.filename);
    auto mime_type = to_db(f.mime_type);
    auto uploaded_by = to_db(f.uploaded_by);
    auto uploaded_at = to_db(f.uploaded_at);
    auto creator = to_db(created_by);
    // Both timestamps get the same `now`; the id, created_at and updated_at in `f` are ignored.
    sql << "INSERT INTO files (binder_id, title, description, custom_fields, file_path, filename, file_size, "
           "mime_type, uploaded_by, uploaded_at, created_by, created_at, updated_at) "
           "VALUES (:b, :t, :d, :c, :p, :n, :s, :m, :ub, :ua, :cb, :now, :now2) RETURNING id",
        soci::use(binder_id), soci::use(f.title), soci::use(description), soci::use(custom_fields),
        soci::use(file_path), soci::use(filename), soci::use(f.file_size), soci::use(mime_type),
        soci::use(uploaded_by), soci::use(uploaded_at), soci::use(creator), soci::use(now), soci::use(now),
        soci::into(id);
    return id;
}

// Leaves the content columns and the binder alone, so a stale file_path in `f` does no harm here.
// An unknown id changes nothing and raises no error.
void update_file_details(soci::session& sql, const FileRow& f, const std::string& now) {
    auto description = to_db(f.description);
    auto custom_fields = to_db(f.custom_fields);
    sql << "UPDATE files SET title = :t, description = :d, custom_fields = :c, updated_at = :now WHERE id = :id",
        soci::use(f.title), soci::use(description), soci::use(custom_fields), soci::use(now), soci::use(f.id);
}

// Counterpart of the details update: writes only the columns that describe the stored content.
// Unset optionals become NULL, so `f` must carry the full set, not just the changed fields.
void set_content(soci::session& sql, const FileRow& f, const std::string& now) {
    auto file_path = to_db(f.file_path);
    auto filename = to_db(f.filename);
    auto mime_type = to_db(f.mime_type);
    auto uploaded_by = to_db(f.uploaded_by);
    auto uploaded_at = to_db(f.uploaded_at);
    sql << "UPDATE files SET file_path = :p, filename = :n, file_size = :s, mime_type = :m, uploaded_by = :ub, "
           "uploaded_at = :ua, updated_at = :now WHERE id = :id",
        soci::use(file_path), soci::use(filename), soci::use(f.file_size), soci::use(mime_type),
        soci::use(uploaded_by), soci::use(uploaded_at), soci::use(now), soci::use(f.id);
}

// Shares and folder entries point here by a type and id pair, so they are deleted explicitly along
// with the file. The file_path goes with the row; a caller that needs it must read it beforehand.
void remove_file(soci::session& sql, long long id) {
    sql << "DELETE FROM shares WHERE shareable_type = 'file' AND shareable_id = :id", soci::use(id);
    sql << "DELETE FROM folder_items WHERE item_type = 'file' AND item_id = :id", soci::use(id);
    sql << "DELETE FROM files WHERE id = :id", soci::use(id);
}

std::vector<std::string> stored_names(soci::session& sql) {
    std::vector<std::string> names;
    std::string name;
    // No filter on deleted_at: names held by files marked as deleted are listed too.
    soci::statement st = (sql.prepare << "SELECT file_path FROM files WHERE file_path IS NOT NULL", soci::into(name));
    // execute() without an argument fetches nothing yet; the first fetch() below brings the first
    // row.
    st.execute();
    while (st.fetch()) names.push_back(name);
    return names;
}

long long insert_binder(soci::session& sql, const BinderRow& b, std::optional<long long> created_by,
                        const std::string& now) {
    long long id = 0;
    auto description = to_db(b.description);
    auto custom_fields = to_db(b.custom_fields);
    auto creator = to_db(created_by);
    sql << "INSERT INTO binders (title, description, custom_fields, created_by, created_at, updated_at) "
           "VALUES (:t, :d, :c, :cb, :now, :now2) RETURNING id",
        soci::use(b.title), soci::use(description), soci::use(custom_fields), soci::use(creator), soci::use(now),
        soci::use(now), soci::into(id);
    return id;
}

void update_binder_details(soci::session& sql, const BinderRow& b, const std::string& now) {
    auto description = to_db(b.description);
    auto custom_fields = to_db(b.custom_fields);
    sql << "UPDATE binders SET title = :t, description = :d, custom_fields = :c, updated_at = :now WHERE id = :id",
        soci::use(b.title), soci::use(description), soci::use(custom_fields), soci::use(now), soci::use(b.id);
}

// Deletes the binder with all its files, including those already marked as deleted, and answers
// the stored names they had.
std::vector<std::string> remove_binder(soci::session& sql, long long id) {
    std::vector<std::string> names;
    std::string name;
    // The names have to be collected before the file rows are deleted, as they are recorded there.
    soci::statement st = (sql.prepare << "SELECT file_path FROM files WHERE binder_id = :b AND file_path IS NOT NULL",
                          soci::use(id), soci::into(name));
    st.execute();
    while (st.fetch()) names.push_back(name);
    // Must run before the files are deleted: the subquery finds their shares through binder_id,
    // and would match nothing afterwards.
    sql << "DELETE FROM shares WHERE (shareable_type = 'binder' AND shareable_id = :b) OR (shareable_type = 'file' "
           "AND shareable_id IN (SELECT id FROM files WHERE binder_id = :b2))",
        soci::use(id), soci::use(id);
    sql << "DELETE FROM files WHERE binder_id = :b", soci::use(id);
    sql << "DELETE FROM folder_items WHERE item_type = 'binder' AND item_id = :id", soci::use(id);
    sql << "DELETE FROM binders WHERE id = :id", soci::use(id);
    return names;
}

}  // namespace tarnel::store::documents
