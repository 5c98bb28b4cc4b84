/*
 * Turns the fields of a JSON request body into the input structs of the services. For a nullable
 * field three cases stay apart: absent gives nullopt, null gives a change holding an empty value,
 * and anything else gives a change holding that value. The helpers in the unnamed namespace make
 * this distinction for one field at a time, and the parsers fill a fresh struct from them. Checks
 * made here report through fail, and the code after them relies on it not returning.
 */
#include "handlers/workspace_parse.hpp"

#include "core/app_error.hpp"

namespace tarnel::handlers {
namespace {

using services::Change;
using services::NullableChange;

constexpr std::size_t k_title_max = 500;

// With `required` false only the absence of a title is excused: one that is present goes through
// the same required_text call, with the same limit, as in a creation.
Change<std::string> title_of(const json::Fields& fields, bool required) {
    if (!required && !fields.has("title")) return std::nullopt;
    return fields.required_text("title", k_title_max);
}

// Present text; `blank_is_null` makes "" (after trimming) a null.
NullableChange<std::string> text_of(const json::Fields& fields, const char* name, bool trim, bool blank_is_null) {
    if (!fields.has(name)) return std::nullopt;
    auto value = fields.optional_string(name);
    if (!value) return std::optional<std::string>();
    std::string text = trim ? json::trim(*value) : std::move(*value);
    // The blank test follows the trimming, so a description of "  " becomes "" and then a null. A
    // note's `content` has both flags off and keeps its two spaces.
    if (blank_is_null && text.empty()) return std::optional<std::string>();
    return std::optional<std::string>(std::move(text));
}

NullableChange<long long> int_of(const json::Fields& fields, const char* name, json::IntRange range = {}) {
    if (!fields.has(name)) return std::nullopt;
    auto value = fields.optional_int(name, range);
    // Both branches take the type std::optional<long long>, so a null field comes out as a change
    // to null and not as the nullopt of an absent field.
    return value ? std::optional<long long>(*value) : std::nullopt;
}

// custom_fields: an object (its key order kept) or null.
NullableChange<std::string> custom_fields_of(const json::Fields& fields) {
    const auto* value = fields.get("custom_fields");
    // A null pointer means the field is absent, while a JSON null is a value of its own, so the
    // pointer is tested before anything reads through it.
    if (!value) return std::nullopt;
    if (value->is_null()) return std::optional<std::string>();
    if (!value->is_object()) fail(ErrorKind::bad_request, "Field 'custom_fields' must be an object or null");
    return std::optional<std::string>(json::serialize(*value));
}

NullableChange<std::string> tags_of(const json::Fields& fields) {
    const auto* value = fields.get("tags");
    if (!value) return std::nullopt;
    if (value->is_null()) return std::optional<std::string>();
    if (!value->is_array()) fail(ErrorKind::bad_request, "Field 'tags' must be an array or null");
    for (const auto& tag : value->as_array()) {
        // Each test guards the next, since as_object and at throw on another kind of value or a
        // missing key. "red" and {"name": "red"} pass; 7 and {"color": "red"} answer 400.
        bool named = tag.is_object() && tag.as_object().contains("name") && tag.as_object().at("name").is_string();
        if (!tag.is_string() && !named) fail(ErrorKind::bad_request, "Field 'tags' must hold names or {name, color}");
    }
    return std::optional<std::string>(json::serialize(*value));
}

}  // namespace

services::FolderInput parse_folder(const json::Fields& fields, bool title_required) {
    services::FolderInput in;
    in.title = title_of(fields, title_required);
    in.parent_id = int_of(fields, "parent_id");
    in.description = text_of(fields, "description", true, true);
    in.custom_fields = custom_fields_of(fields);
    in.is_default = fields.optional_bool("is_default");
    return in;
}

services::TaskInput parse_task(const json::Fields& fields, bool title_required) {
    services::TaskInput in;
    in.title = title_of(fields, title_required);
    in.completed = fields.optional_bool("completed");
    in.description = text_of(fields, "description", true, true);
    in.planned_date = text_of(fields, "planned_date", true, true);
    in.due_date = text_of(fields, "due_date", true, true);
    in.estimated_minutes = int_of(fields, "estimated_minutes", json::k_int32_range);
    in.assigned_to = int_of(fields, "assigned_to");
    in.priority_id = text_of(fields, "priority_id", true, true);
    in.tags = tags_of(fields);
    in.custom_fields = custom_fields_of(fields);
    return in;
}

services::TaskListInput parse_task_list(const json::Fields& fields, bool title_required) {
    services::TaskListInput in;
    in.title = title_of(fields, title_required);
    in.description = text_of(fields, "description", true, true);
    return in;
}

services::NoteInput parse_note(const json::Fields& fields, bool title_required) {
    services::NoteInput in;
    in.title = title_of(fields, title_required);
    in.content = text_of(fields, "content", false, false);
    in.description = text_of(fields, "description", true, true);
    in.custom_fields = custom_fields_of(fields);
    return in;
}

services::MoveTarget parse_move(const json::Fields& fields) {
    services::MoveTarget target;
    // The test is for presence, not for the number: an id of 0 is still set, and without a value
    // the target keeps its default.
    if (auto id = fields.optional_int("folder_id")) target.folder_id = *id;
    if (auto id = fields.optional_int("task_list_id")) target.task_list_id = *id;
    return target;
}

// Order and duplicates are kept, as [3, 1, 3] gives 3, 1, 3, and an empty array gives an empty
// list. One element that is not an integer refuses the whole request.
std::vector<long long> parse_ids(const json::Fields& fields, const char* name) {
    std::vector<long long> ids;
    for (const auto& value : fields.required_array(name)) {
        auto id = json::as_int(value);
        if (!id) fail(ErrorKind::bad_request, std::string("Field '") + name + "' must hold integers");
        ids.push_back(*id);
    }
    return ids;
}

std::vector<std::string> parse_titles(const json::Fields& fields, const char* name) {
    std::vector<std::string> titles;
    for (const auto& value : fields.required_array(name)) {
        if (!value.is_string()) fail(ErrorKind::bad_request, std::string("Field '") + name + "' must hold texts");
        if (value.as_string().find('\0') != boost::json::string::npos) {
            fail(ErrorKind::unprocessable, std::string("Field '") + name + "' must not contain a NUL character");
        }
        auto title = json::trim(value.as_string());
        // The limit counts bytes after trimming: 495 letters between ten spaces pass, while 251
        // two-byte UTF-8 letters make 502 and are refused.
        if (title.size() > k_title_max) fail(ErrorKind::bad_request, std::string("Field '") + name + "' holds a text that is too long");
        if (!title.empty()) titles.push_back(std::move(title));
    }
    return titles;
}

}  // namespace tarnel::handlers
