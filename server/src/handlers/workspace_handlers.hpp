#pragma once
// Routes of the workspace (folders, tasks, task lists, notes, trash) and of accounts'
// settings, usage and administration.

#include "handlers/services.hpp"
#include "http/router.hpp"

namespace tarnel::handlers {

void register_folder_routes(http::Router& router, Services& services);
void register_task_routes(http::Router& router, Services& services);
void register_note_routes(http::Router& router, Services& services);
void register_trash_routes(http::Router& router, Services& services);
void register_account_routes(http::Router& router, Services& services);
void register_admin_routes(http::Router& router, Services& services);

}  // namespace tarnel::handlers
