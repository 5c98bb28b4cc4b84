#pragma once
// Answers that depend only on the stored data (big listings), kept and reused until the data
// changes. Every entry carries the revision of the data it was built at; any committed write to
// that data moves the revision on, so an entry is never answered after the data it shows has
// changed. Compressed forms are kept beside the plain one, so a repeated listing costs no
// compression either.

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "http/compression.hpp"
#include "http/message.hpp"

namespace tarnel::http {

class AnswerCache {
public:
    explicit AnswerCache(std::size_t max_bytes);

    // The kept answer for `key` at `revision`, else `build()`'s answer, kept when it is a 200
    // with a body in memory; in `encoding` when its body is worth compressing.
    Response answer(const std::string& key, const std::string& revision, Encoding encoding,
                    const std::function<Response()>& build);

private:
    using Body = std::shared_ptr<const std::string>;
    struct Entry {
        std::string revision;
        Response response;            // the plain answer, its body in `shared_body`
        std::array<Body, 3> bodies;   // by Encoding; null until first asked for
        std::list<std::string>::iterator age;
    };

    Response with_body(const Response& plain, Encoding encoding, Body body) const;
    void keep(const std::string& key, const std::string& revision, const Response& response);
    void keep_body(const std::string& key, const std::string& revision, Encoding encoding, const Body& body);
    void evict(const std::string& key);
    void shrink();

    std::size_t m_max_bytes;
    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
    std::list<std::string> m_ages;  // most recently used first
    std::size_t m_bytes = 0;
};

}  // namespace tarnel::http
