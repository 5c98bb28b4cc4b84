/*
 * Stores notes and reads back those out of the trash. Both reads share one SELECT and differ only
 * in their WHERE text, while the writes go by id alone and do not look at deleted_at. Optional
 * fields pass through from_db and to_db, so an absent value is stored as NULL.
 */
#include "store/note_repo.hpp"

#include "store/soci_optional.hpp"
#include "store/sql_rows.hpp"

namespace tarnel::store::notes {
namespace {

// where is appended to the SQL unchanged, so values belong in params. The into() calls must keep
// the order of the selected columns, since they are matched by position.
std::vector<NoteRow> select(soci::session& sql, const std::string& where, const std::vector<long long>& params) {
    std::vector<NoteRow> out;
    NoteRow row;
    boost::optional<std::string> content, description, custom_fields;
    for_each_row(
        sql, "SELECT id, title, content, description, custom_fields, created_at, updated_at FROM notes " + where,
        params,
        [&](soci::statement& st) {
            st.exchange(soci::into(row.id));
            st.exchange(soci::into(row.title));
            st.exchange(soci::into(content));
            st.exchange(soci::into(description));
            st.exchange(soci::into(custom_fields));
            st.exchange(soci::into(row.created_at));
            st.exchange(soci::into(row.updated_at));
        },
        [&] {
            row.content = from_db(content);
            row.description = from_db(description);
            row.custom_fields = from_db(custom_fields);
            out.push_back(row);
        });
    return out;
}

}  // namespace

std::optional<NoteRow> find_visible(soci::session& sql, long long id) {
    auto rows = select(sql, "WHERE id = :id AND deleted_at IS NULL", {id});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// The empty case returns early because "IN ()" is not valid in PostgreSQL. A repeated id yields
// its note once, missing or trashed ids are left out, and the result follows no set order, so
// callers match notes by id.
std::vector<NoteRow> visible_by_ids(soci::session& sql, const std::vector<long long>& ids) {
    if (ids.empty()) return {};
    return select(sql, "WHERE id IN (" + id_list(ids) + ") AND deleted_at IS NULL", {});
}

// The id and timestamps in note are ignored: the database assigns the id, and now fills both
// created_at and updated_at.
long long insert(soci::session& sql, const NoteRow& note, std::optional<long long> created_by, const std::string& now) {
    auto content = to_db(note.content);
    auto description = to_db(note.description);
    auto custom_fields = to_db(note.custom_fields);
    auto author = to_db(created_by);
    long long id = 0;
    sql << "INSERT INTO notes (title, content, description, custom_fields, created_by, created_at, updated_at) "
           "VALUES (:t, :c, :d, :cf, :b, :now, :now2) RETURNING id",
        soci::use(note.title), soci::use(content), soci::use(description), soci::use(custom_fields), soci::use(author),
        soci::use(now), soci::use(now), soci::into(id);
    return id;
}

// Replaces all four fields, so a field left empty in note erases the stored value. An unknown id
// changes nothing and raises no error.
void update(soci::session& sql, const NoteRow& note, const std::string& now) {
    auto content = to_db(note.content);
    auto description = to_db(note.description);
    auto custom_fields = to_db(note.custom_fields);
    sql << "UPDATE notes SET title = :t, content = :c, description = :d, custom_fields = :cf, updated_at = :now "
           "WHERE id = :id",
        soci::use(note.title), soci::use(content), soci::use(description), soci::use(custom_fields), soci::use(now),
        soci::use(note.id);
}

void touch(soci::session& sql, long long id, const std::string& now) {
    sql << "UPDATE notes SET updated_at = :now WHERE id = :id", soci::use(now), soci::use(id);
}

}  // namespace tarnel::store::notes
