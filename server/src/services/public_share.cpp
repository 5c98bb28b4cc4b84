// ShareService: what a visitor with a link may do.
#include <cstdint>
#include <map>

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "print/print_queue.hpp"
#include "services/print_payloads.hpp"
#include "services/share_service.hpp"
#include "store/document_listing_repo.hpp"
#include "store/document_repo.hpp"
#include "store/folder_item_repo.hpp"
#include "store/folder_repo.hpp"
#include "store/note_repo.hpp"
#include "store/task_repo.hpp"
#include "store/user_repo.hpp"

namespace tarnel::services {
namespace {

// Indexes rows by id so that they can be matched to folder entries. Should an id occur twice,
// emplace keeps the first row.
template <typename Row>
std::map<long long, Row> by_id(std::vector<Row> rows) {
    std::map<long long, Row> out;
    for (auto& r : rows) out.emplace(r.id, std::move(r));
    return out;
}

std::vector<long long> ids_of(const std::vector<store::FolderItemRow>& entries, const char* type) {
    std::vector<long long> out;
    for (const auto& e : entries) {
        if (e.item_type == type) out.push_back(e.item_id);
    }
    return out;
}

// Items directly in the folder, in their order; task lists are not shown to visitors.
std::vector<PublicItem> folder_items(soci::session& sql, long long folder_id) {
    // The entries carry the display order. Records are fetched type by type into maps, and the
    // walk over the entries below puts the mixed types back into that order.
    auto entries = store::folder_items::live_entries(sql, folder_id);
    auto tasks = by_id(store::tasks::visible_by_ids(sql, ids_of(entries, "task")));
    auto notes = by_id(store::notes::visible_by_ids(sql, ids_of(entries, "note")));
    auto files = by_id(store::document_listing::visible_files(sql, ids_of(entries, "file")));
    auto binder_ids = ids_of(entries, "binder");
    auto binders = by_id(store::document_listing::visible_binders(sql, binder_ids));
    std::map<long long, std::vector<store::FileRow>> binder_files;
    for (auto& f : store::document_listing::visible_in_binders(sql, binder_ids)) binder_files[*f.binder_id].push_back(f);
    std::vector<PublicItem> out;
    for (const auto& e : entries) {
        PublicItem item;
        item.item_type = e.item_type;
        if (e.item_type == "task" && tasks.count(e.item_id)) {
            item.task = tasks[e.item_id];
        } else if (e.item_type == "note" && notes.count(e.item_id)) {
            item.note = notes[e.item_id];
        } else if (e.item_type == "file" && files.count(e.item_id)) {
            item.file = files[e.item_id];
        } else if (e.item_type == "binder" && binders.count(e.item_id)) {
            item.binder = binders[e.item_id];
            // A binder without documents has no key here; the lookup then yields an empty vector,
            // and the binder is still shown.
            item.binder_files = binder_files[e.item_id];
        } else {
            // Drops entries whose record was not among the visible ones, and the types without a
            // branch above.
            continue;
        }
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace

// Loads what a share points to, using the caller's session so that open() and print() can each
// call it within their own read or transaction. A record that is no longer visible and an unknown
// type give the same 404.
PublicEntity ShareService::read_entity(soci::session& sql, const store::ShareRow& share) {
    PublicEntity out;
    const auto& kind = share.shareable_type;
    auto id = share.shareable_id;
    out.id = id;
    if (kind == "folder") {
        // A visitor has no user id, so the folder is looked up as the owner of the share would see
        // it.
        auto folder = store::folders::find_visible(sql, id, share.user_id);
        if (!folder) fail(ErrorKind::not_found, "shares.not_found");
        out.title = folder->title;
        out.description = folder->description;
        out.items = folder_items(sql, id);
    } else if (kind == "binder") {
        auto binder = store::documents::visible_binder(sql, id);
        if (!binder) fail(ErrorKind::not_found, "shares.not_found");
        out.title = binder->title;
        out.description = binder->description;
        out.files = store::document_listing::visible_in_binders(sql, {id});
    } else if (kind == "file") {
        auto file = store::documents::visible_file(sql, id);
        if (!file) fail(ErrorKind::not_found, "shares.not_found");
        out.title = file->title;
        out.description = file->description;
        out.file = *file;
    } else if (kind == "note") {
        auto note = store::notes::find_visible(sql, id);
        if (!note) fail(ErrorKind::not_found, "shares.not_found");
        out.title = note->title;
        out.description = note->description;
        out.content = note->content;
    } else if (kind == "task") {
        auto task = store::tasks::find_visible(sql, id);
        if (!task) fail(ErrorKind::not_found, "shares.not_found");
        out.title = task->title;
        out.description = task->description;
        out.task = *task;
    } else if (kind == "task_list") {
        auto list = store::task_lists::find_visible(sql, id);
        if (!list) fail(ErrorKind::not_found, "shares.not_found");
        out.title = list->title;
        out.description = list->description;
        out.tasks = store::tasks::visible_in_lists(sql, {id});
    } else {
        fail(ErrorKind::not_found, "shares.not_found");
    }
    return out;
}

PublicShare ShareService::open(const Visitor& visitor) {
    auto share = admit(visitor);
    return m_db.read([&](soci::session& sql) { return PublicShare{share, read_entity(sql, share)}; });
}

// Decides whether a file id sent by a visitor lies within the share. A file that does not exist
// and one outside the share get the same 404, so the answer does not reveal which ids are in use.
store::FileRow ShareService::reachable_file(soci::session& sql, const store::ShareRow& share, long long file_id) {
    auto file = store::documents::visible_file(sql, file_id);
    bool reached = false;
    if (file) {
        const auto& kind = share.shareable_type;
        if (kind == "file") {
            reached = file->id == share.shareable_id;
        } else if (kind == "binder") {
            // binder_id is optional, and an empty one never equals an id, so a placeholder outside
            // any binder is not reached through a binder share.
            reached = file->binder_id == share.shareable_id;
        } else if (kind == "folder") {
            // A placeholder of the folder, or a document of one of its binders (not of subfolders).
            auto place = file->binder_id ? store::folder_items::placement(sql, "binder", *file->binder_id)
                                         : store::folder_items::placement(sql, "file", file->id);
            // The placement may be empty, which counts as not reached. Comparing the direct folder
            // alone is what leaves out subfolders.
            reached = place && place->folder_id == share.shareable_id;
        }
    }
    if (!reached) fail(ErrorKind::not_found, "request.not_found");
    return *file;
}

std::pair<store::FileRow, blobs::BlobContent> ShareService::download(const Visitor& visitor, long long file_id) {
    auto share = admit(visitor);
    // Refused before the file is looked up, so a share in this mode gives the same answer for any
    // file id.
    if (share.dropbox_mode) fail(ErrorKind::forbidden, "shares.download_disabled");
    auto file = m_db.read([&](soci::session& sql) { return reachable_file(sql, share, file_id); });
    // The bytes are fetched after the database read has ended, so a large file does not prolong
    // it.
    auto content = m_documents.content(file);
    return {std::move(file), std::move(content)};
}

// Counts a deposit against its limits before anything is stored: first the rate for the share,
// then the rate for the visitor's address, then the total bytes of the share.
void ShareService::reserve_deposit(const store::ShareRow& share, const Visitor& visitor, long long bytes) {
    m_db.transaction([&](soci::session& sql) {
        // One reading of the clock serves both the stamp and the start of the window, so the
        // window has its exact length.
        auto t = now();
        auto stamp = to_iso(t);
        auto window_start = to_iso(t - m_limits.window);
        auto bucket = "deposit:" + std::to_string(share.id);
        // For share 42 the buckets are "deposit:42" and the same name with "|" and the address
        // added. A result equal to the limit still passes. Once the share's own limit is exceeded,
        // || skips the hit on the address bucket.
        if (store::rate_limits::hit(sql, bucket, stamp, window_start) > m_limits.deposits_per_share ||
            store::rate_limits::hit(sql, bucket + "|" + visitor.address, stamp, window_start) >
                m_limits.deposits_per_address) {
            fail_rate_limited("shares.too_many_deposits",
                              std::chrono::duration_cast<std::chrono::seconds>(m_limits.window).count());
        }
        if (!store::shares::add_deposit(sql, share.id, bytes, m_limits.deposit_bytes_per_share)) {
            fail(ErrorKind::too_large, "shares.deposit_cap");
        }
    });
}

// Runs in three steps: the share must allow uploads, the bytes are reserved, and then the document
// is stored. reserve_deposit() stays outside the try block, because a refused reservation has no
// bytes to give back.
store::FileRow ShareService::deposit(const Visitor& visitor, long long file_id, std::optional<long long> binder_id,
                                     const Upload& upload) {
    auto share = admit(visitor);
    if (!share.can_upload) fail(ErrorKind::forbidden, "shares.upload_disabled");
    auto bytes = static_cast<long long>(upload.bytes.size());
    reserve_deposit(share, visitor, bytes);
    // If storing fails after 5000 bytes were reserved, -5000 is added to the total. INT64_MAX as
    // the cap keeps the limit from getting in the way of that correction. The rate hits are not
    // taken back here.
    try {
        return deposit_reserved(share, file_id, binder_id, upload);
    } catch (...) {
        // Nothing was stored: the bytes no longer count against the share.
        m_db.transaction([&](soci::session& sql) { store::shares::add_deposit(sql, share.id, -bytes, INT64_MAX); });
        // Passes on the original error, so the visitor learns why the deposit failed.
        throw;
    }
}

store::FileRow ShareService::deposit_reserved(const store::ShareRow& share, long long file_id,
                                              std::optional<long long> binder_id, const Upload& upload) {
    // A positive file_id means filling that placeholder, and binder_id is then ignored. Otherwise
    // a new document is added to a binder.
    if (file_id > 0) {
        auto file = m_db.read([&](soci::session& sql) { return reachable_file(sql, share, file_id); });
        // A file that belongs to a binder is a document and not a placeholder, so it cannot be
        // replaced by this route even though the share reaches it.
        if (file.binder_id) fail(ErrorKind::not_found, "request.not_found");
        // There is no uploader to record for a visitor, so the size is checked against the plan of
        // the share's owner.
        return m_documents.deposit(file.id, upload, std::nullopt, share.user_id, share.allow_overwrite);
    }
    long long target = 0;
    if (share.shareable_type == "binder") {
        // A binder share names its own target, so a binder_id sent by the visitor has no effect.
        target = share.shareable_id;
    } else if (share.shareable_type == "folder") {
        if (!binder_id) fail(ErrorKind::bad_request, "shares.binder_required");
        m_db.read([&](soci::session& sql) {
            auto place = store::folder_items::placement(sql, "binder", *binder_id);
            // The binder must sit directly in the shared folder and be visible. Without this check
            // a visitor could name any binder id and add documents outside the share.
            if (!place || place->folder_id != share.shareable_id || !store::documents::visible_binder(sql, *binder_id)) {
                fail(ErrorKind::unprocessable, "shares.binder_not_in_share");
            }
        });
        target = *binder_id;
    } else {
        // Other share types take no new documents; a file share ends up here when no positive
        // file_id was sent.
        fail(ErrorKind::not_found, "request.not_found");
    }
    return m_documents.add_document(target, upload, std::nullopt, share.user_id);
}

long long ShareService::print(const Visitor& visitor, const CurrentUser* member,
                              const std::optional<std::string>& share_url) {
    // Signed-in members skip admit(). For a visitor only its refusal matters, since the share is
    // read again inside the transaction below.
    if (!member) admit(visitor);
    return m_db.transaction([&](soci::session& sql) {
        auto share = live_share(sql, visitor.token);
        auto t = now();
        auto window_start = to_iso(t - m_limits.window);
        auto stamp = to_iso(t);
        // The bucket is named after the share alone, so visitors and members draw on the same
        // allowance.
        if (store::rate_limits::hit(sql, "print:share:" + std::to_string(share.id), stamp, window_start) >
            m_limits.prints_per_share) {
            fail(ErrorKind::rate_limited, "print.too_many");
        }
        // The content is read and queued in one transaction, so the job holds the record as it was
        // when the print was asked for.
        auto payload = share_print_payload(share, read_entity(sql, share), share_url.value_or(""));
        // Queued for the owner of the share, whoever asked for the print.
        return print::enqueue(sql, share.user_id, "share", payload);
    });
}

}  // namespace tarnel::services
