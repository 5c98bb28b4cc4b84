/*
 * Reads and writes plans and users' own limits, and counts what a user has created. Nullable limit
 * columns pass through LimitsInto on the way out and LimitsUse on the way in, so the rest of the
 * server sees plain LimitValues. The plan reads share one column list and one row loop, while the
 * combined lookup of plan and override limits runs through a kept statement. No function here
 * opens a transaction, so a caller that chains several writes has to hold one if they must succeed
 * together.
 */
#include "store/plan_repo.hpp"

#include "store/kept_statement.hpp"
#include "store/soci_optional.hpp"
#include "store/sql_rows.hpp"

namespace tarnel::store {
namespace {

// Fetch targets for the four nullable limits. SOCI writes into these members by address, so the
// object must stay in place until the last fetch, and values() is meaningful only after a row has
// arrived.
struct LimitsInto {
    boost::optional<long long> folders, file_size, tasks, notes;

    LimitValues values() const {
        return LimitValues{from_db(folders), from_db(file_size), from_db(tasks), from_db(notes)};
    }
};

// Bind sources for the four limits. soci::use keeps a reference, so the converted values live in a
// named object that outlasts the statement.
struct LimitsUse {
    boost::optional<long long> folders, file_size, tasks, notes;

    explicit LimitsUse(const LimitValues& v)
        : folders(to_db(v.max_folders)),
          file_size(to_db(v.max_file_size_mb)),
          tasks(to_db(v.max_tasks)),
          notes(to_db(v.max_notes)) {}
};

const std::string k_select_plan =
    "SELECT id, name, is_default, max_folders, max_file_size_mb, max_tasks, max_notes, created_at, updated_at "
    "FROM plans ";

// `where` is appended to the SQL text as it stands, so values belong in `params`, in placeholder
// order.
std::vector<PlanRow> select_plans(soci::session& sql, const std::string& where, const std::vector<long long>& params) {
    std::vector<PlanRow> out;
    PlanRow row;
    int is_default = 0;
    LimitsInto l;
    for_each_row(
        sql, k_select_plan + where, params,
        [&](soci::statement& st) {
            // Targets are matched by position: this order must follow the column list in
            // k_select_plan, or values land in the wrong fields.
            st.exchange(soci::into(row.id));
            st.exchange(soci::into(row.name));
            st.exchange(soci::into(is_default));
            st.exchange(soci::into(l.folders));
            st.exchange(soci::into(l.file_size));
            st.exchange(soci::into(l.tasks));
            st.exchange(soci::into(l.notes));
            st.exchange(soci::into(row.created_at));
            st.exchange(soci::into(row.updated_at));
        },
        [&] {
            // `row` is reused for each fetch. The flag and the limits are converted here, before
            // the copy goes into the result.
            row.is_default = is_default != 0;
            row.limits = l.values();
            out.push_back(row);
        });
    return out;
}

// The query must have one placeholder, for the user id, and return a single number.
long long count(soci::session& sql, const std::string& query, long long user_id) {
    long long n = 0;
    sql << query, soci::use(user_id), soci::into(n);
    return n;
}

}  // namespace

namespace plans {

std::vector<PlanRow> all(soci::session& sql) {
    return select_plans(sql, "ORDER BY id", {});
}

std::optional<PlanRow> find(soci::session& sql, long long id) {
    auto rows = select_plans(sql, "WHERE id = :id", {id});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// If several plans carry the flag, the lowest id wins, so the answer is stable.
std::optional<PlanRow> find_default(soci::session& sql) {
    auto rows = select_plans(sql, "WHERE is_default = 1 ORDER BY id LIMIT 1", {});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

long long insert(soci::session& sql, const PlanRow& plan, const std::string& now) {
    LimitsUse l(plan.limits);
    int is_default = plan.is_default ? 1 : 0;
    long long id = 0;
    // A new plan gets the same time for created_at and updated_at, and the database hands back the
    // id it assigned.
    sql << "INSERT INTO plans (name, is_default, max_folders, max_file_size_mb, max_tasks, max_notes, created_at, "
           "updated_at) VALUES (:n, :d, :f, :s, :t, :o, :c, :u) RETURNING id",
        soci::use(plan.name), soci::use(is_default), soci::use(l.folders), soci::use(l.file_size), soci::use(l.tasks),
        soci::use(l.notes), soci::use(now), soci::use(now), soci::into(id);
    return id;
}

void update(soci::session& sql, const PlanRow& plan, const std::string& now) {
    LimitsUse l(plan.limits);
    int is_default = plan.is_default ? 1 : 0;
    // created_at is left alone. An id that matches no plan changes nothing and raises no error.
    sql << "UPDATE plans SET name = :n, is_default = :d, max_folders = :f, max_file_size_mb = :s, max_tasks = :t, "
           "max_notes = :o, updated_at = :u WHERE id = :id",
        soci::use(plan.name), soci::use(is_default), soci::use(l.folders), soci::use(l.file_size), soci::use(l.tasks),
        soci::use(l.notes), soci::use(now), soci::use(plan.id);
}

void remove(soci::session& sql, long long id) {
    sql << "DELETE FROM plans WHERE id = :id", soci::use(id);
}

// Plans that are not flagged are skipped, so their updated_at stays as it was. The kept plan is
// not flagged here; that takes insert or update.
void clear_default_except(soci::session& sql, long long keep_id, const std::string& now) {
    sql << "UPDATE plans SET is_default = 0, updated_at = :u WHERE is_default = 1 AND id <> :id", soci::use(now),
        soci::use(keep_id);
}

void move_users(soci::session& sql, long long from_plan, std::optional<long long> to_plan, const std::string& now) {
    // nullopt becomes NULL: moving from plan 3 to nullopt sets plan_id to NULL for the users who
    // were on plan 3.
    auto target = to_db(to_plan);
    sql << "UPDATE users SET plan_id = :to, updated_at = :u WHERE plan_id = :from", soci::use(target), soci::use(now),
        soci::use(from_plan);
}

}  // namespace plans

namespace user_limits {

LimitValues find(soci::session& sql, long long user_id) {
    LimitsInto l;
    sql << "SELECT max_folders, max_file_size_mb, max_tasks, max_notes FROM user_limits WHERE user_id = :u",
        soci::use(user_id), soci::into(l.folders), soci::into(l.file_size), soci::into(l.tasks), soci::into(l.notes);
    // Without a row the targets hold nothing usable, so an empty set of limits is returned
    // instead.
    if (!sql.got_data()) return {};
    return l.values();
}

namespace {

// Read before every creation.
struct LimitSources : KeptQuery {
    // The LEFT JOINs keep the user's row when there is no plan or no override row; the absent side
    // then reads as NULLs. The plan's four columns come first, the user's own after them.
    static constexpr const char* text =
        "SELECT p.max_folders, p.max_file_size_mb, p.max_tasks, p.max_notes, "
        "ul.max_folders, ul.max_file_size_mb, ul.max_tasks, ul.max_notes "
        "FROM users u LEFT JOIN plans p ON p.id = u.plan_id LEFT JOIN user_limits ul ON ul.user_id = u.id "
        "WHERE u.id = :u";
    // bind() ties :u to this member by reference, so a new value set before run() is what the next
    // execution uses.
    long long user_id = 0;
    LimitsInto plan, own;

    void bind(soci::statement& st) {
        st.exchange(soci::use(user_id));
        // Plan first, then own, in step with the eight selected columns; swapping them would
        // exchange plan limits and overrides.
        for (auto* l : {&plan, &own}) {
            st.exchange(soci::into(l->folders));
            st.exchange(soci::into(l->file_size));
            st.exchange(soci::into(l->tasks));
            st.exchange(soci::into(l->notes));
        }
    }
};

}  // namespace

Sources sources(soci::session& sql, long long user_id) {
    auto& q = kept<LimitSources>(sql);
    q.user_id = user_id;
    // No row means the user does not exist. A user without a plan still gives a row, with the plan
    // side all nullopt.
    if (!q.run()) return {};
    return {q.plan.values(), q.own.values()};
}

void put(soci::session& sql, long long user_id, const LimitValues& limits, const std::string& now) {
    // Tests for presence, not value: a limit of -1 or 0 counts as an override and keeps the row.
    if (!limits.max_folders && !limits.max_file_size_mb && !limits.max_tasks && !limits.max_notes) {
        sql << "DELETE FROM user_limits WHERE user_id = :u", soci::use(user_id);
        return;
    }
    LimitsUse l(limits);
    // Inserts the row or overwrites the one already there. A limit passed as nullopt is written as
    // NULL, so an earlier override for it is dropped, not kept.
    sql << "INSERT INTO user_limits (user_id, max_folders, max_file_size_mb, max_tasks, max_notes, updated_at) "
           "VALUES (:u, :f, :s, :t, :o, :now) ON CONFLICT (user_id) DO UPDATE SET max_folders = excluded.max_folders, "
           "max_file_size_mb = excluded.max_file_size_mb, max_tasks = excluded.max_tasks, "
           "max_notes = excluded.max_notes, updated_at = excluded.updated_at",
        soci::use(user_id), soci::use(l.folders), soci::use(l.file_size), soci::use(l.tasks), soci::use(l.notes),
        soci::use(now);
}

}  // namespace user_limits

namespace usage {

long long folders(soci::session& sql, long long user_id) {
    return count(sql, "SELECT COUNT(*) FROM folders WHERE created_by = :u AND deleted_at IS NULL", user_id);
}

long long tasks(soci::session& sql, long long user_id) {
    return count(sql, "SELECT COUNT(*) FROM tasks WHERE created_by = :u AND deleted_at IS NULL", user_id);
}

long long notes(soci::session& sql, long long user_id) {
    return count(sql, "SELECT COUNT(*) FROM notes WHERE created_by = :u AND deleted_at IS NULL", user_id);
}

}  // namespace usage

}  // namespace tarnel::store
