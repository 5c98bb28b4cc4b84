#pragma once
// The services of one server, built in dependency order over one database. Start-up and
// --print-routes both build them here; handlers see them only through handlers::Services.

#include "blobs/blob_store.hpp"
#include "handlers/services.hpp"
#include "services/admin_service.hpp"
#include "services/auth_service.hpp"
#include "services/document_service.hpp"
#include "services/folder_service.hpp"
#include "services/health_service.hpp"
#include "services/limits_service.hpp"
#include "services/note_service.hpp"
#include "services/recipe_service.hpp"
#include "services/settings_service.hpp"
#include "services/share_service.hpp"
#include "services/task_service.hpp"
#include "services/time_service.hpp"
#include "services/trash_service.hpp"
#include "store/database.hpp"

namespace tarnel::app {

struct ServiceSettings {
    services::AuthPolicy auth;
    services::ShareLimits shares;
};

class ServiceGraph {
public:
    // `blobs` keeps the uploaded documents and outlives the graph.
    ServiceGraph(store::Database& db, blobs::BlobStore& blobs, const ServiceSettings& settings);
    ServiceGraph(const ServiceGraph&) = delete;
    ServiceGraph& operator=(const ServiceGraph&) = delete;

    // What the handlers are given.
    handlers::Services& services() { return m_services; }
    services::AuthService& auth() { return m_auth; }
    services::HealthService& health() { return m_health; }

    // Removes stored documents whose record was never committed (a crash between the document's
    // write and the commit). Only before requests are served, and only where no other server
    // shares the documents. Answers how many were removed.
    int remove_documents_without_record();

private:
    store::Database& m_db;
    blobs::BlobStore& m_blobs;
    services::AuthService m_auth;
    services::LimitsService m_limits;
    services::FolderService m_folders;
    services::TaskService m_tasks;
    services::NoteService m_notes;
    services::TrashService m_trash;
    services::SettingsService m_settings;
    services::AdminService m_admin;
    services::TimeService m_time;
    services::DocumentService m_documents;
    services::ShareService m_shares;
    services::RecipeService m_recipes;
    services::HealthService m_health;
    handlers::Services m_services;
};

}  // namespace tarnel::app
