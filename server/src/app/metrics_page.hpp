#pragma once
// GET /metrics: the registry's numbers with the gauges read now, for the allowed addresses only.

#include <functional>

#include "core/worker_pool.hpp"
#include "http/message.hpp"
#include "metrics/allow_list.hpp"
#include "metrics/registry.hpp"
#include "store/database.hpp"

namespace tarnel::app {

// A request passes when the peer and every address a proxy put in X-Forwarded-For or X-Real-IP
// are allowed: behind a proxy on the same machine, outside callers stay outside.
bool may_read_metrics(const metrics::AllowList& allowed, const http::Request& request);

std::function<http::Response(const http::Request&)> metrics_page(metrics::Registry& registry,
                                                                 const metrics::AllowList& allowed,
                                                                 WorkerPool& workers, store::Database& db);

}  // namespace tarnel::app
