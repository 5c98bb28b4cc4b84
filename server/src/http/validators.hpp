#pragma once
// Validators of conditional requests: entity tags and dates, as `If-None-Match` and
// `If-Modified-Since` compare them.

#include <chrono>
#include <string>
#include <string_view>

namespace tarnel::http {

// True when `if_none_match` (the header's value) names `etag` or is "*". Comparison is weak:
// W/"x" and "x" match.
bool etag_matches(std::string_view if_none_match, std::string_view etag);

// A strong tag of some bytes: the same bytes give the same tag in every process.
std::string content_etag(std::string_view bytes, std::string_view suffix = {});

// An HTTP date ("Tue, 15 Dec 2026 11:56:09 GMT").
std::string http_date(std::chrono::system_clock::time_point when);

}  // namespace tarnel::http
