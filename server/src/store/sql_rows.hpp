#pragma once
// Helpers for repositories that read many rows: a statement whose columns are bound once and
// fetched row by row, and integer id lists for IN (...) clauses.

#include <soci/soci.h>

#include <string>
#include <vector>

namespace tarnel::store {

// Runs `query` with `params` bound in order; `bind(statement&)` registers the into() targets,
// `on_row()` runs after each row has been fetched into them.
template <typename Bind, typename OnRow>
void for_each_row(soci::session& sql, const std::string& query, const std::vector<long long>& params, Bind&& bind,
                  OnRow&& on_row) {
    soci::statement st(sql);
    bind(st);
    for (const auto& p : params) st.exchange(soci::use(p));
    st.alloc();
    st.prepare(query);
    st.define_and_bind();
    st.execute(false);
    while (st.fetch()) on_row();
}

// "1,2,3" for an IN clause; integers only, so nothing from outside reaches the SQL text.
// Never empty: an empty list gives "NULL", which matches nothing.
std::string id_list(const std::vector<long long>& ids);

// The first column of every row, as ids.
std::vector<long long> select_ids(soci::session& sql, const std::string& query, const std::vector<long long>& params);

}  // namespace tarnel::store
