#include "print/print_queue.hpp"

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "core/json_fields.hpp"
#include "print/printer_address.hpp"
#include "store/print_job_repo.hpp"
#include "store/user_repo.hpp"

namespace tarnel::print {
namespace {

constexpr int k_prints_per_user = 60;
constexpr std::chrono::minutes k_print_window{15};

}  // namespace

std::string printer_address(soci::session& sql, long long user_id) {
    std::string url;
    for (const auto& s : store::users::settings(sql, user_id)) {
        if (s.key == "thermal_printer_url" && s.value) url = json::trim(*s.value);
    }
    if (url.empty()) fail(ErrorKind::unprocessable, "print.no_printer");
    // Stored before the rules (or the allow-list) changed: checked again before anything is queued.
    if (auto refusal = refuse_printer_url(url, printer_policy())) fail(ErrorKind::unprocessable, *refusal);
    return url;
}

long long enqueue(soci::session& sql, long long user_id, const std::string& source,
                  const boost::json::object& payload) {
    store::PrintJobRow job;
    job.user_id = user_id;
    job.source = source;
    job.payload = json::serialize(payload);
    job.target_url = printer_address(sql, user_id);
    // However the prints are asked for (recipes, tests, any number of shares), one user's printer
    // gets a bounded number of jobs.
    auto t = now();
    if (store::rate_limits::hit(sql, "print:user:" + std::to_string(user_id), to_iso(t), to_iso(t - k_print_window)) >
        k_prints_per_user) {
        fail_rate_limited("print.too_many", std::chrono::duration_cast<std::chrono::seconds>(k_print_window).count());
    }
    auto now = to_iso(t);
    return store::print_jobs::insert(sql, job, now);
}

}  // namespace tarnel::print
