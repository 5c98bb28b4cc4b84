/*
 * Turns ids into SQL list text and, the other way, collects ids from a query by copying one reused
 * variable after each fetch.
 */
#include "store/sql_rows.hpp"

namespace tarnel::store {

std::string id_list(const std::vector<long long>& ids) {
    if (ids.empty()) return "NULL";
    std::string out;
    for (auto id : ids) {
        // No comma before the first id: 4 and 9 give "4,9".
        if (!out.empty()) out += ',';
        out += std::to_string(id);
    }
    return out;
}

std::vector<long long> select_ids(soci::session& sql, const std::string& query, const std::vector<long long>& params) {
    std::vector<long long> out;
    long long id = 0;
    for_each_row(
        sql, query, params, [&](soci::statement& st) { st.exchange(soci::into(id)); }, [&] { out.push_back(id); });
    return out;
}

}  // namespace tarnel::store
