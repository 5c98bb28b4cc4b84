#pragma once
// Answers that depend only on the stored data (big listings), kept and reused until the data
// changes. Every entry carries the database revision it was built at; any committed write moves
// the revision on, so an entry is never answered after the data it shows has changed.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "http/message.hpp"

namespace tarnel::http {

// The current revision of the stored data, or nullopt when it cannot be known (then nothing
// is kept).
using RevisionSource = std::function<std::optional<std::uint64_t>()>;

class AnswerCache {
public:
    AnswerCache(RevisionSource revision, std::size_t max_bytes);

    // The kept answer for `key` if the data has not changed since it was built; otherwise
    // `build()`'s answer, kept when it is a 200 with a body in memory.
    Response answer(const std::string& key, const std::function<Response()>& build);

private:
    struct Entry {
        std::uint64_t revision = 0;
        Response response;  // its body in `shared_body`
        std::list<std::string>::iterator age;
    };

    void keep(const std::string& key, std::uint64_t revision, const Response& response);
    void evict(const std::string& key);

    RevisionSource m_revision;
    std::size_t m_max_bytes;
    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
    std::list<std::string> m_ages;  // most recently used first
    std::size_t m_bytes = 0;
};

}  // namespace tarnel::http
