#include "http/router.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/app_error.hpp"

namespace tarnel::http {
namespace {

// Calls `visit` with each segment of `path` (a leading '/' starts none), in order; stops early
// when `visit` returns false.
template <typename Visit>
void each_segment(std::string_view path, Visit visit) {
    std::size_t start = !path.empty() && path.front() == '/' ? 1 : 0;
    while (start <= path.size()) {
        auto slash = std::min(path.find('/', start), path.size());
        if (!visit(path.substr(start, slash - start))) return;
        start = slash + 1;
    }
}

// Paths of more segments match no route (and a score has one bit per segment).
constexpr std::size_t k_max_segments = 32;

bool is_param(const std::string& segment) {
    return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

}  // namespace

const CurrentUser& RouteContext::current_user() const {
    if (!user) fail(ErrorKind::unauthorized, "auth.required");
    return *user;
}

const std::string& RouteContext::param(const std::string& name) const {
    auto it = params.find(name);
    if (it == params.end()) throw std::logic_error("route has no parameter " + name);
    return it->second;
}

std::int64_t RouteContext::id_param(const std::string& name) const {
    const auto& text = param(name);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value <= 0) {
        fail(ErrorKind::not_found, "request.not_found");
    }
    return value;
}

void Router::add(std::string method, std::string pattern, RouteOptions options, Handler handler) {
    if (options.max_body_bytes == 0) {
        options.max_body_bytes = options.access == Access::open ? k_open_body_bytes : k_signed_in_body_bytes;
    }
    Route route{std::move(method), std::move(pattern), options, std::move(handler), {}};
    each_segment(route.pattern, [&](std::string_view segment) {
        route.segments.emplace_back(segment);
        return true;
    });
    for (const auto& existing : m_routes) {
        if (existing.method == route.method && existing.pattern == route.pattern) {
            throw std::logic_error("route registered twice: " + route.method + " " + route.pattern);
        }
    }
    m_routes.push_back(std::move(route));
}

RouteMatch Router::match(std::string_view method, std::string_view path) const {
    // Every request is matched (a request with a body twice: for its body limit, then to be
    // handled), so this allocates nothing but the winner's parameters.
    std::string_view segments[k_max_segments];
    std::size_t count = 0;
    bool too_deep = false;
    each_segment(path, [&](std::string_view segment) {
        too_deep = count == k_max_segments;
        if (!too_deep) segments[count++] = segment;
        return !too_deep;
    });
    if (too_deep) return {};
    RouteMatch best;
    // One bit per segment, the first segment highest: a literal segment beats a parameter, so
    // /api/folders/trash wins over /api/folders/{id}.
    std::uint64_t best_score = 0;
    for (const auto& route : m_routes) {
        if (route.segments.size() != count) continue;
        std::uint64_t score = 0;
        bool ok = true;
        for (std::size_t i = 0; i < count && ok; ++i) {
            const auto& want = route.segments[i];
            score <<= 1;
            if (is_param(want)) {
                ok = !segments[i].empty();
            } else {
                ok = want == segments[i];
                score |= 1;
            }
        }
        if (!ok) continue;
        if (route.method != method) {
            best.path_known = true;
            continue;
        }
        if (!best.route || score > best_score) {
            best.route = &route;
            best_score = score;
        }
    }
    if (best.route) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto& want = best.route->segments[i];
            if (is_param(want)) best.params[want.substr(1, want.size() - 2)] = segments[i];
        }
    }
    return best;
}

std::size_t Router::body_limit(std::string_view method, std::string_view path) const {
    auto found = match(method, path);
    return found.route ? found.route->options.max_body_bytes : k_open_body_bytes;
}

}  // namespace tarnel::http
