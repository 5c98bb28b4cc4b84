// Route matching, percent-decoding and the logged-target redaction on any method and path.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "http/message.hpp"
#include "http/router.hpp"

namespace {

// Built on the first call and reused for later inputs, so a run spends its time on matching rather
// than on adding routes.
tarnel::http::Router& router() {
    static tarnel::http::Router r = [] {
        tarnel::http::Router out;
        // The handler is only a placeholder for add(): the fuzzer matches routes but doesn't call
        // them.
        auto none = [](tarnel::http::RouteContext&) { return tarnel::http::Response{}; };
        for (const char* pattern : {"/api/health", "/api/folders", "/api/folders/{id}", "/api/folders/{id}/items",
                                    "/api/folders/{folderId}/files", "/api/public/shares/{token}",
                                    "/api/public/shares/{token}/files/{fileId}/download", "/api/tasks/trash/restore/{id}"}) {
            out.add("GET", pattern, {}, none);
            out.add("POST", pattern, {}, none);
        }
        return out;
    }();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first space separates method from target: "POST /api/folders/7?x=1" gives "POST" and the
    // path "/api/folders/7". Without a space the whole input is the target of a GET.
    auto space = input.find(' ');
    auto method = space == std::string_view::npos ? std::string_view("GET") : input.substr(0, space);
    auto target = space == std::string_view::npos ? input : input.substr(space + 1);
    auto path = tarnel::http::percent_decode(target.substr(0, target.find('?')), false);
    auto match = router().match(method, path);
    if (match.route) {
        tarnel::http::Request request;
        // The context takes over the matched parameters, so match.params must not be read after
        // this.
        tarnel::http::RouteContext context{request, std::move(match.params), nullptr};
        for (const auto& [name, value] : context.params) {
            // A parameter need not be a valid id, so an exception is an accepted answer here.
            try {
                context.id_param(name);
            } catch (const std::exception&) {
            }
        }
    }
    router().body_limit(method, path);
    // Without a '?' the offset is the target's size, which gives an empty query.
    tarnel::http::parse_query(target.substr(target.find('?') == std::string_view::npos ? target.size() : target.find('?') + 1));
    tarnel::http::redact_target(target);
    return 0;
}
