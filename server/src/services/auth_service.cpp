#include "services/auth_service.hpp"

#include <algorithm>

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "core/json_fields.hpp"
#include "crypto/crypto.hpp"

namespace tarnel::services {
namespace {

bool plausible_email(std::string_view email) {
    auto at = email.find('@');
    return email.size() <= 254 && at != std::string_view::npos && at > 0 && at == email.rfind('@') &&
           email.find('.', at) != std::string_view::npos && email.back() != '.' &&
           email.find_first_of(" \t\r\n") == std::string_view::npos;
}

bool is_unique_violation(const std::exception& e) {
    std::string what = e.what();
    return what.find("UNIQUE") != std::string::npos || what.find("unique") != std::string::npos ||
           what.find("duplicate key") != std::string::npos;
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
    user.role = role_from_string(row.role).value_or(Role::guest);
    user.plan_id = row.plan_id;
    return user;
}

AuthService::AuthService(store::Database& db, AuthPolicy policy)
    : m_db(db), m_policy(policy), m_dummy_hash(crypto::hash_password(crypto::random_token(16))) {}

store::UserRow AuthService::register_user(const std::optional<std::string>& name, const std::string& email_in,
                                          const std::string& password) {
    auto email = normalize_email(email_in);
    if (!plausible_email(email)) fail(ErrorKind::bad_request, "auth.email_invalid");
    if (password.size() < 8) fail(ErrorKind::bad_request, "auth.password_too_short");
    if (password.size() > 1024) fail(ErrorKind::bad_request, "auth.password_too_long");
    std::optional<std::string> clean_name;
    if (name) {
        auto trimmed = json::trim(*name);
        if (trimmed.size() > 200) fail(ErrorKind::bad_request, "auth.name_too_long");
        if (!trimmed.empty()) clean_name = trimmed;
    }
    if (m_db.read([&](soci::session& sql) { return store::users::find_by_email(sql, email); })) {
        fail(ErrorKind::conflict, "auth.email_taken");
    }
    auto hash = crypto::hash_password(password);
    try {
        return m_db.transaction([&](soci::session& sql) {
            return store::users::insert(sql, clean_name, email, hash, now_iso());
        });
    } catch (const AppError&) {
        throw;
    } catch (const std::exception& e) {
        if (is_unique_violation(e)) fail(ErrorKind::conflict, "auth.email_taken");  // lost a race
        throw;
    }
}

SignIn AuthService::login(const std::string& email_in, const std::string& password, const std::string& address) {
    auto email = normalize_email(email_in);
    auto window_start = to_iso(now() - m_policy.failure_window);
    const std::string account_bucket = "login:account:" + email;
    const std::string address_bucket = "login:address:" + address;
    auto user = m_db.read([&](soci::session& sql) {
        if (store::rate_limits::attempts(sql, account_bucket, window_start) >= m_policy.max_failures_per_account ||
            store::rate_limits::attempts(sql, address_bucket, window_start) >= m_policy.max_failures_per_address) {
            fail(ErrorKind::rate_limited, "auth.too_many_attempts");
        }
        return store::users::find_by_email(sql, email);
    });
    bool ok = crypto::verify_password(password, user ? user->password_hash : m_dummy_hash) && user;
    if (!ok) {
        m_db.transaction([&](soci::session& sql) {
            auto t = now_iso();
            store::rate_limits::hit(sql, account_bucket, t, window_start);
            store::rate_limits::hit(sql, address_bucket, t, window_start);
        });
        fail(ErrorKind::unauthorized, "auth.invalid_credentials");
    }
    if (user->is_suspended) fail(ErrorKind::forbidden, "auth.suspended");
    auto token = crypto::random_token(32);
    m_db.transaction([&](soci::session& sql) {
        auto t = now();
        store::rate_limits::reset(sql, account_bucket);
        store::sessions::delete_expired(sql, to_iso(t));
        store::sessions::insert(sql, user->id, crypto::token_hash(token), to_iso(t),
                                to_iso(t + std::chrono::duration_cast<std::chrono::seconds>(m_policy.session_lifetime)));
    });
    return SignIn{token, *user};
}

CurrentUser AuthService::authenticate(std::string_view token) {
    if (token.size() > 256) fail(ErrorKind::unauthorized, "auth.required");
    auto user = m_db.read([&](soci::session& sql) {
        return store::sessions::find_user(sql, crypto::token_hash(token), now_iso());
    });
    if (!user) fail(ErrorKind::unauthorized, "auth.session_expired");
    if (user->is_suspended) fail(ErrorKind::forbidden, "auth.suspended");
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
