#pragma once
// Everything a handler may call: the services, and nothing under them (no database, no
// files). Built once, by app/service_graph.cpp.

namespace tarnel::services {
class AuthService;
class TimeService;
class DocumentService;
class ShareService;
class RecipeService;
class LimitsService;
class FolderService;
class TaskService;
class NoteService;
class TrashService;
class SettingsService;
class AdminService;
class HealthService;
}

namespace tarnel::handlers {

struct Services {
    services::AuthService& auth;
    services::LimitsService& limits;
    services::FolderService& folders;
    services::TaskService& tasks;
    services::NoteService& notes;
    services::TrashService& trash;
    services::SettingsService& settings;
    services::AdminService& admin;
    services::TimeService& time;
    services::DocumentService& documents;
    services::ShareService& shares;
    services::RecipeService& recipes;
    services::HealthService& health;
};

}  // namespace tarnel::handlers
