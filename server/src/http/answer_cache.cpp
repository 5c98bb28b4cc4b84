/*
 * Serves kept answers by key and revision, building and compressing on a miss. answer holds the
 * lock just for the lookup; keep and keep_body lock again to store results, so the entry may have
 * changed in between. evict and shrink expect the lock to be held already. The map, the age list
 * and the byte count must change together.
 */
#include "http/answer_cache.hpp"

namespace tarnel::http {

AnswerCache::AnswerCache(std::size_t max_bytes) : m_max_bytes(max_bytes) {}

Response AnswerCache::with_body(const Response& plain, Encoding encoding, Body body) const {
    Response r = plain;
    r.shared_body = std::move(body);
    if (encoding != Encoding::identity) r.headers["content-encoding"] = std::string(encoding_name(encoding));
    return r;
}

Response AnswerCache::answer(const std::string& key, const std::string& revision, Encoding encoding,
                             const std::function<Response()>& build) {
    Response plain;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_entries.find(key);
        if (it != m_entries.end() && it->second.revision == revision) {
            // splice moves the node without invalidating the iterator stored in the entry.
            m_ages.splice(m_ages.begin(), m_ages, it->second.age);
            if (auto body = it->second.bodies[static_cast<std::size_t>(encoding)]) {
                return with_body(it->second.response, encoding, body);
            }
            plain = it->second.response;
        }
    }
    if (!plain.shared_body) {
        plain = build();
        if (plain.status != 200 || !plain.body_file.empty() || plain.body.size() > m_max_bytes) {
            compress_response(plain, encoding);
            return plain;
        }
        plain.shared_body = std::make_shared<const std::string>(std::move(plain.body));
        plain.body.clear();
        keep(key, revision, plain);
    }
    if (encoding == Encoding::identity || plain.shared_body->size() < k_min_compressed_size) return plain;
    // Compressed outside the lock: other answers go on meanwhile.
    auto body = std::make_shared<const std::string>(compress(*plain.shared_body, encoding));
    keep_body(key, revision, encoding, body);
    return with_body(plain, encoding, std::move(body));
}

void AnswerCache::keep(const std::string& key, const std::string& revision, const Response& response) {
    std::lock_guard lock(m_mutex);
    evict(key);
    m_ages.push_front(key);
    Entry entry{revision, response, {}, m_ages.begin()};
    // Slot 0 matches the lookup by Encoding only while identity has the value 0.
    entry.bodies[0] = response.shared_body;
    m_entries.emplace(key, std::move(entry));
    m_bytes += response.shared_body->size();
    shrink();
}

void AnswerCache::keep_body(const std::string& key, const std::string& revision, Encoding encoding,
                            const Body& body) {
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(key);
    if (it == m_entries.end() || it->second.revision != revision) return;  // replaced meanwhile
    auto& slot = it->second.bodies[static_cast<std::size_t>(encoding)];
    // Another thread stored this form first; replacing it would count its bytes twice.
    if (slot) return;
    slot = body;
    m_bytes += body->size();
    shrink();
}

// With a limit of 100, a plain body of 90 and a compressed one of 20 push out even their own entry
// when it is the last left.
void AnswerCache::shrink() {
    while (m_bytes > m_max_bytes && !m_ages.empty()) evict(m_ages.back());
}

void AnswerCache::evict(const std::string& key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return;
    for (const auto& body : it->second.bodies) {
        if (body) m_bytes -= body->size();
    }
    // `key` may be the very string in this node, as shrink passes it, so it must not be read
    // afterwards.
    m_ages.erase(it->second.age);
    m_entries.erase(it);
}

}  // namespace tarnel::http
