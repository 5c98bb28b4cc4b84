/*
 * Reads and changes user accounts and deletes their sessions with SQL on the session the caller
 * passes in. No function here opens a transaction or calls another, so a caller that wants a
 * suspension, the count of remaining admins and the end of sessions to hold together must combine
 * them itself.
 */
#include "store/account_admin_repo.hpp"

#include "store/soci_optional.hpp"
#include "store/sql_rows.hpp"

namespace tarnel::store::accounts {

std::vector<UserRow> all(soci::session& sql) {
    std::vector<UserRow> out;
    // A single row is bound once and overwritten by each fetch; push_back copies it before the
    // next one arrives.
    UserRow row;
    boost::optional<std::string> name;
    boost::optional<long long> plan_id;
    int suspended = 0;
    int awaiting = 0;
    for_each_row(
        sql,
        "SELECT id, name, email, role, is_suspended, awaiting_approval, plan_id, created_at, updated_at FROM users "
        "ORDER BY email, id",
        {},
        [&](soci::statement& st) {
            // Columns are bound by position, so these calls must keep the order of the SELECT
            // list.
            st.exchange(soci::into(row.id));
            st.exchange(soci::into(name));
            st.exchange(soci::into(row.email));
            st.exchange(soci::into(row.role));
            st.exchange(soci::into(suspended));
            st.exchange(soci::into(awaiting));
            st.exchange(soci::into(plan_id));
            st.exchange(soci::into(row.created_at));
            st.exchange(soci::into(row.updated_at));
        },
        [&] {
            row.name = from_db(name);
            row.plan_id = from_db(plan_id);
            row.is_suspended = suspended != 0;
            row.awaiting_approval = awaiting != 0;
            out.push_back(row);
        });
    return out;
}

void update(soci::session& sql, long long id, const std::string& role, bool suspended, std::optional<long long> plan_id,
            const std::string& now) {
    // Used twice in the statement: an awaiting value of 1 times flag 0 becomes 0, while times flag
    // 1 it stays 1, so suspending does not approve.
    int flag = suspended ? 1 : 0;
    // A nullopt plan is written as NULL, clearing the plan instead of leaving it unchanged.
    auto plan = to_db(plan_id);
    // Activating an account that awaited approval approves it.
    sql << "UPDATE users SET role = :r, is_suspended = :s, awaiting_approval = awaiting_approval * :s2, plan_id = :p, "
           "updated_at = :now WHERE id = :id",
        soci::use(role), soci::use(flag), soci::use(flag), soci::use(plan), soci::use(now), soci::use(id);
}

// Leaves out the given account, so 0 means that no active admin would remain without it.
long long other_active_admins(soci::session& sql, long long except_id) {
    long long n = 0;
    sql << "SELECT COUNT(*) FROM users WHERE role = 'admin' AND is_suspended = 0 AND id <> :id", soci::use(except_id),
        soci::into(n);
    return n;
}

void end_sessions(soci::session& sql, long long user_id) {
    sql << "DELETE FROM sessions WHERE user_id = :u", soci::use(user_id);
}

}  // namespace tarnel::store::accounts
