#pragma once
// One HTTP POST of a print job's JSON to a printer agent.

#include <atomic>
#include <chrono>
#include <string>

namespace tarnel::print {

struct DeliveryLimits {
    std::chrono::milliseconds connect_timeout{3000};
    std::chrono::milliseconds total_timeout{10000};
};

struct DeliveryResult {
    bool delivered = false;
    std::string error;  // why not, for the job's record
};

// http and https only, no redirects, no proxy; a 2xx answer counts as delivered. `cancel` aborts
// a transfer in progress (shutdown). `connect_to`, when given, is the numeric address to connect
// to for the url's host (the one that was checked), instead of looking the name up again.
DeliveryResult post_json(const std::string& url, const std::string& body, const DeliveryLimits& limits,
                         const std::atomic<bool>& cancel, const std::string& connect_to = {});

}  // namespace tarnel::print
