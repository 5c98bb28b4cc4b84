/*
 * Publishes workspace items under random tokens and decides whether a visitor's token and password
 * open them. Creating a share fixes its options once, keeping only those its kind supports. On the
 * visitor side admit is the gate: live_share finds the share and tests that it, its owner and its
 * item are still good, then check_password compares the password under a backoff kept in the
 * database. Refusals leave through fail, so a returned share has passed these tests.
 */
#include "services/share_service.hpp"

#include <algorithm>
#include <cctype>

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "core/json_fields.hpp"
#include "crypto/crypto.hpp"
#include "store/attempt_repo.hpp"
#include "store/document_repo.hpp"
#include "store/lookup_repo.hpp"
#include "store/note_repo.hpp"
#include "store/task_repo.hpp"
#include "store/user_repo.hpp"

namespace tarnel::services {
namespace {

// Must list the same kinds as item_visible: one added only here would pass this test in create and
// then be refused as an item not found.
bool known_kind(const std::string& kind) {
    return kind == "folder" || kind == "file" || kind == "binder" || kind == "note" || kind == "task" ||
           kind == "task_list";
}

// Ids are looked up per kind, so the same number can name a folder and a note. An unknown kind
// counts as not visible.
bool item_visible(soci::session& sql, const std::string& kind, long long id) {
    if (kind == "folder") return store::lookup::visible_folder(sql, id).has_value();
    if (kind == "file") return store::documents::visible_file(sql, id).has_value();
    if (kind == "binder") return store::documents::visible_binder(sql, id).has_value();
    if (kind == "note") return store::notes::find_visible(sql, id).has_value();
    if (kind == "task") return store::tasks::find_visible(sql, id).has_value();
    if (kind == "task_list") return store::task_lists::find_visible(sql, id).has_value();
    return false;
}

}  // namespace

bool kind_allows_upload(const std::string& kind) { return kind == "folder" || kind == "file" || kind == "binder"; }
bool kind_allows_blind(const std::string& kind) { return kind == "folder" || kind == "binder"; }

ShareService::ShareService(store::Database& db, DocumentService& documents, ShareLimits limits)
    : m_db(db), m_documents(documents), m_limits(limits) {}

store::ShareRow ShareService::create(const CurrentUser& user, const ShareInput& input) {
    if (!known_kind(input.shareable_type)) fail(ErrorKind::bad_request, "shares.bad_type");
    store::ShareRow share;
    // live_share accepts only hex tokens of up to 128 characters, so a change to the token format
    // has to be matched there.
    share.token = crypto::random_token(32);
    share.user_id = user.id;
    share.shareable_type = input.shareable_type;
    share.shareable_id = input.shareable_id;
    // Deposit options only where the kind has them, and only with deposit on.
    share.can_upload = input.can_upload && kind_allows_upload(input.shareable_type);
    // Each option depends on the one before. A file share asked for all three gets can_upload and
    // allow_overwrite but not dropbox_mode, since a file does not allow blind deposit; a note
    // share gets none of them.
    share.allow_overwrite = share.can_upload && input.allow_overwrite;
    share.dropbox_mode = share.can_upload && input.dropbox_mode && kind_allows_blind(input.shareable_type);
    // A missing or blank expiry gives a share without an end date.
    if (input.expires_at && !json::trim(*input.expires_at).empty()) {
        auto t = parse_iso(json::trim(*input.expires_at));
        if (!t) fail(ErrorKind::bad_request, "shares.bad_expiry");
        // Rewritten in the server's own form, because live_share compares this text directly with
        // now_iso().
        share.expires_at = to_iso(*t);
    }
    // An empty password means an open share, not an error. Hashing is done here, before the
    // transaction opens, so the transaction is not held during that work.
    if (input.password && !input.password->empty()) {
        if (input.password->size() < k_min_share_password) fail(ErrorKind::bad_request, "shares.password_too_short");
        if (input.password->size() > 1024) fail(ErrorKind::bad_request, "auth.password_too_long");
        share.password_hash = crypto::hash_password(*input.password);
    }
    return m_db.transaction([&](soci::session& sql) {
        // Checked in the transaction that inserts the share, and refused with the same rule
        // live_share applies on each visit.
        if (!item_visible(sql, share.shareable_type, share.shareable_id)) {
            fail(ErrorKind::unprocessable, "shares.item_not_found");
        }
        share.created_at = now_iso();
        auto stamp = share.created_at;
        share.id = store::shares::insert(sql, share, stamp);
        return share;
    });
}

std::vector<store::ShareRow> ShareService::list(const CurrentUser& user) {
    return m_db.read([&](soci::session& sql) { return store::shares::of_user(sql, user.id); });
}

void ShareService::revoke(const CurrentUser& user, long long share_id) {
    m_db.transaction([&](soci::session& sql) {
        auto share = store::shares::find(sql, share_id);
        if (!share) fail(ErrorKind::not_found, "request.not_found");
        // Administrators may revoke anyone's share. Unlike a visitor's lookup, this one tells a
        // missing share from someone else's.
        if (share->user_id != user.id && !user.is_admin()) fail(ErrorKind::forbidden, "shares.not_yours");
        store::shares::remove(sql, share_id);
    });
}

std::vector<ServerShare> ShareService::all() {
    return m_db.read([&](soci::session& sql) {
        std::vector<ServerShare> out;
        for (auto& share : store::shares::all(sql)) {
            auto owner = store::users::find_by_id(sql, share.user_id);
            // The share is moved only after its user_id has served for the lookup. A share whose
            // owner is not found is left out.
            if (owner) out.push_back({std::move(share), std::move(*owner)});
        }
        return out;
    });
}

store::ShareRow ShareService::live_share(soci::session& sql, const std::string& token) {
    // Tokens are ours (hex): anything else matches no share and never reaches the database,
    // which may refuse bytes that are not UTF-8.
    bool plausible = !token.empty() && token.size() <= 128 &&
                     std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isxdigit(c); });
    auto share = plausible ? store::shares::find_by_token(sql, token) : std::nullopt;
    // Unknown, expired, suspended and trashed all give this same answer, so a visitor cannot tell
    // which of them applies.
    if (!share) fail(ErrorKind::not_found, "shares.not_found");
    // A text comparison, which follows time order only while both sides use the same layout. A
    // share whose expiry equals the current time is already over.
    if (share->expires_at && *share->expires_at <= now_iso()) fail(ErrorKind::not_found, "shares.not_found");
    // A suspended account publishes nothing; its links answer again once it is reactivated.
    auto owner = store::users::find_by_id(sql, share->user_id);
    if (!owner || owner->is_suspended) fail(ErrorKind::not_found, "shares.not_found");
    if (!item_visible(sql, share->shareable_type, share->shareable_id)) fail(ErrorKind::not_found, "shares.not_found");
    return *share;
}

void ShareService::check_password(const store::ShareRow& share, const Visitor& visitor) {
    if (!share.password_hash) return;
    // A request without a password is turned away before the buckets are touched, so it does not
    // count as a guess.
    if (!visitor.password || visitor.password->empty()) fail(ErrorKind::password_required, "shares.password_required");
    // Guesses back off per visitor address first and per share much later, so that one guesser
    // does not lock out every other visitor.
    const std::string share_bucket = "share:" + std::to_string(share.id);
    // For share 12 and a visitor at address A the buckets are "share:12" and "share:12|A", so
    // failures on one share do not slow the same visitor on another.
    const std::string visitor_bucket = share_bucket + "|" + visitor.address;
    // Backoff takes milliseconds: the default limit of 900 seconds and the window of 15 minutes
    // both become 900000.
    auto backoff = [&](int free_failures) {
        return store::attempts::Backoff{free_failures, m_limits.max_backoff_seconds * 1000,
                                        std::chrono::duration_cast<std::chrono::milliseconds>(m_limits.window).count()};
    };
    const std::pair<std::string, store::attempts::Backoff> buckets[] = {
        {visitor_bucket, backoff(m_limits.free_password_failures_per_address)},
        {share_bucket, backoff(m_limits.free_password_failures_per_share)},
    };
    m_db.transaction([&](soci::session& sql) {
        // Order matters: a visitor who must wait is refused at the first bucket, before the one
        // shared with all other visitors is taken from.
        for (const auto& [bucket, limits] : buckets) {
            auto taken = store::attempts::take(sql, bucket, store::attempts::now_ms(), limits);
            if (!taken.allowed) fail_rate_limited("shares.too_many_attempts", taken.wait_seconds);
        }
    });
    // A password over 1024 bytes is handled as a wrong guess without being hashed; create does not
    // accept one that long. The comparison runs between two transactions, so neither stays open
    // for it.
    if (visitor.password->size() <= 1024 && crypto::verify_password(*visitor.password, *share.password_hash)) {
        m_db.transaction([&](soci::session& sql) {
            store::attempts::forgive(sql, visitor_bucket);
            store::attempts::give_back(sql, share_bucket);
        });
        return;
    }
    // The failure is recorded in a transaction that ends before fail is called, so the refusal
    // does not undo the count.
    m_db.transaction([&](soci::session& sql) {
        for (const auto& [bucket, limits] : buckets) store::attempts::failed(sql, bucket, store::attempts::now_ms(), limits);
    });
    fail(ErrorKind::password_required, "shares.password_required");
}

store::ShareRow ShareService::admit(const Visitor& visitor) {
    // The read is finished before check_password opens its own transactions; the share is carried
    // over by value.
    auto share = m_db.read([&](soci::session& sql) { return live_share(sql, visitor.token); });
    check_password(share, visitor);
    return share;
}

// The share is dropped: returning normally is the whole answer, and refusal comes through fail.
void ShareService::verify(const Visitor& visitor) { admit(visitor); }

}  // namespace tarnel::services
