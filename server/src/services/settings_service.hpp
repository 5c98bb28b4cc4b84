#pragma once
// The signed-in user's own settings (key/value), for every role.

#include <optional>
#include <string>

#include "core/current_user.hpp"
#include "store/database.hpp"
#include "store/user_repo.hpp"

namespace tarnel::services {

// One user's settings: at most this many keys, each value at most this long.
constexpr long long k_max_settings = 100;
constexpr std::size_t k_max_setting_bytes = 64 * 1024;

class SettingsService {
public:
    explicit SettingsService(store::Database& db);

    // Creates or replaces one of the user's settings. `thermal_printer_url` (blank clears it) is
    // for writers only and must be an address the server may call (print/printer_address.hpp).
    store::SettingRow put(const CurrentUser& user, const std::string& key, const std::optional<std::string>& value);

private:
    store::Database& m_db;
};

}  // namespace tarnel::services
