#include "app/service_graph.hpp"

#include "store/document_repo.hpp"

namespace tarnel::app {

ServiceGraph::ServiceGraph(store::Database& db, blobs::BlobStore& blobs, const ServiceSettings& settings)
    : m_db(db),
      m_blobs(blobs),
      m_auth(db, settings.auth),
      m_limits(db),
      m_folders(db, m_limits),
      m_tasks(db, m_limits),
      m_notes(db, m_limits),
      m_trash(db, m_limits, m_blobs),
      m_settings(db),
      m_admin(db),
      m_time(db),
      m_documents(db, m_limits, m_blobs),
      m_shares(db, m_documents, settings.shares),
      m_recipes(db),
      m_health(db),
      m_services{m_auth,  m_limits, m_folders, m_tasks,     m_notes,  m_trash,  m_settings,
                 m_admin, m_time,   m_documents, m_shares, m_recipes, m_health} {}

int ServiceGraph::remove_documents_without_record() {
    auto names = m_db.read([](soci::session& sql) { return store::documents::stored_names(sql); });
    return m_blobs.remove_unlisted({names.begin(), names.end()});
}

}  // namespace tarnel::app
