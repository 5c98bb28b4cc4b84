/*
 * Creates, reads, changes, trashes and moves notes, with one database read or transaction per
 * call. find_note() is the common step: it refuses an id that has no visible note and pairs the
 * note with its folder placement. The writing methods that answer with a note end with it, so they
 * return what was stored.
 */
#include "services/note_service.hpp"

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "services/folder_service.hpp"
#include "store/folder_item_repo.hpp"
#include "store/note_repo.hpp"
#include "store/trash_repo.hpp"

namespace tarnel::services {
namespace {

NoteWithPlace find_note(soci::session& sql, long long id) {
    auto note = store::notes::find_visible(sql, id);
    if (!note) fail(ErrorKind::not_found, "request.not_found");
    return NoteWithPlace{*note, store::folder_items::placement(sql, "note", id)};
}

}  // namespace

NoteService::NoteService(store::Database& db, LimitsService& limits) : m_db(db), m_limits(limits) {}

NoteWithPlace NoteService::create(const CurrentUser& user, long long folder_id, const NoteInput& input) {
    return m_db.transaction([&](soci::session& sql) {
        // The folder comes from the request path here, so a missing one is a 404; move() takes it
        // from the body and answers 422 instead.
        require_live_folder(sql, folder_id, ErrorKind::not_found);
        m_limits.check_can_create(sql, user.id, CountedResource::notes);
        store::NoteRow row;
        row.title = input.title.value_or("");
        if (input.content) row.content = *input.content;
        if (input.description) row.description = *input.description;
        if (input.custom_fields) row.custom_fields = *input.custom_fields;
        auto now = now_iso();
        auto id = store::notes::insert(sql, row, user.id, now);
        // The note and its folder entry are written in one transaction with the same time stamp,
        // so the two records agree on when it was added.
        store::folder_items::place_at_end(sql, folder_id, "note", id, now);
        return find_note(sql, id);
    });
}

NoteWithPlace NoteService::get(long long id) {
    return m_db.read([&](soci::session& sql) { return find_note(sql, id); });
}

NoteWithPlace NoteService::update(long long id, const NoteInput& input) {
    return m_db.transaction([&](soci::session& sql) {
        // Starts from the stored row, so fields that were not sent keep their values when the
        // whole row is written back.
        auto row = find_note(sql, id).note;
        if (input.title) row.title = *input.title;
        if (input.content) row.content = *input.content;
        if (input.description) row.description = *input.description;
        if (input.custom_fields) row.custom_fields = *input.custom_fields;
        store::notes::update(sql, row, now_iso());
        return find_note(sql, id);
    });
}

void NoteService::trash(long long id) {
    m_db.transaction([&](soci::session& sql) {
        // Called for its check alone: without a visible note it fails here and nothing is trashed.
        find_note(sql, id);
        store::trash::trash_note(sql, id, now_iso());
    });
}

NoteWithPlace NoteService::move(long long id, long long folder_id) {
    return m_db.transaction([&](soci::session& sql) {
        // Checked before the folder, so a missing note answers 404 even if the target folder is
        // bad too.
        find_note(sql, id);
        require_live_folder(sql, folder_id, ErrorKind::unprocessable);
        auto now = now_iso();
        store::folder_items::place_at_end(sql, folder_id, "note", id, now);
        store::notes::touch(sql, id, now);
        return find_note(sql, id);
    });
}

}  // namespace tarnel::services
