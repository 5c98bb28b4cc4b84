/*
 * Turns HTTP requests about shares into calls on the share service and its results into JSON.
 * Signed-in users list, create and revoke shares, and admins list them all with their owners. The
 * public endpoints carry the share token in the path; each builds a visitor from token, password
 * and remote address and hands it to the service, which answers before any content is rendered.
 * Rendering depends on the share's type and on its dropbox mode, which hides the documents of a
 * binder.
 */
#include "handlers/share_handlers.hpp"

#include <charconv>

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "core/json_fields.hpp"
#include "handlers/document_response.hpp"
#include "handlers/render.hpp"
#include "handlers/upload_form.hpp"
#include "services/auth_service.hpp"
#include "services/share_service.hpp"

namespace tarnel::handlers {

using http::Access;
using http::RouteContext;
namespace bj = boost::json;

namespace {

// An absent time becomes JSON null, so the key is still present in the answer; a stored one is
// converted to local ISO form.
bj::value nullable_local_time(const std::optional<std::string>& stored) {
    return stored ? bj::value(stored_to_local_iso(*stored)) : bj::value(nullptr);
}

// The full view, token included, used for the signed-in list, the create answer and the admin
// list. The public endpoints build a smaller object of their own.
bj::object share_json(const store::ShareRow& s) {
    return {{"id", s.id},
            {"token", s.token},
            {"shareable_type", s.shareable_type},
            {"shareable_id", s.shareable_id},
            {"can_upload", s.can_upload},
            {"dropbox_mode", s.dropbox_mode},
            {"allow_overwrite", s.allow_overwrite},
            // Says only whether a password is set: the hash never leaves the server.
            {"password_hash", s.password_hash ? bj::value("protected") : bj::value(nullptr)},
            {"expires_at", nullable_local_time(s.expires_at)},
            {"created_at", stored_to_local_iso(s.created_at)}};
}

// The document fields a visitor gets, used for a shared file, for files in a binder and for the
// answer to an upload. Missing optional values are sent as null, not left out.
bj::object public_file_json(const store::FileRow& f) {
    return {{"id", f.id},
            {"title", f.title},
            {"description", nullable(f.description)},
            {"filename", nullable(f.filename)},
            {"file_size", f.file_size},
            {"mime_type", nullable(f.mime_type)},
            {"uploaded_at", nullable_local_time(f.uploaded_at)},
            {"updated_at", stored_to_local_iso(f.updated_at)}};
}

// In blind mode a binder's documents are only counted (file_count): no record, not even its id.
bj::array binder_files_json(const std::vector<store::FileRow>& files, bool blind) {
    // Blind gives an empty array, so `files` keeps its type. With three documents the callers
    // still send `files` as [] and `file_count` as 3, because they count the source vector and not
    // this result.
    bj::array out;
    if (blind) return out;
    for (const auto& f : files) out.push_back(public_file_json(f));
    return out;
}

// Renders one entry of a shared folder. `item_type` tells which member of the item to read.
// Anything other than task, note or file is rendered as a binder, so a new item type needs its own
// branch before the last return.
bj::object public_item_json(const services::PublicItem& item, bool blind) {
    if (item.item_type == "task") {
        const auto& t = item.task;
        return {{"id", t.id},
                {"title", t.title},
                {"description", nullable(t.description)},
                {"completed", t.completed},
                {"due_date", nullable(t.due_date)},
                {"estimated_minutes", t.estimated_minutes}};
    }
    if (item.item_type == "note") {
        return {{"id", item.note.id}, {"title", item.note.title}, {"content", nullable(item.note.content)}};
    }
    if (item.item_type == "file") return public_file_json(item.file);
    return {{"id", item.binder.id},
            {"title", item.binder.title},
            {"description", nullable(item.binder.description)},
            {"files", binder_files_json(item.binder_files, blind)},
            {"file_count", item.binder_files.size()}};
}

// Builds the shared thing in two steps: a common base of id, title and description, then the keys
// that belong to its type. A file takes the document record as its base instead.
bj::object entity_json(const store::ShareRow& share, const services::PublicEntity& e) {
    const auto& kind = share.shareable_type;
    bool blind = share.dropbox_mode;
    bj::object out;
    if (kind == "file" && e.file) {
        out = public_file_json(*e.file);
    } else {
        // Also reached by a file share whose entity carries no file record; it then gets just
        // these three keys.
        out = {{"id", nullable(e.id)}, {"title", e.title}, {"description", nullable(e.description)}};
    }
    if (kind == "note") out["content"] = nullable(e.content);
    if (kind == "binder") {
        out["files"] = binder_files_json(e.files, blind);
        // Counted from the entity's own files, so the number is right even when blind mode emptied
        // the array above.
        out["file_count"] = e.files.size();
    }
    if (kind == "task" && e.task) {
        out["completed"] = e.task->completed;
        out["due_date"] = nullable(e.task->due_date);
        out["estimated_minutes"] = e.task->estimated_minutes;
    }
    if (kind == "task_list") {
        bj::array tasks;
        for (const auto& t : e.tasks) tasks.push_back({{"id", t.id}, {"title", t.title}, {"completed", t.completed}});
        out["tasks"] = std::move(tasks);
    }
    // Blind is passed down to each item, so a binder inside a shared folder hides its documents
    // just like a binder shared directly.
    if (kind == "folder") {
        bj::array items;
        for (const auto& item : e.items) {
            items.push_back({{"item_type", item.item_type}, {"item", public_item_json(item, blind)}});
        }
        out["items"] = std::move(items);
    }
    return out;
}

// Digits only, within range; `min` 0 lets "0" through.
std::optional<long long> id_text(std::string_view text, long long min = 1) {
    // The whole text must be consumed: "42" gives 42, while "42x" stops at the x and gives
    // nothing. Empty text and numbers too large for long long set an error code, and "-5" parses
    // but falls below `min`.
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < min) return std::nullopt;
    return value;
}

// Collects what the service needs to judge a public request. The header is preferred to the query
// parameter: if it is present, even empty, the query is not looked at. With neither, the password
// follows whatever the missing query parameter yields.
services::Visitor visitor_of(const RouteContext& ctx) {
    services::Visitor v{ctx.param("token"), std::nullopt, ctx.request.remote_address};
    if (const auto* header = ctx.request.header("x-share-password")) {
        v.password = *header;
    } else {
        v.password = ctx.request.query_param("password");
    }
    return v;
}

// The session token of an Authorization header, if the request carries one.
std::optional<std::string> bearer_token(const http::Request& request) {
    const auto* header = request.header("authorization");
    constexpr std::string_view prefix = "Bearer ";
    // The size test also rejects a header that is just the prefix with no token after it. The
    // prefix is compared case-sensitively, so "bearer abc" counts as no token.
    if (!header || header->size() <= prefix.size() || !std::string_view(*header).starts_with(prefix)) return std::nullopt;
    return header->substr(prefix.size());
}

// A file id of a public address: 0 or a positive integer.
long long file_id_param(const RouteContext& ctx) {
    // A malformed id in the path is answered as not found, not as a bad request, the way an
    // address that leads nowhere would be.
    auto id = id_text(ctx.param("fileId"), 0);
    if (!id) fail(ErrorKind::not_found, "request.not_found");
    return *id;
}

// Reads the body of a create request. Checks here cover the form of the fields only; whether the
// target exists is not looked at.
services::ShareInput parse_share(const json::Fields& fields) {
    services::ShareInput in;
    in.shareable_type = fields.required_string("shareable_type");
    // The id may come as a number or as text: 42 and "42" give the same share. Text has to pass
    // `id_text` with its minimum of 1, so "0" is a bad request; everything else, a missing field
    // included, goes to `required_int`.
    const auto* id = fields.get("shareable_id");
    if (id && id->is_string()) {
        auto value = id_text(std::string_view(id->as_string()));
        if (!value) fail(ErrorKind::bad_request, "Field 'shareable_id' must be an integer");
        in.shareable_id = *value;
    } else {
        in.shareable_id = fields.required_int("shareable_id");
    }
    // A flag left out of the body means false, so a new share grants upload, dropbox mode or
    // overwriting only when asked to.
    in.can_upload = fields.optional_bool("can_upload").value_or(false);
    in.dropbox_mode = fields.optional_bool("dropbox_mode").value_or(false);
    in.allow_overwrite = fields.optional_bool("allow_overwrite").value_or(false);
    in.password = fields.optional_string("password");
    // Trimmed only when given, so "no password" stays distinct from an empty one.
    if (in.password) in.password = json::trim(*in.password);
    in.expires_at = fields.optional_string("expires_at");
    return in;
}

}  // namespace

void register_share_routes(http::Router& router, Services& services) {
    // The handlers run long after this function has returned. Capturing this reference by
    // reference is fine, since it binds to the service object itself and not to the local name.
    auto& shares = services.shares;

    // The list is made for the current user, hence `per_user`; its content must not be taken for
    // another user's.
    router.add("GET", "/api/shares", {.listing = {.areas = http::shares | http::workspace, .per_user = true}}, [&shares](RouteContext& ctx) {
        bj::array out;
        for (const auto& s : shares.list(ctx.current_user())) out.push_back(share_json(s));
        return ok(out);
    });
    router.add("POST", "/api/shares", {.access = Access::writer, .hashes_passwords = true}, [&shares](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        // Parsing fails before the service is called, so a bad field creates nothing.
        auto share = shares.create(ctx.current_user(), parse_share(json::Fields(body)));
        return created({{"share", share_json(share)}});
    });
    router.add("DELETE", "/api/shares/{id}", {Access::signed_in}, [&shares](RouteContext& ctx) {
        shares.revoke(ctx.current_user(), ctx.id_param());
        return ok({{"success", true}});
    });

    // The same record as in the user's own list, with the owner added. The suspended flag is
    // turned into a status word.
    router.add("GET", "/api/admin/shares", {Access::admin}, [&shares](RouteContext&) {
        bj::array out;
        for (const auto& entry : shares.all()) {
            auto item = share_json(entry.share);
            item["owner"] = {{"id", entry.owner.id},
                             {"name", nullable(entry.owner.name)},
                             {"email", entry.owner.email},
                             {"status", entry.owner.is_suspended ? "suspended" : "active"}};
            out.push_back(std::move(item));
        }
        return ok(out);
    });

    // Opening with the visitor comes first, since both halves of the answer are read from the view
    // it returns. The share half leaves out id, token and password state and sends just what a
    // visitor's page needs to know.
    router.add("GET", "/api/public/shares/{token}", {.access = Access::open, .hashes_passwords = true}, [&shares](RouteContext& ctx) {
        auto view = shares.open(visitor_of(ctx));
        return ok({{"share",
                    {{"shareable_type", view.share.shareable_type},
                     {"can_upload", view.share.can_upload},
                     {"dropbox_mode", view.share.dropbox_mode},
                     {"allow_overwrite", view.share.allow_overwrite},
                     {"expires_at", nullable_local_time(view.share.expires_at)}}},
                   {"entity", entity_json(view.share, view.entity)}});
    });
    router.add("POST", "/api/public/shares/{token}/verify", {.access = Access::open, .hashes_passwords = true}, [&shares](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        auto visitor = visitor_of(ctx);
        // The password in the body replaces one taken from the header or query, and it is required
        // here.
        visitor.password = json::Fields(body).required_string("password");
        // No result is read: success is answered when this returns normally, so a refusal has to
        // leave it as an exception.
        shares.verify(visitor);
        return ok({{"success", true}});
    });
    router.add("GET", "/api/public/shares/{token}/files/{fileId}/download",
               {.access = Access::open, .hashes_passwords = true},
               [&shares](RouteContext& ctx) {
                   // The content is moved into the response to avoid copying a whole document. The
                   // stored filename and type go with it, and the request decides between preview
                   // and download.
                   auto [file, content] = shares.download(visitor_of(ctx), file_id_param(ctx));
                   return document_response(std::move(content), file.filename, file.mime_type,
                                            wants_preview(ctx.request));
               });
    router.add("POST", "/api/public/shares/{token}/files/{fileId}/upload",
               {.access = Access::open, .max_body_bytes = k_upload_body_bytes, .hashes_passwords = true},
               [&shares](RouteContext& ctx) {
                   // The path id is checked before the form is parsed, so a bad address is turned
                   // down without reading the upload's parts.
                   auto file_id = file_id_param(ctx);
                   auto form = read_upload_form(ctx.request);
                   std::optional<long long> binder_id;
                   // A missing `binder_id` leaves the optional empty and is passed on as such. One
                   // that is present must be a positive integer after trimming: " 12 " gives 12,
                   // while "" or "0" is a bad request.
                   if (auto text = form.field("binder_id")) {
                       binder_id = id_text(json::trim(*text));
                       if (!binder_id) fail(ErrorKind::bad_request, "Field 'binder_id' must be an integer");
                   }
                   auto file = shares.deposit(visitor_of(ctx), file_id, binder_id, form.file);
                   return created({{"file", public_file_json(file)}});
               });
    // The workspace prints an item through its share: a signed-in user's session stands in for
    // the share's password; anyone else needs the password like for every public request.
    auto& auth = services.auth;
    router.add("POST", "/api/public/shares/{token}/print", {.access = Access::open, .hashes_passwords = true}, [&shares, &auth](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        auto url = json::Fields(body).optional_string("share_url");
        // The size is counted in bytes: 2000 pass, 2001 do not. A missing address is allowed.
        if (url && url->size() > 2000) fail(ErrorKind::bad_request, "Field 'share_url' is longer than 2000 characters");
        std::optional<CurrentUser> member;
        // Without a bearer token nobody is looked up and a null member is passed below, which
        // leaves the visitor's password to decide.
        if (auto token = bearer_token(ctx.request)) member = auth.authenticate(*token);
        // The member pointer refers to the local optional, so it is valid only during this call.
        // The visitor is passed in both cases, because it also carries the share token.
        return job_queued(shares.print(visitor_of(ctx), member ? &*member : nullptr, url));
    });
}

}  // namespace tarnel::handlers
