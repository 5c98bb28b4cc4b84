/*
 * Makes one POST with a libcurl handle of its own and turns the outcome into a DeliveryResult. The
 * handle and its lists are owned by unique_ptr, so every return releases them. Both transport
 * errors and unwanted statuses come back as text in the result. libcurl's global setup has to be
 * done before several threads get here; PrintWorker::start does it.
 */
#include "print/delivery.hpp"

#include <curl/curl.h>

#include <memory>

#include "print/printer_address.hpp"

namespace tarnel::print {
namespace {

// Reports every byte as consumed, because a smaller number makes libcurl abort the transfer.
// Without a callback the answer would go to stdout.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// libcurl calls this repeatedly during a transfer, and a non-zero return aborts it.
int progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

}  // namespace

DeliveryResult post_json(const std::string& url, const std::string& body, const DeliveryLimits& limits,
                         const std::atomic<bool>& cancel, const std::string& connect_to) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return {false, "cannot start an HTTP client"};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"), curl_slist_free_all);
    // Declared outside the block because libcurl keeps only the pointer, and the list must last
    // through the transfer.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> pinned(nullptr, curl_slist_free_all);
    char error[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    if (!connect_to.empty()) {
        if (auto target = parse_printer_url(url)) {
            auto address = connect_to.find(':') == std::string::npos ? connect_to : "[" + connect_to + "]";
            auto host = target->host.find(':') == std::string::npos ? target->host : "[" + target->host + "]";
            pinned.reset(curl_slist_append(nullptr, (host + ":" + std::to_string(target->port) + ":" + address).c_str()));
            curl_easy_setopt(h, CURLOPT_RESOLVE, pinned.get());
        }
    }
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which does not work with several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect_timeout.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total_timeout.count()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    // The body is not copied, so it has to outlive the transfer.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
    // The progress callback is off by default; without this line `cancel` would have no effect.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "tarnel-server print queue");
    CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) return {false, error[0] ? error : curl_easy_strerror(code)};
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // Redirects are not followed, so a 302 ends up here as a failure.
    if (status < 200 || status > 299) return {false, "the printer answered HTTP " + std::to_string(status)};
    return {true, {}};
}

}  // namespace tarnel::print
