/*
 * Stores one key/value setting for the signed-in user after checking both parts, with extra rules
 * for the printer address. These checks run before the transaction opens; only the limit on the
 * number of settings needs the database.
 */
#include "services/settings_service.hpp"

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "core/json_fields.hpp"
#include "print/printer_address.hpp"

namespace tarnel::services {
SettingsService::SettingsService(store::Database& db) : m_db(db) {}

store::SettingRow SettingsService::put(const CurrentUser& user, const std::string& key_in,
                                       const std::optional<std::string>& value_in) {
    auto user_id = user.id;
    auto key = json::trim(key_in);
    if (key.empty() || key.size() > 100) fail(ErrorKind::bad_request, "settings.key_invalid");
    auto value = value_in;
    if (key == "thermal_printer_url" && value) {
        value = json::trim(*value);
        // The server calls this address: only those who may change the workspace set it.
        if (!user.is_writer()) fail(ErrorKind::forbidden, "request.read_only");
        // A blank address becomes null and is stored as such; the URL check is skipped for it.
        if (value->empty()) {
            value.reset();
        } else if (auto refusal = print::refuse_printer_url(*value, print::printer_policy())) {
            // The general refusal code is swapped for the settings one; other refusals pass
            // through unchanged.
            fail(ErrorKind::bad_request, *refusal == "print.bad_printer_url" ? "settings.printer_url_invalid" : *refusal);
        }
    }
    // Applies to any key: 65536 bytes pass, 65537 do not.
    if (value && value->size() > k_max_setting_bytes) fail(ErrorKind::unprocessable, "settings.value_too_long");
    m_db.transaction([&](soci::session& sql) {
        if (store::users::setting_count(sql, user_id, key) >= k_max_settings) {
            fail(ErrorKind::unprocessable, "settings.too_many");
        }
        store::users::upsert_setting(sql, user_id, key, value, now_iso());
    });
    return store::SettingRow{key, value};
}

}  // namespace tarnel::services
