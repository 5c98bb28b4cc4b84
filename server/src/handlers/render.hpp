#pragma once
// Rendering helpers shared by handlers: JSON answers and the records every resource embeds.

#include <boost/json.hpp>
#include <string>
#include <string_view>

#include "core/json_writer.hpp"
#include "http/message.hpp"
#include "store/user_repo.hpp"

namespace tarnel::handlers {

http::Response ok(const boost::json::value& body);
http::Response created(const boost::json::value& body);
// 202 {job_id, status: "queued"}: a print job waits in the queue.
http::Response job_queued(long long job_id);

// An answer whose body `write(json::Writer&)` writes straight into text.
template <typename Write>
http::Response written(int status, Write&& write) {
    std::string body;
    json::Writer writer(body);
    write(writer);
    return http::Response::json(status, std::move(body));
}

// {"<name>": record}, the record written by `write(json::Writer&)`.
template <typename Write>
http::Response record(int status, std::string_view name, Write&& write) {
    return written(status, [&](json::Writer& w) {
        w.begin_object().key(name);
        write(w);
        w.end_object();
    });
}

template <typename T>
boost::json::value nullable(const std::optional<T>& value) {
    return value ? boost::json::value(*value) : boost::json::value(nullptr);
}

boost::json::object user_json(const store::UserRow& user);

}  // namespace tarnel::handlers
