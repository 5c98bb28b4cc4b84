#include "app/commands.hpp"

#include <iostream>

#include "app/backup.hpp"
#include "blobs/document_storage.hpp"
#include "store/migrations.hpp"

namespace tarnel::app {
namespace {

int move_documents(const Config& config) {
    store::Database db(config.database_url(), 2);
    store::run_migrations(db, store::embedded_migrations());
    auto to = blobs::documents_in(config.command_argument, db.dialect());
    auto from = to == blobs::DocumentsIn::database ? blobs::DocumentsIn::directory : blobs::DocumentsIn::database;
    if (from == blobs::DocumentsIn::database && db.dialect() != store::Dialect::postgresql) {
        std::cerr << "tarnel-server: with SQLite, documents are always kept in the data directory\n";
        return 1;
    }
    auto source = blobs::open_blob_store(from, db, config.data_dir);
    auto target = blobs::open_blob_store(to, db, config.data_dir);
    auto report = blobs::move_documents(db, *source, *target);
    std::cout << "moved " << report.moved << " documents to the " << config.command_argument << " ("
              << report.already_there << " were already there";
    if (report.missing > 0) std::cout << ", " << report.missing << " missing from both";
    std::cout << ")\nstart the servers with --documents " << config.command_argument << '\n';
    return report.missing > 0 ? 2 : 0;
}

}  // namespace

int run_command(const Config& config) {
    try {
        if (config.command == "move-documents") return move_documents(config);
        if (config.command == "backup") return backup(config);
        if (config.command == "restore") return restore(config);
        std::cerr << "tarnel-server: unknown command " << config.command << '\n';
        return 64;
    } catch (const std::exception& e) {
        std::cerr << "tarnel-server " << config.command << ": " << e.what() << '\n';
        return 1;
    }
}

}  // namespace tarnel::app
