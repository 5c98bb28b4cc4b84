/*
 * Manages files and binders: their details, their place in folders and the uploaded content.
 * Details live in database rows and content in the blob store, which no transaction covers, so the
 * order of steps keeps the two together. An upload writes its blob first, then the row in a
 * transaction, and removes the blob if that fails. Replacing, clearing or deleting commits the row
 * change first and removes the old blob afterwards. Methods that change rows look them up again
 * inside their transaction and throw when they are not visible.
 */
#include "services/document_service.hpp"

#include <algorithm>
#include <cctype>

#include "blobs/blob_store.hpp"
#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "core/text.hpp"
#include "services/limits_service.hpp"
#include "store/document_listing_repo.hpp"
#include "store/document_repo.hpp"
#include "store/folder_item_repo.hpp"
#include "store/lookup_repo.hpp"

namespace tarnel::services {
namespace {

// The kind picks the message too. Creation passes not_found for its folder; moves pass
// unprocessable, so a bad target can be told from a missing item.
void require_folder(soci::session& sql, long long folder_id, ErrorKind missing) {
    if (!store::lookup::visible_folder(sql, folder_id)) {
        fail(missing, missing == ErrorKind::not_found ? "request.not_found" : "documents.folder_not_found");
    }
}

// Takes the caller's session, so inside a transaction the check and the write that follows belong
// together.
store::FileRow require_file(soci::session& sql, long long id) {
    auto file = store::documents::visible_file(sql, id);
    if (!file) fail(ErrorKind::not_found, "request.not_found");
    return *file;
}

store::BinderRow require_binder(soci::session& sql, long long id) {
    auto binder = store::documents::visible_binder(sql, id);
    if (!binder) fail(ErrorKind::not_found, "request.not_found");
    return *binder;
}

// Only engaged fields are copied, so an absent one keeps its value. Any row type with these three
// members fits; files and binders share it.
template <typename Row>
void apply_input(Row& row, const DocumentInput& input) {
    if (input.title) row.title = *input.title;
    if (input.description) row.description = *input.description;
    if (input.custom_fields) row.custom_fields = *input.custom_fields;
}

// A missing path and an empty one both mean that nothing has been uploaded.
bool deposited(const store::FileRow& file) { return file.file_path && !file.file_path->empty(); }

// Sets all the content fields together, so that no name, size or type of an earlier upload
// survives. Deposit relies on uploaded_at being set here.
void fill_content(store::FileRow& file, const Upload& upload, const std::string& stored_name,
                  std::optional<long long> uploaded_by, const std::string& now) {
    file.file_path = stored_name;
    file.filename = upload.filename;
    file.file_size = static_cast<long long>(upload.bytes.size());
    file.mime_type = upload.mime_type;
    file.uploaded_by = uploaded_by;
    file.uploaded_at = now;
}

}  // namespace

namespace {

// Code points a file name never keeps: controls (C0, DEL, C1), the marks that reorder text
// (a name shown as "gpj.exe" that is "exe.jpg"), line and paragraph separators.
bool unwanted_in_name(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069) || cp == 0x2028 || cp == 0x2029 || cp == 0xFEFF;
}

}  // namespace

std::string clean_filename(std::string_view raw) {
    // Valid UTF-8 first, so that nothing below can cut a sequence or miss a separator.
    auto valid = text::to_valid_utf8(raw);
    std::string_view name = valid;
    // Both separators count on every platform, since the client's system may differ from the
    // server's.
    auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    std::string out;
    text::for_each_code_point(name, [&](char32_t cp, std::string_view bytes) {
        if (!unwanted_in_name(cp)) out.append(bytes);
    });
    // Stripping leading dots turns ".." into an empty name, which ends as "upload", and keeps a
    // name from starting as a hidden file.
    auto begin = out.find_first_not_of(" .");
    out = begin == std::string::npos ? std::string() : out.substr(begin);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // The limit is in bytes. If a two-byte character fills positions 254 and 255, the byte at 255
    // is a continuation, so the cut moves back to 254 and drops the whole character.
    if (out.size() > 255) {
        std::size_t cut = 255;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // keep UTF-8 whole
        out.resize(cut);
    }
    return out.empty() ? "upload" : out;
}

// "Text/HTML; charset=utf-8" becomes "text/html": parameters go, blanks are removed and letters
// lowered before the check.
std::string clean_mime_type(std::string_view type) {
    std::string out(type.substr(0, type.find(';')));
    out.erase(std::remove_if(out.begin(), out.end(), [](unsigned char c) { return std::isspace(c); }), out.end());
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto slash = out.find('/');
    // Text is needed on both sides of the slash, so "text/" and "/html" fall back to the generic
    // type, as does any character outside the listed set.
    bool plain = slash != std::string::npos && slash > 0 && slash + 1 < out.size() && out.size() <= 127 &&
                 std::all_of(out.begin(), out.end(), [](unsigned char c) {
                     return std::isalnum(c) || c == '/' || c == '-' || c == '+' || c == '.' || c == '_';
                 });
    return plain ? out : "application/octet-stream";
}

DocumentService::DocumentService(store::Database& db, LimitsService& limits, blobs::BlobStore& blobs)
    : m_db(db), m_limits(limits), m_blobs(blobs) {}

// Runs on the caller's session, so a view built at the end of a transaction shows that
// transaction's own writes.
FileView DocumentService::file_view(soci::session& sql, long long id) {
    auto file = require_file(sql, id);
    return {file, store::folder_items::placement(sql, "file", id)};
}

BinderView DocumentService::binder_view(soci::session& sql, long long id) {
    auto binder = require_binder(sql, id);
    return {binder, store::document_listing::visible_in_binders(sql, {id}),
            store::folder_items::placement(sql, "binder", id)};
}

FileView DocumentService::create_file(const CurrentUser& user, long long folder_id, const DocumentInput& input) {
    return m_db.transaction([&](soci::session& sql) {
        require_folder(sql, folder_id, ErrorKind::not_found);
        // The new row has no content fields set; it is a placeholder until deposit fills it.
        store::FileRow file;
        apply_input(file, input);
        auto now = now_iso();
        auto id = store::documents::insert_file(sql, file, user.id, now);
        // Placing needs the id from the insert. Both share the transaction, so a failure here
        // leaves no file without a folder.
        store::folder_items::place_at_end(sql, folder_id, "file", id, now);
        return file_view(sql, id);
    });
}

FileView DocumentService::file(long long id) {
    return m_db.read([&](soci::session& sql) { return file_view(sql, id); });
}

FileView DocumentService::update_file(long long id, const DocumentInput& input) {
    return m_db.transaction([&](soci::session& sql) {
        auto file = require_file(sql, id);
        apply_input(file, input);
        store::documents::update_file_details(sql, file, now_iso());
        return file_view(sql, id);
    });
}

// Tests the fixed cap first, then the limits of limit_user, and writes only when both pass. No row
// refers to the returned name yet, so the caller must remove the blob if its own transaction
// fails.
std::string DocumentService::store_upload(const Upload& upload, long long limit_user) {
    if (static_cast<std::int64_t>(upload.bytes.size()) > k_max_upload_bytes) {
        fail(ErrorKind::too_large, "documents.too_large");
    }
    m_db.read([&](soci::session& sql) {
        m_limits.check_file_size(sql, limit_user, static_cast<std::int64_t>(upload.bytes.size()));
    });
    return m_blobs.put(upload.bytes);
}

// The uploader may be absent, while the size limit always belongs to limit_user; the two need not
// be the same account.
store::FileRow DocumentService::deposit(long long file_id, const Upload& upload, std::optional<long long> uploaded_by,
                                        long long limit_user, bool may_replace) {
    // Refuse early what the record already rules out, before writing anything to disk.
    auto before = m_db.read([&](soci::session& sql) { return require_file(sql, file_id); });
    if (deposited(before) && !may_replace) fail(ErrorKind::conflict, "shares.overwrite_disabled");
    auto stored = store_upload(upload, limit_user);
    std::optional<std::string> replaced;
    store::FileRow file;
    try {
        file = m_db.transaction([&](soci::session& sql) {
            auto row = require_file(sql, file_id);
            // Repeated because another deposit may have filled the file while this blob was being
            // written.
            if (deposited(row) && !may_replace) fail(ErrorKind::conflict, "shares.overwrite_disabled");
            // Taken from this fresh row, not from the earlier read, so the blob removed later is
            // the one this update really replaced.
            replaced = row.file_path;
            fill_content(row, upload, stored, uploaded_by, now_iso());
            store::documents::set_content(sql, row, *row.uploaded_at);
            return require_file(sql, file_id);
        });
    } catch (...) {
        // No row took over the new blob, so it would otherwise stay in the store with nothing
        // pointing to it.
        m_blobs.remove(stored);
        throw;
    }
    // Waits until the transaction has returned. Removed earlier, a rollback would leave the row
    // naming content that is gone.
    if (replaced && !replaced->empty()) m_blobs.remove(*replaced);
    return file;
}

store::FileRow DocumentService::add_document(long long binder_id, const Upload& upload,
                                             std::optional<long long> uploaded_by, long long limit_user) {
    // Spares the blob write when the binder is already missing; the result itself is not needed.
    m_db.read([&](soci::session& sql) { return require_binder(sql, binder_id); });
    auto stored = store_upload(upload, limit_user);
    try {
        return m_db.transaction([&](soci::session& sql) {
            // The binder may have been deleted during the upload, so it is looked up again next to
            // the insert.
            require_binder(sql, binder_id);
            store::FileRow row;
            // The document is tied to its binder by this id alone; unlike create_file, nothing
            // places it in a folder.
            row.binder_id = binder_id;
            row.title = upload.filename;
            auto now = now_iso();
            fill_content(row, upload, stored, uploaded_by, now);
            auto id = store::documents::insert_file(sql, row, uploaded_by, now);
            return require_file(sql, id);
        });
    } catch (...) {
        m_blobs.remove(stored);
        throw;
    }
}

FileView DocumentService::upload_to_file(const CurrentUser& user, long long id, const Upload& upload) {
    // The signed-in user is both uploader and owner of the limit, and may replace existing
    // content.
    deposit(id, upload, user.id, user.id, true);
    return file(id);
}

FileView DocumentService::upload_to_binder(const CurrentUser& user, long long binder_id, const Upload& upload) {
    auto row = add_document(binder_id, upload, user.id, user.id);
    // A binder's document gets no folder placement when it is added, so there is none to look up.
    return {row, std::nullopt};
}

// Empties the file but keeps its row, so title, description and custom fields remain and a new
// upload can follow.
FileView DocumentService::clear_file(long long id) {
    std::optional<std::string> removed;
    auto view = m_db.transaction([&](soci::session& sql) {
        auto file = require_file(sql, id);
        // The path must be saved before the reset below, or the blob could not be found after the
        // commit.
        removed = file.file_path;
        file.file_path.reset();
        file.filename.reset();
        file.file_size = 0;
        file.mime_type.reset();
        file.uploaded_by.reset();
        file.uploaded_at.reset();
        store::documents::set_content(sql, file, now_iso());
        return file_view(sql, id);
    });
    if (removed && !removed->empty()) m_blobs.remove(*removed);
    return view;
}

void DocumentService::delete_file(long long id) {
    auto removed = m_db.transaction([&](soci::session& sql) {
        auto file = require_file(sql, id);
        store::documents::remove_file(sql, id);
        return file.file_path;
    });
    // A placeholder has no blob, so there is nothing to remove for it.
    if (removed && !removed->empty()) m_blobs.remove(*removed);
}

FileView DocumentService::move_file(long long id, long long folder_id) {
    return m_db.transaction([&](soci::session& sql) {
        auto file = require_file(sql, id);
        // A file inside a binder has its place through the binder, so it cannot be given a folder
        // of its own.
        if (file.binder_id) fail(ErrorKind::unprocessable, "documents.not_a_placeholder");
        require_folder(sql, folder_id, ErrorKind::unprocessable);
        store::folder_items::place_at_end(sql, folder_id, "file", id, now_iso());
        return file_view(sql, id);
    });
}

// A file without an upload and a path whose blob cannot be opened give the same answer, so callers
// need not tell them apart.
blobs::BlobContent DocumentService::content(const store::FileRow& file) {
    if (!deposited(file)) fail(ErrorKind::not_found, "documents.empty");
    auto content = m_blobs.open(*file.file_path);
    if (!content) fail(ErrorKind::not_found, "documents.empty");
    // The content sits inside an optional, so returning it without the move would copy it.
    return std::move(*content);
}

BinderView DocumentService::create_binder(const CurrentUser& user, long long folder_id, const DocumentInput& input) {
    return m_db.transaction([&](soci::session& sql) {
        require_folder(sql, folder_id, ErrorKind::not_found);
        store::BinderRow binder;
        apply_input(binder, input);
        auto now = now_iso();
        auto id = store::documents::insert_binder(sql, binder, user.id, now);
        store::folder_items::place_at_end(sql, folder_id, "binder", id, now);
        return binder_view(sql, id);
    });
}

BinderView DocumentService::binder(long long id) {
    return m_db.read([&](soci::session& sql) { return binder_view(sql, id); });
}

BinderView DocumentService::update_binder(long long id, const DocumentInput& input) {
    return m_db.transaction([&](soci::session& sql) {
        auto binder = require_binder(sql, id);
        apply_input(binder, input);
        store::documents::update_binder_details(sql, binder, now_iso());
        return binder_view(sql, id);
    });
}

void DocumentService::delete_binder(long long id) {
    // The blob names come out of the transaction because the rows that held them are gone
    // afterwards; the blobs are removed once it has succeeded.
    auto removed = m_db.transaction([&](soci::session& sql) {
        require_binder(sql, id);
        return store::documents::remove_binder(sql, id);
    });
    for (const auto& name : removed) m_blobs.remove(name);
}

BinderView DocumentService::move_binder(long long id, long long folder_id) {
    return m_db.transaction([&](soci::session& sql) {
        require_binder(sql, id);
        require_folder(sql, folder_id, ErrorKind::unprocessable);
        // Only the binder's placement is written. Its documents hold the binder's id, so they need
        // no change of their own.
        store::folder_items::place_at_end(sql, folder_id, "binder", id, now_iso());
        return binder_view(sql, id);
    });
}

}  // namespace tarnel::services
