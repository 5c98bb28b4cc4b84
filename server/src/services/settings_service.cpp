#include "services/settings_service.hpp"

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "core/json_fields.hpp"

namespace tarnel::services {
namespace {

bool is_web_address(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        std::string prefix(scheme);
        if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0) {
            auto host = url.substr(prefix.size());
            return host.find_first_of(" \t\r\n") == std::string::npos && host[0] != '/';
        }
    }
    return false;
}

}  // namespace

SettingsService::SettingsService(store::Database& db) : m_db(db) {}

store::SettingRow SettingsService::put(long long user_id, const std::string& key_in,
                                       const std::optional<std::string>& value_in) {
    auto key = json::trim(key_in);
    if (key.empty() || key.size() > 100) fail(ErrorKind::bad_request, "settings.key_invalid");
    auto value = value_in;
    if (key == "thermal_printer_url" && value) {
        value = json::trim(*value);
        if (value->empty()) {
            value.reset();
        } else if (!is_web_address(*value)) {
            fail(ErrorKind::bad_request, "settings.printer_url_invalid");
        }
    }
    if (value && value->size() > 1'000'000) fail(ErrorKind::bad_request, "settings.value_too_long");
    m_db.transaction([&](soci::session& sql) { store::users::upsert_setting(sql, user_id, key, value, now_iso()); });
    return store::SettingRow{key, value};
}

}  // namespace tarnel::services
