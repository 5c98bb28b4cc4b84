#pragma once
// Public links: creating, listing and revoking them (signed-in side), and everything a visitor
// with a link may do: read the shared item, unlock it with its password, download and deposit
// documents within it, and ask for it to be printed on the owner's printer. The share's options
// (expiry, password, deposit, overwrite, blind mode) are enforced here on every request.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "blobs/blob_store.hpp"
#include "core/current_user.hpp"
#include "services/document_service.hpp"
#include "store/database.hpp"
#include "store/share_repo.hpp"
#include "store/user_repo.hpp"
#include "store/workspace_rows.hpp"

namespace tarnel::services {

struct ShareInput {
    std::string shareable_type;
    long long shareable_id = 0;
    bool can_upload = false;
    bool dropbox_mode = false;
    bool allow_overwrite = false;
    std::optional<std::string> password;
    std::optional<std::string> expires_at;
};

// What a visitor asks with: the link's token, the password if one was sent, and where from.
struct Visitor {
    std::string token;
    std::optional<std::string> password;
    std::string address;
};

struct PublicItem {
    std::string item_type;  // task, note, file, binder
    store::TaskRow task;
    store::NoteRow note;
    store::FileRow file;
    store::BinderRow binder;
    std::vector<store::FileRow> binder_files;
};

// The shared item, by kind: title and description always; the rest as the kind has it.
struct PublicEntity {
    std::optional<long long> id;
    std::string title;
    std::optional<std::string> description;
    std::optional<std::string> content;      // note
    std::vector<store::TaskRow> tasks;       // task list
    std::optional<store::TaskRow> task;      // task
    std::optional<store::FileRow> file;      // file
    std::vector<store::FileRow> files;       // binder
    std::vector<PublicItem> items;           // folder
};

struct PublicShare {
    store::ShareRow share;
    PublicEntity entity;
};

// A share as administrators see it: with the account that published it.
struct ServerShare {
    store::ShareRow share;
    store::UserRow owner;
};

// A share password is at least this long (a link is public; its password is all that guards it).
constexpr std::size_t k_min_share_password = 8;

struct ShareLimits {
    // Wrong passwords before each next guess must wait (1 s, doubling up to max_backoff_seconds).
    int free_password_failures_per_address = 5;
    int free_password_failures_per_share = 100;
    long long max_backoff_seconds = 15 * 60;
    int prints_per_share = 10;
    // Anonymous deposits: per share and per visitor address in `window`, and bytes per share.
    int deposits_per_share = 200;
    int deposits_per_address = 50;
    long long deposit_bytes_per_share = 1024LL * 1024 * 1024;
    std::chrono::minutes window{15};  // print counts; password failures older than this are forgotten
};

class ShareService {
public:
    ShareService(store::Database& db, DocumentService& documents, ShareLimits limits = {});

    store::ShareRow create(const CurrentUser& user, const ShareInput& input);
    std::vector<store::ShareRow> list(const CurrentUser& user);
    void revoke(const CurrentUser& user, long long share_id);
    // Every share of the server with its owner, newest first (admins revoke them with revoke()).
    std::vector<ServerShare> all();

    PublicShare open(const Visitor& visitor);
    void verify(const Visitor& visitor);
    // The document and where it lies; 403 in blind mode.
    std::pair<store::FileRow, blobs::BlobContent> download(const Visitor& visitor, long long file_id);
    // file_id > 0: that placeholder; 0: a new document in the shared binder, or in `binder_id`
    // of the shared folder.
    store::FileRow deposit(const Visitor& visitor, long long file_id, std::optional<long long> binder_id,
                           const Upload& upload);
    // Queues a print of the shared item on its owner's printer. A visitor needs the share's
    // password like for every public request; a signed-in user (`member`) does not.
    long long print(const Visitor& visitor, const CurrentUser* member, const std::optional<std::string>& share_url);

private:
    // The live share of a token with a live item (404 otherwise), its password checked.
    store::ShareRow admit(const Visitor& visitor);
    store::ShareRow live_share(soci::session& sql, const std::string& token);
    void check_password(const store::ShareRow& share, const Visitor& visitor);
    // The file when the share reaches it (404 otherwise).
    store::FileRow reachable_file(soci::session& sql, const store::ShareRow& share, long long file_id);
    PublicEntity read_entity(soci::session& sql, const store::ShareRow& share);
    store::FileRow deposit_reserved(const store::ShareRow& share, long long file_id, std::optional<long long> binder_id,
                                    const Upload& upload);
    // Counts a deposit of `bytes` against the share's limits (429, 413) before it is stored.
    void reserve_deposit(const store::ShareRow& share, const Visitor& visitor, long long bytes);

    store::Database& m_db;
    DocumentService& m_documents;
    ShareLimits m_limits;
};

// Whether the kind lets visitors deposit, replace deposited documents, and deposit blind.
bool kind_allows_upload(const std::string& kind);
bool kind_allows_blind(const std::string& kind);

}  // namespace tarnel::services
