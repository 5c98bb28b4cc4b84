/*
 * Stores a document as numbered rows of bytes and streams it back in that order. Deletes, sizes
 * and names go through the soci session, while the bytes go through the libpq connection beneath
 * it, so both take part in the same transaction. Failures on the libpq side become runtime_error,
 * since soci does not see them.
 */
#include "store/document_chunk_repo.hpp"

#include <libpq-fe.h>
#include <soci/postgresql/soci-postgresql.h>

#include <memory>
#include <stdexcept>

namespace tarnel::store::document_chunks {
namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

PGconn* connection(soci::session& sql) {
    // The cast below is valid only for a PostgreSQL session, so any other backend is turned away
    // first.
    if (sql.get_backend_name() != "postgresql") throw std::runtime_error("documents in the database need PostgreSQL");
    return static_cast<soci::postgresql_session_backend*>(sql.get_backend())->conn_;
}

void check(PGconn* conn, const Result& result, ExecStatusType expected) {
    if (!result || PQresultStatus(result.get()) != expected) {
        throw std::runtime_error(std::string("document chunks: ") + PQerrorMessage(conn));
    }
}

}  // namespace

void write(soci::session& sql, const std::string& name, std::string_view bytes) {
    remove(sql, name);
    PGconn* conn = connection(sql);
    std::size_t seq = 0;
    std::size_t offset = 0;
    // The body runs once even for empty bytes, so an empty document still gets a row. 1,200,000
    // bytes become chunks 0 and 1 of 524,288 bytes and chunk 2 of 151,424.
    do {
        auto piece = bytes.substr(offset, k_chunk_bytes);
        auto number = std::to_string(seq);
        const char* values[] = {name.c_str(), number.c_str(), piece.data()};
        // libpq ignores lengths for text parameters; the binary one needs its length because a
        // piece has no terminator and may contain zero bytes.
        const int lengths[] = {0, 0, static_cast<int>(piece.size())};
        const int formats[] = {0, 0, 1};
        Result result(PQexecParams(conn, "INSERT INTO document_chunks (name, seq, data) VALUES ($1, $2::integer, $3)",
                                   3, nullptr, values, lengths, formats, 0),
                      PQclear);
        check(conn, result, PGRES_COMMAND_OK);
        offset += piece.size();
        ++seq;
    } while (offset < bytes.size());
}

std::optional<Extent> extent(soci::session& sql, const std::string& name) {
    Extent e;
    sql << "SELECT COALESCE(SUM(octet_length(data)), 0), COUNT(*) FROM document_chunks WHERE name = :n",
        soci::use(name), soci::into(e.bytes), soci::into(e.chunks);
    // Decided by the row count, not the size, because an empty document has 0 bytes but one chunk.
    if (e.chunks == 0) return std::nullopt;
    return e;
}

std::int64_t read(soci::session& sql, const std::string& name, const std::function<void(std::string_view)>& sink) {
    PGconn* conn = connection(sql);
    const char* values[] = {name.c_str()};
    if (!PQsendQueryParams(conn, "SELECT data FROM document_chunks WHERE name = $1 ORDER BY seq", 1, nullptr, values,
                           nullptr, nullptr, 1)) {
        throw std::runtime_error(std::string("document chunks: ") + PQerrorMessage(conn));
    }
    // Must come right after the send and before the first PQgetResult; otherwise libpq gathers the
    // whole document in memory.
    PQsetSingleRowMode(conn);
    std::int64_t total = 0;
    std::string failure;
    // Every result is collected, even after a failure, so the connection stays usable.
    while (PGresult* raw = PQgetResult(conn)) {
        Result result(raw, PQclear);
        auto status = PQresultStatus(raw);
        if (status == PGRES_SINGLE_TUPLE) {
            if (!failure.empty()) continue;
            // The view points into the current result, which is freed at the end of this pass, so
            // the sink must copy what it wants to keep.
            std::string_view piece(PQgetvalue(raw, 0, 0), static_cast<std::size_t>(PQgetlength(raw, 0, 0)));
            try {
                sink(piece);
            } catch (const std::exception& e) {
                // Only the message is kept: the caller gets a runtime_error after the loop,
                // whatever type the sink threw.
                failure = e.what();
            }
            total += static_cast<std::int64_t>(piece.size());
        } else if (status != PGRES_TUPLES_OK && failure.empty()) {
            failure = std::string("document chunks: ") + PQresultErrorMessage(raw);
        }
    }
    if (!failure.empty()) throw std::runtime_error(failure);
    return total;
}

void remove(soci::session& sql, const std::string& name) {
    sql << "DELETE FROM document_chunks WHERE name = :n", soci::use(name);
}

std::vector<std::string> names(soci::session& sql) {
    std::vector<std::string> names;
    soci::rowset<std::string> rows = (sql.prepare << "SELECT DISTINCT name FROM document_chunks");
    for (const auto& name : rows) names.push_back(name);
    return names;
}

}  // namespace tarnel::store::document_chunks
