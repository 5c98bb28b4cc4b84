#pragma once
// The JSON bodies sent to a printer agent, one format per kind of print.

#include <boost/json.hpp>
#include <string>

#include "services/share_service.hpp"

namespace tarnel::services {

struct RecipeView;

// share_token, shareable_type, title, user_id, share_url and the kind's own fields.
boost::json::object share_print_payload(const store::ShareRow& share, const PublicEntity& entity,
                                        const std::string& share_url);
// recipe_id, title, recipe_url, user_id, items (title, completed).
boost::json::object recipe_print_payload(const RecipeView& recipe, const std::string& recipe_url, long long user_id);
// A short checklist in the recipe format.
boost::json::object test_print_payload(long long user_id);

}  // namespace tarnel::services
