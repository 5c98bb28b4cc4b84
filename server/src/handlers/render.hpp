#pragma once
// Rendering helpers shared by handlers: JSON answers and the records every resource embeds.

#include <boost/json.hpp>

#include "http/message.hpp"
#include "store/user_repo.hpp"

namespace tarnel::handlers {

http::Response ok(const boost::json::value& body);
http::Response created(const boost::json::value& body);
// 202 {job_id, status: "queued"}: a print job waits in the queue.
http::Response job_queued(long long job_id);

template <typename T>
boost::json::value nullable(const std::optional<T>& value) {
    return value ? boost::json::value(*value) : boost::json::value(nullptr);
}

boost::json::object user_json(const store::UserRow& user);

}  // namespace tarnel::handlers
