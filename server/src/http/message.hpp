#pragma once
// Framework-free HTTP request and response, so that handlers and their tests never see the
// transport library.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.hpp"

namespace tarnel::http {

// Header names are stored lower-cased.
using Headers = std::map<std::string, std::string>;

struct Request {
    std::string method;  // upper case
    std::string target;  // as received: path and query
    std::string path;    // percent-decoded path without the query
    std::map<std::string, std::string> query;
    Headers headers;
    std::string body;
    // The body was larger than its route takes and was dropped while it arrived.
    bool body_refused = false;
    std::string remote_address;

    const std::string* header(std::string_view lower_name) const;
    std::optional<std::string> query_param(const std::string& name) const;
    Lang lang() const;
};

struct Response {
    int status = 200;
    Headers headers;  // lower-case names
    std::string body;
    // When set, the body is streamed from this file (stored documents) and `body` is ignored.
    std::string body_file;
    // When set, the body is this text, shared with the answer cache; `body` is ignored.
    std::shared_ptr<const std::string> shared_body;

    static Response json(int status, std::string body);
    static Response no_content();
    Response& header(std::string name, std::string value);
};

// Splits "a=1&b=two%20words" into a map (later duplicates win) and decodes %XX and '+'.
std::map<std::string, std::string> parse_query(std::string_view query);
// Decodes %XX; `plus_is_space` for form/query encoding. Invalid escapes stay as they are.
std::string percent_decode(std::string_view text, bool plus_is_space);

// The target with the values of `token` and `password` query parameters replaced by "***",
// for log lines.
std::string redact_target(std::string_view target);

// The client's address: the peer's, unless the peer is one of `trusted_proxies`; then the last
// address of X-Forwarded-For that is not a trusted proxy (the earlier ones are the client's
// own claims).
std::string client_address(std::string_view peer, const std::string* forwarded_for,
                           const std::vector<std::string>& trusted_proxies);

}  // namespace tarnel::http
