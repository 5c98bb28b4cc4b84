#pragma once
// The signed-in user's own settings (key/value), for every role.

#include <optional>
#include <string>

#include "store/database.hpp"
#include "store/user_repo.hpp"

namespace tarnel::services {

class SettingsService {
public:
    explicit SettingsService(store::Database& db);

    // Creates or replaces one setting; `thermal_printer_url` must be an http(s) address (blank clears it).
    store::SettingRow put(long long user_id, const std::string& key, const std::optional<std::string>& value);

private:
    store::Database& m_db;
};

}  // namespace tarnel::services
