#pragma once

#include "handlers/services.hpp"
#include "http/router.hpp"

namespace tarnel::handlers {

// Recipes, their prints and the printer test page.
void register_recipe_routes(http::Router& router, Services& services);

}  // namespace tarnel::handlers
