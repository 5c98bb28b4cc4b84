/*
 * Saves a server's SQLite database and stored documents into one archive, and rebuilds a data
 * directory from such an archive. backup gathers links to the documents and a copy of the database
 * in a temporary directory, then archives the documents that the copy refers to, so that both
 * belong to the same moment. restore reads the entries through a callback that maps each name to a
 * path; it starts only from an empty directory and clears it again on failure. Both refuse
 * PostgreSQL with exit code 1.
 */
#include "app/backup.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>

#include "app/archive.hpp"
#include "blobs/blob_store.hpp"
#include "blobs/document_storage.hpp"
#include "crypto/crypto.hpp"

namespace tarnel::app {
namespace {

namespace fs = std::filesystem;

// The first entry of every archive, so that restore knows what it holds.
constexpr const char* k_marker_name = "tarnel-backup";
// For people who look into the archive: restore checks the entry's name and skips this text.
constexpr const char* k_marker_text = "tarnel-server backup, format 1\n";
constexpr const char* k_database_name = "tarnel.db";
constexpr const char* k_documents_prefix = "blobs/";

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

bool is_postgres(const Config& config) {
    return config.database_url().starts_with("postgresql://") || config.database_url().starts_with("postgres://");
}

fs::path sqlite_file(const Config& config) {
    auto url = config.database_url();
    for (std::string prefix : {"sqlite://", "sqlite:"}) {
        if (url.starts_with(prefix)) return url.substr(prefix.size());
    }
    return url;
}

Connection open_sqlite(const fs::path& path, int flags) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
    // Owning it before the check covers the throw, and keeps it alive while its message is read.
    Connection db(raw, sqlite3_close);
    if (rc != SQLITE_OK) {
        throw std::runtime_error("cannot open the database " + path.string() + ": " +
                                 (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    }
    // Waits up to ten seconds for a lock another connection holds, instead of failing at once.
    sqlite3_busy_timeout(db.get(), 10000);
    return db;
}

// SQLite's online backup: a consistent copy of the database as of one moment, taken while
// the server goes on reading and writing.
void copy_database(const fs::path& from, const fs::path& to) {
    auto source = open_sqlite(from, SQLITE_OPEN_READWRITE);
    auto target = open_sqlite(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // SQLite records a failure to start on the destination connection, hence the message from
    // target.
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (!backup) throw std::runtime_error(std::string("cannot back up the database: ") + sqlite3_errmsg(target.get()));
    // -1 copies all remaining pages in a single step; success is SQLITE_DONE, not SQLITE_OK.
    int rc = sqlite3_backup_step(backup, -1);
    // Releases the backup before the result is checked, so the throw below doesn't leave it open
    // on both connections.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("cannot back up the database: ") + sqlite3_errstr(rc));
    // The copy stands alone: no write-ahead log beside it.
    sqlite3_exec(target.get(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
}

// Names the documents of the copied database, not the live one. The set keeps a document that
// several records share from being archived twice, and the query leaves out records without a
// file.
std::set<std::string> referenced_documents(const fs::path& database) {
    auto db = open_sqlite(database, SQLITE_OPEN_READONLY);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT file_path FROM files WHERE file_path IS NOT NULL AND file_path <> ''",
                           -1, &raw, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string("cannot read the copied database: ") + sqlite3_errmsg(db.get()));
    }
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, sqlite3_finalize);
    std::set<std::string> names;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        // The text belongs to the statement and lasts only until the next step, so it is copied
        // into the set here.
        names.emplace(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    }
    return names;
}

// A second name for the document's file (or a copy where links are not possible): a later
// replace or removal in the live directory leaves it alone.
bool keep_document(const fs::path& live, const fs::path& kept) {
    std::error_code ec;
    // Step 3 of the backup asks again for documents that step 1 already kept. They count as kept
    // even if the live file is gone by now.
    if (fs::exists(kept, ec)) return true;
    fs::create_hard_link(live, kept, ec);
    if (!ec) return true;
    // Linking fails both for a missing document and where links aren't possible; only the second
    // case is worth a copy.
    if (!fs::exists(live)) return false;
    fs::copy_file(live, kept, ec);
    return !ec;
}

// Removes the staging directory on every way out of backup, exceptions included. Deleting a hard
// link drops just that name, so the live documents stay.
struct Staging {
    fs::path dir;
    ~Staging() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// A path that doesn't exist counts as empty, since restore creates it; an existing file that isn't
// a directory doesn't.
bool directory_is_empty(const fs::path& dir) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) return true;
    return fs::is_directory(dir, ec) && fs::directory_iterator(dir, ec) == fs::directory_iterator();
}

}  // namespace

// Returns 0 for a complete backup, 2 when the archive was written but documents were missing, and
// 1 when the database is PostgreSQL. Other failures throw.
int backup(const Config& config) {
    if (is_postgres(config)) {
        std::cerr << "tarnel-server backup: this server's data is in PostgreSQL: back it up with pg_dump "
                     "(see the README)\n";
        return 1;
    }
    auto database = sqlite_file(config);
    if (!fs::exists(database)) throw std::runtime_error("there is no database at " + database.string());
    fs::path archive = config.command_argument;
    auto live_documents = blobs::documents_dir(config.data_dir);

    // Staged next to the live documents, so that documents are linked, not copied.
    Staging staging{fs::path(config.data_dir) / (".backup-" + crypto::random_token(8))};
    fs::create_directories(staging.dir / "blobs");
    // 1. Every document there now. A record in the copy points at a document stored before it
    //    and removed only after a later change: taken here, or in step 3.
    std::error_code ec;
    if (fs::is_directory(live_documents, ec)) {
        for (const auto& entry : fs::directory_iterator(live_documents)) {
            auto name = entry.path().filename().string();
            // Files whose names the blob store wouldn't accept are passed over. The result is not
            // needed here: a document that vanishes meanwhile matters only if the copy still
            // refers to it, and step 3 reports that.
            if (blobs::BlobStore::valid_name(name)) keep_document(entry.path(), staging.dir / "blobs" / name);
        }
    }
    // 2. The database as of one moment.
    copy_database(database, staging.dir / k_database_name);
    // 3. What the copy points at, stored since step 1.
    auto names = referenced_documents(staging.dir / k_database_name);
    int missing = 0;
    for (const auto& name : names) {
        if (!blobs::BlobStore::valid_name(name) ||
            !keep_document(live_documents / name, staging.dir / "blobs" / name)) {
            std::cerr << "tarnel-server backup: document " << name << " is missing from " << live_documents << '\n';
            ++missing;
        }
    }

    // The archive grows under a temporary name in the same directory and takes its final name only
    // once finished and flushed. A failed run therefore leaves an earlier archive of that name
    // untouched.
    auto partial = fs::path(archive.string() + ".partial");
    ArchiveWriter writer(partial);
    // Must come first, because restore refuses an archive that starts with another entry.
    writer.add_text(k_marker_name, k_marker_text);
    writer.add_file(k_database_name, staging.dir / k_database_name);
    // Goes by the names in the copy, so documents kept in step 1 that no record mentions stay out
    // of the archive.
    for (const auto& name : names) {
        auto kept = staging.dir / "blobs" / name;
        // Missing documents were reported and counted above; here they are passed over so that the
        // rest is still saved.
        if (fs::exists(kept)) writer.add_file(k_documents_prefix + name, kept);
    }
    writer.finish();
    fs::rename(partial, archive);
    std::cout << "backed up the database and " << (names.size() - static_cast<std::size_t>(missing))
              << " documents to " << archive.string() << '\n';
    return missing > 0 ? 2 : 0;
}

int restore(const Config& config) {
    if (is_postgres(config)) {
        std::cerr << "tarnel-server restore: this server's data is in PostgreSQL: restore it with pg_restore "
                     "(see the README)\n";
        return 1;
    }
    fs::path data_dir = config.data_dir;
    auto database = sqlite_file(config);
    // The database may lie outside the data directory, so it is checked separately. The cleanup
    // below relies on this test: whatever it finds there was put there by this run.
    if (!directory_is_empty(data_dir) || fs::exists(database)) {
        std::cerr << "tarnel-server restore: " << data_dir.string()
                  << " is not empty: restore only into an empty or new data directory, so that nothing "
                     "there is overwritten\n";
        return 1;
    }
    fs::path archive = config.command_argument;
    if (!fs::is_regular_file(archive)) throw std::runtime_error("there is no archive at " + archive.string());

    fs::create_directories(data_dir);
    auto documents = blobs::documents_dir(data_dir);
    // read_archive opens its targets but creates no directories, so this one has to exist before
    // the first document.
    fs::create_directories(documents);
    bool marked = false;
    bool has_database = false;
    try {
        // Called once per entry, in archive order, with the flags carrying over between calls. The
        // first entry must be the marker, and the empty path returned for it skips its data. Later
        // names must be the database or a valid document name behind the prefix; others throw, so
        // the archive can't choose paths of its own.
        read_archive(archive, [&](const std::string& name, std::uint64_t) -> fs::path {
            if (!marked) {
                if (name != k_marker_name) throw std::runtime_error(archive.string() + " is not a tarnel-server backup");
                marked = true;
                return {};
            }
            if (name == k_database_name) {
                has_database = true;
                return database;
            }
            auto document = name.substr(std::string(k_documents_prefix).size());
            if (name.starts_with(k_documents_prefix) && blobs::BlobStore::valid_name(document)) {
                return documents / document;
            }
            throw std::runtime_error("the archive holds an unexpected entry: " + name);
        });
        // An archive can end properly after the marker or the documents alone, which reading it
        // doesn't treat as an error.
        if (!has_database) throw std::runtime_error("the archive holds no database");
    } catch (...) {
        // Leave the directory as empty as it was found.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(data_dir, ec)) fs::remove_all(entry.path(), ec);
        // Needed for a database outside the data directory; inside it, the loop has already
        // removed the file and this does nothing.
        fs::remove(database, ec);
        // Passes on the original error; the cleanup's own errors go to ec and don't replace it.
        throw;
    }
    std::cout << "restored " << archive.string() << " into " << data_dir.string() << '\n';
    return 0;
}

}  // namespace tarnel::app
