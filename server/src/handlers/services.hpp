#pragma once
// Everything a handler may call, built once at start-up (app/server_app.cpp).

#include <filesystem>
#include <string>

#include "store/database.hpp"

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
}

namespace tarnel::handlers {

struct Services {
    store::Database& db;
    services::AuthService& auth;
    std::filesystem::path data_dir;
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
};

}  // namespace tarnel::handlers
