/*
 * Stores share links and keeps the running total of bytes deposited through each. The reads go
 * through one select helper, which binds a ShareInto, fetches row by row and turns database
 * integers and nullable columns into a ShareRow. The expiry time and password hash are returned as
 * stored; no query here filters on them, so an expired share is still found.
 */
#include "store/share_repo.hpp"

#include "store/soci_optional.hpp"

namespace tarnel::store::shares {
namespace {

const std::string k_columns =
    "SELECT id, token, user_id, shareable_type, shareable_id, can_upload, dropbox_mode, allow_overwrite, "
    "password_hash, expires_at, created_at FROM shares ";

// Holds the fetch targets. SOCI keeps their addresses, so the object must not move between bind()
// and the last fetch.
struct ShareInto {
    ShareRow row;
    int can_upload = 0, dropbox_mode = 0, allow_overwrite = 0;
    boost::optional<std::string> password_hash, expires_at;

    void bind(soci::statement& st) {
        // Same order as k_columns; the two must change together.
        st.exchange(soci::into(row.id));
        st.exchange(soci::into(row.token));
        st.exchange(soci::into(row.user_id));
        st.exchange(soci::into(row.shareable_type));
        st.exchange(soci::into(row.shareable_id));
        st.exchange(soci::into(can_upload));
        st.exchange(soci::into(dropbox_mode));
        st.exchange(soci::into(allow_overwrite));
        st.exchange(soci::into(password_hash));
        st.exchange(soci::into(expires_at));
        st.exchange(soci::into(row.created_at));
    }
    // Call after each fetch. It returns a copy, because the next fetch overwrites `row`.
    ShareRow finish() {
        row.can_upload = can_upload != 0;
        row.dropbox_mode = dropbox_mode != 0;
        row.allow_overwrite = allow_overwrite != 0;
        row.password_hash = from_db(password_hash);
        row.expires_at = from_db(expires_at);
        return row;
    }
};

// `where` must contain exactly one placeholder, which takes `param`; the template lets it be an id
// or a token.
template <typename Param>
std::vector<ShareRow> select(soci::session& sql, const std::string& where, const Param& param) {
    std::vector<ShareRow> out;
    ShareInto into;
    soci::statement st(sql);
    into.bind(st);
    st.exchange(soci::use(param));
    st.alloc();
    st.prepare(k_columns + where);
    st.define_and_bind();
    // false means no data is exchanged yet, so the loop below receives the first row as well.
    st.execute(false);
    while (st.fetch()) out.push_back(into.finish());
    return out;
}

}  // namespace

long long insert(soci::session& sql, const ShareRow& s, const std::string& now) {
    long long id = 0;
    // Flags are stored as 0 or 1, the form ShareInto reads back.
    int can_upload = s.can_upload ? 1 : 0, dropbox_mode = s.dropbox_mode ? 1 : 0,
        allow_overwrite = s.allow_overwrite ? 1 : 0;
    auto password_hash = to_db(s.password_hash);
    auto expires_at = to_db(s.expires_at);
    sql << "INSERT INTO shares (token, user_id, shareable_type, shareable_id, can_upload, dropbox_mode, "
           "allow_overwrite, password_hash, expires_at, created_at, updated_at) "
           "VALUES (:tok, :u, :t, :i, :cu, :dm, :ao, :ph, :ex, :now, :now2) RETURNING id",
        soci::use(s.token), soci::use(s.user_id), soci::use(s.shareable_type), soci::use(s.shareable_id),
        soci::use(can_upload), soci::use(dropbox_mode), soci::use(allow_overwrite), soci::use(password_hash),
        soci::use(expires_at), soci::use(now), soci::use(now), soci::into(id);
    return id;
}

std::optional<ShareRow> find(soci::session& sql, long long id) {
    auto rows = select(sql, "WHERE id = :id", id);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::optional<ShareRow> find_by_token(soci::session& sql, const std::string& token) {
    auto rows = select(sql, "WHERE token = :t", token);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::vector<ShareRow> of_user(soci::session& sql, long long user_id) {
    return select(sql, "WHERE user_id = :u ORDER BY created_at DESC, id DESC", user_id);
}

bool add_deposit(soci::session& sql, long long id, long long bytes, long long cap) {
    boost::optional<long long> total;
    // The test and the addition are one statement, so two simultaneous uploads cannot both claim
    // the same remaining space. With 90 stored and a cap of 100, adding 10 gives 100 and passes;
    // adding 11 matches no row.
    sql << "UPDATE shares SET deposited_bytes = deposited_bytes + :n WHERE id = :id AND deposited_bytes + :n2 <= :cap "
           "RETURNING deposited_bytes",
        soci::use(bytes), soci::use(id), soci::use(bytes), soci::use(cap), soci::into(total);
    // An unknown share id also gives false, since no row is updated.
    return sql.got_data() && total.has_value();
}

std::vector<ShareRow> all(soci::session& sql) {
    // The select helper binds one parameter in any case, so this condition uses it up while
    // matching every row.
    return select(sql, "WHERE 1 = :one ORDER BY created_at DESC, id DESC", 1);
}

void remove(soci::session& sql, long long id) { sql << "DELETE FROM shares WHERE id = :id", soci::use(id); }

}  // namespace tarnel::store::shares
