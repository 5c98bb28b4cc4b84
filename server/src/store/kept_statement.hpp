#pragma once
// Statements that run on nearly every request are prepared once per connection and kept: SQLite
// spends longer parsing such a statement than running it.
//
// A kept query is a struct deriving from KeptQuery, with its inputs and outputs as members, a
// static `text` (C string or std::string), and `void bind(soci::statement&)` registering use() and
// into() on those members. To run it: `auto& q = kept<Q>(sql);`, set the inputs, `q.run()`,
// read the outputs. The struct lives as long as the connection, so set every input each time.

#include <soci/soci.h>

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace tarnel::store {

class KeptQuery {
public:
    // Executes the statement, fetching at most one row into the outputs; true when there was one.
    // The statement is reset afterwards, so that it holds no read snapshot open between uses.
    bool run();

private:
    template <typename Q>
    friend class KeptHolder;
    soci::statement* m_statement = nullptr;
    bool m_sqlite = false;
};

class KeptBase {
public:
    virtual ~KeptBase() = default;
};

template <typename Q>
class KeptHolder final : public KeptBase {
public:
    explicit KeptHolder(soci::session& sql) : m_statement(sql) {
        query.bind(m_statement);
        m_statement.alloc();
        m_statement.prepare(Q::text);
        m_statement.define_and_bind();
        query.m_statement = &m_statement;
        query.m_sqlite = sql.get_backend_name() == "sqlite3";
    }

    Q query;

private:
    soci::statement m_statement;
};

// The kept statements of one connection.
using KeptStatements = std::unordered_map<std::type_index, std::unique_ptr<KeptBase>>;
KeptStatements& kept_statements(soci::session& sql);
// Drops the kept statements of `sql`; called before the connection closes.
void forget_kept_statements(soci::session& sql);

template <typename Q>
Q& kept(soci::session& sql) {
    auto& slot = kept_statements(sql)[std::type_index(typeid(Q))];
    if (!slot) slot = std::make_unique<KeptHolder<Q>>(sql);
    return static_cast<KeptHolder<Q>&>(*slot).query;
}

}  // namespace tarnel::store
