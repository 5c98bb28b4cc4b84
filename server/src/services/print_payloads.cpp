/*
 * Builds the JSON for a print job from records that are already loaded; it reads no database and
 * queues nothing. Shares get a common head plus fields chosen by their type, while recipes and the
 * test print have the same keys, so an agent can handle both alike.
 */
#include "services/print_payloads.hpp"

#include "services/recipe_service.hpp"

namespace tarnel::services {
namespace {

// Missing text, malformed JSON and JSON that is not an object, such as an array, all come out as
// {}. Parsing with an error code keeps bad stored text from throwing and stopping the print.
boost::json::value object_or_empty(const std::optional<std::string>& text) {
    if (text) {
        boost::system::error_code ec;
        auto value = boost::json::parse(*text, ec);
        if (!ec && value.is_object()) return value;
    }
    return boost::json::object{};
}

// Writes an explicit null, so the key is present even without a value.
boost::json::value text_or_null(const std::optional<std::string>& text) {
    return text ? boost::json::value(*text) : boost::json::value(nullptr);
}

}  // namespace

boost::json::object share_print_payload(const store::ShareRow& share, const PublicEntity& entity,
                                        const std::string& share_url) {
    boost::json::object out{{"share_token", share.token},
                            {"shareable_type", share.shareable_type},
                            {"title", entity.title},
                            {"user_id", share.user_id},
                            {"share_url", share_url}};
    const auto& kind = share.shareable_type;
    if (kind == "note") {
        out["content"] = entity.content.value_or("");
    } else if (kind == "task" && entity.task) {
        const auto& t = *entity.task;
        out["completed"] = t.completed;
        // The assignee's name is preferred, then the email; with neither the field is null.
        out["assigned_to"] = text_or_null(t.assignee_name ? t.assignee_name : t.assignee_email);
        out["due_date"] = text_or_null(t.due_date);
        out["custom_fields"] = object_or_empty(t.custom_fields);
    } else if (kind == "task_list") {
        boost::json::array items;
        // Boost.JSON reads a braced list of pairs that begin with a string as an object, so each
        // task is added as one object with two keys.
        for (const auto& t : entity.tasks) items.push_back({{"title", t.title}, {"completed", t.completed}});
        out["items"] = std::move(items);
    } else {
        // Reached by the types without a branch of their own, such as folder, binder and file.
        out["description"] = text_or_null(entity.description);
    }
    return out;
}

boost::json::object recipe_print_payload(const RecipeView& recipe, const std::string& recipe_url, long long user_id) {
    boost::json::array items;
    for (const auto& t : recipe.tasks) items.push_back({{"title", t.task.title}, {"completed", t.task.completed}});
    return {{"recipe_id", recipe.recipe.id},
            {"title", recipe.recipe.title},
            {"recipe_url", recipe_url},
            {"user_id", user_id},
            {"items", std::move(items)}};
}

boost::json::object test_print_payload(long long user_id) {
    // No recipe stands behind a test print, hence the id 0 and the empty link.
    return {{"recipe_id", 0},
            {"title", "Test print"},
            {"recipe_url", ""},
            {"user_id", user_id},
            {"items", boost::json::array{{{"title", "Printer connected"}, {"completed", true}},
                                         {{"title", "Ready for checklists"}, {"completed", false}}}}};
}

}  // namespace tarnel::services
