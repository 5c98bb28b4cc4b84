#pragma once
// Administration: plans and their limits, accounts' roles, status, plan and limit overrides.

#include <optional>
#include <string>
#include <vector>

#include "core/current_user.hpp"
#include "store/database.hpp"
#include "store/plan_repo.hpp"
#include "store/user_repo.hpp"

namespace tarnel::services {

struct PlanInput {
    std::string name;
    store::LimitValues limits;
    bool is_default = false;
};

struct ManagedUser {
    store::UserRow user;
    std::optional<store::PlanRow> plan;
    store::LimitValues overrides;
};

// A limit override: absent = unchanged; engaged nullopt = removed (the plan applies).
using OverrideChange = std::optional<std::optional<long long>>;

struct UserChange {
    std::optional<std::string> role;
    std::optional<bool> suspended;
    std::optional<std::optional<long long>> plan_id;
    OverrideChange max_folders, max_file_size_mb, max_tasks, max_notes;
};

class AdminService {
public:
    explicit AdminService(store::Database& db);

    std::vector<store::PlanRow> plans();
    store::PlanRow create_plan(const PlanInput& input);
    store::PlanRow update_plan(long long id, const PlanInput& input);
    void delete_plan(long long id);

    std::vector<ManagedUser> users();
    ManagedUser update_user(const CurrentUser& actor, long long id, const UserChange& change);

private:
    store::Database& m_db;
};

}  // namespace tarnel::services
