/*
 * Creates accounts, signs users in and turns bearer tokens back into users. Registration and the
 * operator's admin creation meet in create_account, which runs its cheap checks before the costly
 * password hash. Login charges its attempt buckets first, verifies the password, settles the
 * buckets and then opens a session whose token is stored only as a hash. Authenticate later finds
 * the user through that same hash. E-mails are normalized on both paths, so a lookup matches what
 * was stored.
 */
#include "services/auth_service.hpp"

#include <algorithm>

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "core/json_fields.hpp"
#include "crypto/crypto.hpp"
#include "store/attempt_repo.hpp"

namespace tarnel::services {
namespace {

bool plausible_email(std::string_view email) {
    auto at = email.find('@');
    return email.size() <= 254 && at != std::string_view::npos && at > 0 && at == email.rfind('@') &&
           email.find('.', at) != std::string_view::npos && email.back() != '.' &&
           email.find_first_of(" \t\r\n") == std::string_view::npos;
}

// Recognizes the violation by the exception's text, case-sensitively, so a driver that words it
// differently would surface as a general error.
bool is_unique_violation(const std::exception& e) {
    std::string what = e.what();
    return what.find("UNIQUE") != std::string::npos || what.find("unique") != std::string::npos ||
           what.find("duplicate key") != std::string::npos;
}

const char* suspension_text(const store::UserRow& user) {
    return user.awaiting_approval ? "auth.awaiting_approval" : "auth.suspended";
}

}  // namespace

std::string normalize_email(std::string_view email) {
    auto out = json::trim(email);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

CurrentUser to_current_user(const store::UserRow& row) {
    CurrentUser user;
    user.id = row.id;
    user.name = row.name;
    user.email = row.email;
    // A role text that is not recognized gets guest instead of an error.
    user.role = role_from_string(row.role).value_or(Role::guest);
    user.plan_id = row.plan_id;
    return user;
}

AuthService::AuthService(store::Database& db, AuthPolicy policy)
    : m_db(db), m_policy(policy), m_dummy_hash(crypto::hash_password(crypto::random_token(16))) {}

// The match is exact: "Open" gives nullopt, leaving the caller to decide what to do.
std::optional<Registration> registration_from_string(std::string_view text) {
    if (text == "approval") return Registration::approval;
    if (text == "open") return Registration::open;
    if (text == "closed") return Registration::closed;
    return std::nullopt;
}

store::UserRow AuthService::register_user(const std::optional<std::string>& name, const std::string& email,
                                          const std::string& password, const std::string& address) {
    if (m_policy.registration == Registration::closed) fail(ErrorKind::forbidden, "auth.registration_closed");
    return create_account(name, email, password,
                          m_policy.registration == Registration::open ? store::users::NewAccount::member
                                                                      : store::users::NewAccount::awaiting_approval,
                          address);
}

store::UserRow AuthService::create_admin(const std::optional<std::string>& name, const std::string& email,
                                         const std::string& password) {
    // Passes no address, so the hourly registration limit is skipped along with the policy.
    return create_account(name, email, password, store::users::NewAccount::admin);
}

store::UserRow AuthService::create_account(const std::optional<std::string>& name, const std::string& email_in,
                                           const std::string& password, store::users::NewAccount kind,
                                           const std::string& address) {
    auto email = normalize_email(email_in);
    if (!plausible_email(email)) fail(ErrorKind::bad_request, "auth.email_invalid");
    // Both bounds count bytes, not characters: four "é" in UTF-8 make 8 and pass.
    if (password.size() < 8) fail(ErrorKind::bad_request, "auth.password_too_short");
    if (password.size() > 1024) fail(ErrorKind::bad_request, "auth.password_too_long");
    std::optional<std::string> clean_name;
    if (name) {
        auto trimmed = json::trim(*name);
        if (trimmed.size() > 200) fail(ErrorKind::bad_request, "auth.name_too_long");
        // A name of blanks only is stored as absent.
        if (!trimmed.empty()) clean_name = trimmed;
    }
    // This gives an early answer before the rate limit and the hash; the insert below still
    // handles two registrations that pass here together.
    if (m_db.read([&](soci::session& sql) { return store::users::find_by_email(sql, email); })) {
        fail(ErrorKind::conflict, "auth.email_taken");
    }
    if (!address.empty()) {
        m_db.transaction([&](soci::session& sql) {
            auto t = now();
            auto count = store::rate_limits::hit(sql, "register:" + address, to_iso(t), to_iso(t - std::chrono::hours(1)));
            // With the default of 20, a count of 20 passes and 21 is refused. The throw leaves the
            // transaction, so the refused hit is not kept.
            if (count > m_policy.registrations_per_address) fail_rate_limited("auth.too_many_registrations", 3600);
        });
    }
    // Hashed outside the transaction, so the slow work does not hold it open.
    auto hash = crypto::hash_password(password);
    try {
        return m_db.transaction([&](soci::session& sql) {
            return store::users::insert(sql, clean_name, email, hash, now_iso(), kind);
        });
    } catch (const AppError&) {
        // An AppError keeps its kind and message; the text test below is for other exceptions.
        throw;
    } catch (const std::exception& e) {
        if (is_unique_violation(e)) fail(ErrorKind::conflict, "auth.email_taken");  // lost a race
        throw;
    }
}

SignIn AuthService::login(const std::string& email_in, const std::string& password, const std::string& address) {
    auto email = normalize_email(email_in);
    // The account from this address backs off first; the account from anywhere and the address
    // on any account later, so that a stranger's guesses slow the real user down without
    // shutting them out.
    const std::string pair_bucket = "login:" + email + "|" + address;
    const std::string account_bucket = "login:account:" + email;
    const std::string address_bucket = "login:address:" + address;
    auto backoff = [&](int free_failures) {
        // The limits are in milliseconds: by default the longest wait is 900 s, or 900000, and the
        // window 60 minutes, or 3600000.
        return store::attempts::Backoff{
            free_failures, m_policy.max_backoff_seconds * 1000,
            std::chrono::duration_cast<std::chrono::milliseconds>(m_policy.failure_window).count()};
    };
    const std::pair<std::string, store::attempts::Backoff> buckets[] = {
        {pair_bucket, backoff(m_policy.free_failures_per_account_and_address)},
        {account_bucket, backoff(m_policy.free_failures_per_account)},
        {address_bucket, backoff(m_policy.free_failures_per_address)},
    };
    // Attempts are charged before the password is checked, so parallel guesses cannot all slip
    // through while none has yet been recorded as failed.
    m_db.transaction([&](soci::session& sql) {
        for (const auto& [bucket, limits] : buckets) {
            auto taken = store::attempts::take(sql, bucket, store::attempts::now_ms(), limits);
            if (!taken.allowed) fail_rate_limited("auth.too_many_attempts", taken.wait_seconds);  // rolls every take back
        }
    });
    auto user = m_db.read([&](soci::session& sql) { return store::users::find_by_email(sql, email); });
    // The order matters: verification runs for an unknown e-mail too, against the dummy hash, and
    // the final test of user keeps that case from succeeding.
    bool ok = crypto::verify_password(password, user ? user->password_hash : m_dummy_hash) && user;
    if (ok) {
        m_db.transaction([&](soci::session& sql) {
            store::attempts::forgive(sql, pair_bucket);
            store::attempts::forgive(sql, account_bucket);
            // The address gets back just this attempt. Forgiving it fully would let a sign-in to
            // one account wipe out failures against others.
            store::attempts::give_back(sql, address_bucket);
        });
    } else {
        m_db.transaction([&](soci::session& sql) {
            for (const auto& [bucket, limits] : buckets) store::attempts::failed(sql, bucket, store::attempts::now_ms(), limits);
        });
    }
    // A suspended account answers the same to a right and a wrong password, so that its
    // refusal is no oracle for guessing.
    if (user && user->is_suspended) fail(ErrorKind::forbidden, suspension_text(*user));
    if (!ok) fail(ErrorKind::unauthorized, "auth.invalid_credentials");
    // The plain token leaves only in the returned SignIn.
    auto token = crypto::random_token(32);
    m_db.transaction([&](soci::session& sql) {
        // One time serves cleanup, start and expiry, so the session lasts exactly the policy's
        // lifetime, 720 hours by default.
        auto t = now();
        store::sessions::delete_expired(sql, to_iso(t));
        store::sessions::insert(sql, user->id, crypto::token_hash(token), to_iso(t),
                                to_iso(t + std::chrono::duration_cast<std::chrono::seconds>(m_policy.session_lifetime)));
    });
    return SignIn{token, *user};
}

CurrentUser AuthService::authenticate(std::string_view token) {
    // Bounds the input before it is hashed: 256 bytes pass, 257 do not.
    if (token.size() > 256) fail(ErrorKind::unauthorized, "auth.required");
    auto user = m_db.read([&](soci::session& sql) {
        return store::sessions::find_user(sql, crypto::token_hash(token), now_iso());
    });
    if (!user) fail(ErrorKind::unauthorized, "auth.session_expired");
    // Checked on each call, so a session that still exists stops working once its account is
    // suspended.
    if (user->is_suspended) fail(ErrorKind::forbidden, suspension_text(*user));
    return to_current_user(*user);
}

UserWithSettings AuthService::me(long long user_id) {
    return m_db.read([&](soci::session& sql) {
        auto user = store::users::find_by_id(sql, user_id);
        if (!user) fail(ErrorKind::unauthorized, "auth.required");
        return UserWithSettings{*user, store::users::settings(sql, user_id)};
    });
}

}  // namespace tarnel::services
