/*
 * Stores accounts, their settings, sign-in sessions and attempt counters. Account lookups by id,
 * by e-mail or through a session share one SELECT and one set of bound targets: a fetch fills the
 * targets, finish completes the row, and the caller gets a copy. Times are strings supplied by the
 * caller, so expiry and window tests depend on them and not on the database clock. Where requests
 * may collide on a key, an ON CONFLICT clause settles the outcome within one statement.
 */
#include "store/user_repo.hpp"

#include "store/kept_statement.hpp"
#include "store/soci_optional.hpp"

namespace tarnel::store {
namespace {

// Columns are matched by position with UserInto::bind, so a column added here needs its target at
// the same place there.
const std::string k_select_user =
    "SELECT u.id, u.name, u.email, u.password_hash, u.role, u.is_suspended, u.awaiting_approval, u.plan_id, u.created_at, "
    "u.updated_at "
    "FROM users u ";

// Binds the columns of k_select_user into `row`; `finish` moves the nullable ones across.
struct UserInto {
    UserRow row;
    // NULLs are read through boost::optional and the flags as numbers. Until finish has run after
    // a fetch, the matching fields of `row` are stale or at their defaults.
    boost::optional<std::string> name;
    boost::optional<long long> plan_id;
    int suspended = 0;
    int awaiting = 0;

    void bind(soci::statement& st) {
        st.exchange(soci::into(row.id));
        st.exchange(soci::into(name));
        st.exchange(soci::into(row.email));
        st.exchange(soci::into(row.password_hash));
        st.exchange(soci::into(row.role));
        st.exchange(soci::into(suspended));
        st.exchange(soci::into(awaiting));
        st.exchange(soci::into(plan_id));
        st.exchange(soci::into(row.created_at));
        st.exchange(soci::into(row.updated_at));
    }

    void finish() {
        row.name = from_db(name);
        row.plan_id = from_db(plan_id);
        row.is_suspended = suspended != 0;
        row.awaiting_approval = awaiting != 0;
    }
};

// `where` is the rest of the statement and must hold one placeholder, for `param`. At most the
// first match is read.
template <typename Param>
std::optional<UserRow> select_one_user(soci::session& sql, const std::string& where, const Param& param) {
    UserInto u;
    soci::statement st(sql);
    st.exchange(soci::use(param));
    u.bind(st);
    st.alloc();
    st.prepare(k_select_user + where);
    st.define_and_bind();
    if (!st.execute(true)) return std::nullopt;
    u.finish();
    return u.row;
}

}  // namespace

namespace users {

std::optional<UserRow> find_by_email(soci::session& sql, const std::string& email) {
    return select_one_user(sql, "WHERE u.email = :email", email);
}

std::optional<UserRow> find_by_id(soci::session& sql, long long id) {
    return select_one_user(sql, "WHERE u.id = :id", id);
}

UserRow insert(soci::session& sql, const std::optional<std::string>& name, const std::string& email,
               const std::string& password_hash, const std::string& now, NewAccount kind) {
    boost::optional<long long> plan_id;
    sql << "SELECT id FROM plans WHERE is_default = 1 ORDER BY id LIMIT 1", soci::into(plan_id);
    // A missing default plan is no error: the account is then stored with a NULL plan_id.
    if (!sql.got_data()) plan_id = boost::none;
    long long id = 0;
    auto db_name = to_db(name);  // soci::use() keeps a reference: never bind a temporary
    std::string role = kind == NewAccount::admin ? "admin" : "member";
    // Bound twice below, for is_suspended and awaiting_approval, so a waiting account is also a
    // suspended one.
    int waiting = kind == NewAccount::awaiting_approval ? 1 : 0;
    sql << "INSERT INTO users (name, email, password_hash, role, is_suspended, awaiting_approval, plan_id, created_at, "
           "updated_at) VALUES (:name, :email, :hash, :role, :s, :w, :plan, :now, :now2) RETURNING id",
        soci::use(db_name), soci::use(email), soci::use(password_hash), soci::use(role), soci::use(waiting),
        soci::use(waiting), soci::use(plan_id), soci::use(now), soci::use(now), soci::into(id);
    // The first account of an empty server administers it. The claim's primary key decides a
    // race: a concurrent claimer waits for this transaction and then finds the name taken.
    boost::optional<long long> claimed;
    sql << "INSERT INTO server_claims (name, user_id, claimed_at) VALUES ('first_admin', :id, :now) "
           "ON CONFLICT (name) DO NOTHING RETURNING user_id",
        soci::use(id), soci::use(now), soci::into(claimed);
    // A conflict returns no row, so got_data is false for later accounts. What decides is the
    // 'first_admin' row, not the number of users. The flags are cleared along with the role
    // change, or a first account created as awaiting approval would stay suspended.
    if (sql.got_data() && claimed) {
        sql << "UPDATE users SET role = 'admin', is_suspended = 0, awaiting_approval = 0 WHERE id = :id",
            soci::use(id);
    }
    // Read back because the update above may have changed the role and flags.
    return *find_by_id(sql, id);
}

std::vector<SettingRow> settings(soci::session& sql, long long user_id) {
    std::vector<SettingRow> out;
    soci::rowset<soci::row> rows = (sql.prepare << "SELECT setting_key, setting_value FROM user_settings "
                                                   "WHERE user_id = :id ORDER BY setting_key",
                                    soci::use(user_id));
    for (const auto& r : rows) {
        SettingRow s;
        s.key = r.get<std::string>(0);
        if (r.get_indicator(1) != soci::i_null) s.value = r.get<std::string>(1);
        out.push_back(std::move(s));
    }
    return out;
}

// Leaving out `except_key` makes the answer fit both a new and a changed key: with a, b and c
// stored, b gives 2 and d gives 3, so after an upsert the total is one more, 3 or 4.
long long setting_count(soci::session& sql, long long user_id, const std::string& except_key) {
    long long n = 0;
    sql << "SELECT COUNT(*) FROM user_settings WHERE user_id = :u AND setting_key <> :k", soci::use(user_id),
        soci::use(except_key), soci::into(n);
    return n;
}

void upsert_setting(soci::session& sql, long long user_id, const std::string& key,
                    const std::optional<std::string>& value, const std::string& now) {
    auto db_value = to_db(value);
    sql << "INSERT INTO user_settings (user_id, setting_key, setting_value, updated_at) VALUES (:u, :k, :v, :t) "
           "ON CONFLICT (user_id, setting_key) DO UPDATE SET setting_value = excluded.setting_value, "
           "updated_at = excluded.updated_at",
        soci::use(user_id), soci::use(key), soci::use(db_value), soci::use(now);
}

}  // namespace users

namespace sessions {

void insert(soci::session& sql, long long user_id, const std::string& token_hash, const std::string& created_at,
            const std::string& expires_at) {
    sql << "INSERT INTO sessions (user_id, token_hash, created_at, expires_at) VALUES (:u, :h, :c, :e)",
        soci::use(user_id), soci::use(token_hash), soci::use(created_at), soci::use(expires_at);
}

namespace {

// Runs for every signed-in request.
struct UserBySession : KeptQuery {
    static inline const std::string text =
        k_select_user + "JOIN sessions s ON s.user_id = u.id WHERE s.token_hash = :h AND s.expires_at > :now";
    // Bound by reference, so find_user can run the kept statement again just by assigning new
    // values to these members first.
    std::string token_hash, now;
    UserInto u;

    void bind(soci::statement& st) {
        st.exchange(soci::use(token_hash));
        st.exchange(soci::use(now));
        u.bind(st);
    }
};

}  // namespace

std::optional<UserRow> find_user(soci::session& sql, const std::string& token_hash, const std::string& now) {
    auto& q = kept<UserBySession>(sql);
    q.token_hash = token_hash;
    q.now = now;
    if (!q.run()) return std::nullopt;
    q.u.finish();
    // Returned as a copy, since the next lookup fills the kept object anew.
    return q.u.row;
}

// Mirrors the test in find_user: a session whose expires_at equals `now` is already refused there
// and is deleted here.
void delete_expired(soci::session& sql, const std::string& now) {
    sql << "DELETE FROM sessions WHERE expires_at <= :now", soci::use(now);
}

}  // namespace sessions

namespace rate_limits {

int attempts(soci::session& sql, const std::string& bucket, const std::string& window_start_min) {
    int count = 0;
    sql << "SELECT attempts FROM rate_limits WHERE bucket = :b AND window_start > :w", soci::use(bucket),
        soci::use(window_start_min), soci::into(count);
    return sql.got_data() ? count : 0;
}

// Both CASE tests see the row as it was before the update, so count and start change together.
// With 3 attempts in a window begun at 12:00, a minimum of 11:50 gives 4 and keeps 12:00; a
// minimum of 12:00 gives 1 and starts at `now`. Further hits do not lengthen a window.
int hit(soci::session& sql, const std::string& bucket, const std::string& now, const std::string& window_start_min) {
    int count = 0;
    sql << "INSERT INTO rate_limits (bucket, window_start, attempts) VALUES (:b, :now, 1) "
           "ON CONFLICT (bucket) DO UPDATE SET "
           "attempts = CASE WHEN rate_limits.window_start > :w THEN rate_limits.attempts + 1 ELSE 1 END, "
           "window_start = CASE WHEN rate_limits.window_start > :w2 THEN rate_limits.window_start ELSE :now2 END "
           "RETURNING attempts",
        soci::use(bucket), soci::use(now), soci::use(window_start_min), soci::use(window_start_min), soci::use(now),
        soci::into(count);
    return count;
}

// With the row gone, attempts answers 0 and the next hit opens a window at 1.
void reset(soci::session& sql, const std::string& bucket) {
    sql << "DELETE FROM rate_limits WHERE bucket = :b", soci::use(bucket);
}

}  // namespace rate_limits

}  // namespace tarnel::store
