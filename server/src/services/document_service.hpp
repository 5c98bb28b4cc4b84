#pragma once
// File placeholders, binders and the documents deposited into them: creation and edits, uploads
// with their size caps, clearing, deleting, moving, and reading a document back. Uploads are
// stored on disk before the record changes; a replaced or removed document's bytes go only after
// the change is committed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blobs/blob_store.hpp"
#include "core/current_user.hpp"
#include "services/workspace_input.hpp"
#include "store/database.hpp"
#include "store/workspace_rows.hpp"


namespace tarnel::services {

class LimitsService;

// Every upload is refused above this, whatever the plan says.
constexpr std::int64_t k_max_upload_bytes = 20LL * 1024 * 1024;

struct DocumentInput {
    Change<std::string> title;
    NullableChange<std::string> description;
    NullableChange<std::string> custom_fields;
};

struct Upload {
    std::string filename;
    std::string mime_type;
    std::string_view bytes;
};

struct FileView {
    store::FileRow file;
    std::optional<store::Placement> placement;
};

struct BinderView {
    store::BinderRow binder;
    std::vector<store::FileRow> files;
    std::optional<store::Placement> placement;
};

class DocumentService {
public:
    DocumentService(store::Database& db, LimitsService& limits, blobs::BlobStore& blobs);

    FileView create_file(const CurrentUser& user, long long folder_id, const DocumentInput& input);
    FileView file(long long id);
    FileView update_file(long long id, const DocumentInput& input);
    FileView upload_to_file(const CurrentUser& user, long long id, const Upload& upload);
    FileView clear_file(long long id);
    void delete_file(long long id);
    FileView move_file(long long id, long long folder_id);

    BinderView create_binder(const CurrentUser& user, long long folder_id, const DocumentInput& input);
    BinderView binder(long long id);
    BinderView update_binder(long long id, const DocumentInput& input);
    void delete_binder(long long id);
    FileView upload_to_binder(const CurrentUser& user, long long binder_id, const Upload& upload);
    BinderView move_binder(long long id, long long folder_id);

    // The deposited document (404 when the file is an empty placeholder).
    blobs::BlobContent content(const store::FileRow& file);

    // Deposits for signed-in users and share visitors alike. `uploaded_by` is null for a visitor;
    // `limit_user` is whose plan caps the size. A placeholder that holds a document is replaced
    // only when `may_replace` (else 409).
    store::FileRow deposit(long long file_id, const Upload& upload, std::optional<long long> uploaded_by,
                           long long limit_user, bool may_replace);
    store::FileRow add_document(long long binder_id, const Upload& upload, std::optional<long long> uploaded_by,
                                long long limit_user);

private:
    // Size caps, then the bytes on disk; answers the stored name.
    std::string store_upload(const Upload& upload, long long limit_user);
    FileView file_view(soci::session& sql, long long id);
    BinderView binder_view(soci::session& sql, long long id);

    store::Database& m_db;
    LimitsService& m_limits;
    blobs::BlobStore& m_blobs;
};

// The visitor's file name reduced to a safe display name, and the media type to a plain type.
std::string clean_filename(std::string_view name);
std::string clean_mime_type(std::string_view type);

}  // namespace tarnel::services
