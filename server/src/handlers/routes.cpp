/*
 * Builds the API's route table by handing the same router and services to one registration
 * function per area. Nothing is handled here. An area's endpoints exist only once its function is
 * called from this list.
 */
#include "handlers/routes.hpp"

#include "handlers/auth_handlers.hpp"
#include "handlers/workspace_handlers.hpp"
#include "handlers/time_handlers.hpp"
#include "handlers/document_handlers.hpp"
#include "handlers/recipe_handlers.hpp"
#include "handlers/share_handlers.hpp"

namespace tarnel::handlers {

// The services are passed on by reference and request handlers keep such references, so they must
// live as long as the router serves requests.
void register_routes(http::Router& router, Services& services) {
    register_health_routes(router, services);
    register_auth_routes(router, services);
    register_account_routes(router, services);
    register_folder_routes(router, services);
    register_task_routes(router, services);
    register_note_routes(router, services);
    register_trash_routes(router, services);
    register_admin_routes(router, services);
    register_time_routes(router, services);
    register_document_routes(router, services);
    register_share_routes(router, services);
    register_recipe_routes(router, services);
}

}  // namespace tarnel::handlers
