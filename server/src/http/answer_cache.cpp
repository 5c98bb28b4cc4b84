#include "http/answer_cache.hpp"

namespace tarnel::http {
namespace {

std::size_t body_size(const Response& r) {
    return r.shared_body ? r.shared_body->size() : 0;
}

}  // namespace

AnswerCache::AnswerCache(RevisionSource revision, std::size_t max_bytes)
    : m_revision(std::move(revision)), m_max_bytes(max_bytes) {}

Response AnswerCache::answer(const std::string& key, const std::function<Response()>& build) {
    // Read before building: data committed after this point may or may not be in the answer,
    // but its revision is newer, so the answer is rebuilt for the next request either way.
    auto revision = m_revision();
    if (!revision) return build();
    {
        std::lock_guard lock(m_mutex);
        auto it = m_entries.find(key);
        if (it != m_entries.end() && it->second.revision == *revision) {
            m_ages.splice(m_ages.begin(), m_ages, it->second.age);
            return it->second.response;
        }
    }
    auto response = build();
    if (response.status != 200 || !response.body_file.empty() || response.body.size() > m_max_bytes) return response;
    response.shared_body = std::make_shared<const std::string>(std::move(response.body));
    response.body.clear();
    keep(key, *revision, response);
    return response;
}

void AnswerCache::keep(const std::string& key, std::uint64_t revision, const Response& response) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        if (it->second.revision >= revision) return;  // a newer answer was kept meanwhile
        evict(key);
    }
    m_ages.push_front(key);
    m_entries.emplace(key, Entry{revision, response, m_ages.begin()});
    m_bytes += body_size(response);
    while (m_bytes > m_max_bytes && !m_ages.empty()) evict(m_ages.back());
}

void AnswerCache::evict(const std::string& key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return;
    m_bytes -= body_size(it->second.response);
    m_ages.erase(it->second.age);
    m_entries.erase(it);
}

}  // namespace tarnel::http
