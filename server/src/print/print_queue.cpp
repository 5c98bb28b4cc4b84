#include "print/print_queue.hpp"

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "core/json_fields.hpp"
#include "store/print_job_repo.hpp"
#include "store/user_repo.hpp"

namespace tarnel::print {

std::string printer_address(soci::session& sql, long long user_id) {
    std::string url;
    for (const auto& s : store::users::settings(sql, user_id)) {
        if (s.key == "thermal_printer_url" && s.value) url = json::trim(*s.value);
    }
    if (url.empty()) fail(ErrorKind::unprocessable, "print.no_printer");
    auto lower = url.substr(0, 8);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!lower.starts_with("http://") && !lower.starts_with("https://")) {
        fail(ErrorKind::unprocessable, "print.bad_printer_url");
    }
    return url;
}

long long enqueue(soci::session& sql, long long user_id, const std::string& source,
                  const boost::json::object& payload) {
    store::PrintJobRow job;
    job.user_id = user_id;
    job.source = source;
    job.payload = json::serialize(payload);
    job.target_url = printer_address(sql, user_id);
    auto now = now_iso();
    return store::print_jobs::insert(sql, job, now);
}

}  // namespace tarnel::print
