#include "app/metrics_page.hpp"

#include <spdlog/spdlog.h>

#include "http/error_mapper.hpp"
#include "store/database_time.hpp"
#include "store/print_job_repo.hpp"

namespace tarnel::app {

bool may_read_metrics(const metrics::AllowList& allowed, const http::Request& request) {
    if (!allowed.allows(request.remote_address)) return false;
    for (const char* name : {"x-forwarded-for", "x-real-ip"}) {
        const auto* value = request.header(name);
        if (!value) continue;
        std::string_view rest(*value);
        while (!rest.empty()) {
            auto comma = rest.find(',');
            if (!allowed.allows(rest.substr(0, comma))) return false;
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        }
    }
    return true;
}

std::function<http::Response(const http::Request&)> metrics_page(metrics::Registry& registry,
                                                                 const metrics::AllowList& allowed,
                                                                 WorkerPool& workers, store::Database& db) {
    return [&registry, &allowed, &workers, &db](const http::Request& request) {
        if (!may_read_metrics(allowed, request)) {
            return http::error_response(ErrorKind::forbidden, "request.forbidden", request.lang());
        }
        metrics::Gauges gauges;
        gauges.workers = workers.size();
        gauges.workers_busy = workers.busy();
        gauges.jobs_queued = workers.queued();
        auto database = store::database_time();
        gauges.database_seconds = database.seconds;
        gauges.database_uses = database.uses;
        try {
            gauges.print_queue = db.read([](soci::session& sql) { return store::print_jobs::waiting(sql); });
        } catch (const std::exception& e) {
            spdlog::warn("metrics: cannot count the print queue: {}", e.what());
        }
        http::Response response;
        response.status = 200;
        response.body = registry.render(gauges);
        response.header("content-type", "text/plain; version=0.0.4; charset=utf-8")
            .header("cache-control", "no-store");
        return response;
    };
}

}  // namespace tarnel::app
