/*
 * Holds the text handling around requests: header and query lookup, percent-decoding, masking of
 * secrets for the log and finding the client's address. parse_query() and redact_target() both cut
 * the raw text at '&' and '=' first and decode afterwards, so an encoded separator stays part of
 * its value.
 */
#include "http/message.hpp"

#include <algorithm>
#include <array>

namespace tarnel::http {

// The name must already be lower case, as the map's keys are; "Accept" would find nothing. The
// pointer is into `headers` and lasts as long as that entry.
const std::string* Request::header(std::string_view lower_name) const {
    auto it = headers.find(std::string(lower_name));
    return it == headers.end() ? nullptr : &it->second;
}

std::optional<std::string> Request::query_param(const std::string& name) const {
    auto it = query.find(name);
    if (it == query.end()) return std::nullopt;
    return it->second;
}

Lang Request::lang() const {
    const auto* value = header("accept-language");
    return value ? lang_from_accept_language(*value) : Lang::en;
}

Response Response::json(int status, std::string body) {
    Response r;
    r.status = status;
    r.body = std::move(body);
    r.headers["content-type"] = "application/json; charset=utf-8";
    return r;
}

Response Response::no_content() {
    Response r;
    r.status = 204;
    return r;
}

// Replaces an earlier value of the same name, so a header that must appear twice cannot be
// expressed. Returning the response allows chained calls.
Response& Response::header(std::string name, std::string value) {
    headers[std::move(name)] = std::move(value);
    return *this;
}

namespace {
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string percent_decode(std::string_view text, bool plus_is_space) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Two characters must follow the '%', so a cut-off "%4" at the end is copied as it is.
        if (c == '%' && i + 2 < text.size()) {
            int hi = hex_value(text[i + 1]);
            int lo = hex_value(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // "%41" gives 4 * 16 + 1 = 65, the letter A. The `continue` skips the '+' rule, so
                // "%2B" stays a plus even where '+' means a space.
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(plus_is_space && c == '+' ? ' ' : c);
    }
    return out;
}

std::map<std::string, std::string> parse_query(std::string_view query) {
    std::map<std::string, std::string> out;
    while (!query.empty()) {
        auto amp = query.find('&');
        auto pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (pair.empty()) continue;
        auto eq = pair.find('=');
        auto key = percent_decode(pair.substr(0, eq), true);
        // A name without '=' is kept with an empty value, so "a&b=1" gives both "a" and "b".
        auto value = eq == std::string_view::npos ? std::string{} : percent_decode(pair.substr(eq + 1), true);
        out[std::move(key)] = std::move(value);
    }
    return out;
}

std::string redact_target(std::string_view target) {
    auto q = target.find('?');
    auto path = target.substr(0, q);
    // A share's token is its password: the segment after /api/public/shares/ is masked.
    std::string out;
    constexpr std::string_view k_share_prefix = "/api/public/shares/";
    if (path.starts_with(k_share_prefix)) {
        auto rest = path.substr(k_share_prefix.size());
        auto slash = rest.find('/');
        out.append(k_share_prefix).append("***");
        if (slash != std::string_view::npos) out.append(rest.substr(slash));
    } else {
        out.append(path);
    }
    if (q == std::string_view::npos) return out;
    out.push_back('?');
    auto query = target.substr(q + 1);
    bool first = true;
    while (!query.empty()) {
        auto amp = query.find('&');
        auto pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (!first) out.push_back('&');
        first = false;
        auto eq = pair.find('=');
        auto key = pair.substr(0, eq);
        static constexpr std::array k_secret{"token", "password"};
        bool secret = false;
        // The name is decoded for the comparison, so "%74oken=x" is masked as well, but it is
        // written out as it was sent.
        for (auto name : k_secret) secret = secret || percent_decode(key, true) == name;
        if (secret && eq != std::string_view::npos) {
            out.append(key).append("=***");
        } else {
            out.append(pair);
        }
    }
    return out;
}

std::string client_address(std::string_view peer, const std::string* forwarded_for,
                           const std::vector<std::string>& trusted_proxies) {
    auto trusted = [&](std::string_view address) {
        return std::find(trusted_proxies.begin(), trusted_proxies.end(), address) != trusted_proxies.end();
    };
    if (!forwarded_for || !trusted(peer)) return std::string(peer);
    std::string_view rest(*forwarded_for);
    std::string_view found = peer;
    // Read from the right, where the nearest proxy appends. With p trusted, "a, b, p" passes over
    // p and stops at b; a is never looked at. If every entry is trusted, the leftmost one is the
    // result.
    while (!rest.empty()) {
        auto comma = rest.rfind(',');
        auto entry = comma == std::string_view::npos ? rest : rest.substr(comma + 1);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(0, comma);
        auto begin = entry.find_first_not_of(" \t");
        auto end = entry.find_last_not_of(" \t");
        // A blank entry ends the walk with the last address found, or the peer if there was none.
        if (begin == std::string_view::npos) break;
        entry = entry.substr(begin, end - begin + 1);
        found = entry;
        if (!trusted(entry)) break;
    }
    // Header entries are not checked for being addresses, so the cut bounds what callers have to
    // store or compare.
    return std::string(found.substr(0, 64));
}

}  // namespace tarnel::http
