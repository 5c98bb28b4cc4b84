/*
 * Answers the page's requests for the asset scheme from an AssetServer. Registration ties the
 * scheme to one callback that carries the server pointer; for each request the callback looks up
 * the URI and finishes the request with either a 200 response or a GError. Exceptions are turned
 * into that same error path, so the request does not stay open.
 */
#include "asset_scheme.hpp"

#include <libsoup/soup.h>

#include <string>

#include "app_info.hpp"

namespace tarnel::gtk {
namespace {

void fail(WebKitURISchemeRequest* request, GIOErrorEnum code, const std::string& message) {
    GError* error = g_error_new_literal(G_IO_ERROR, code, message.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

void respond(WebKitURISchemeRequest* request, const AssetServer* server) {
    auto served = server->serve(webkit_uri_scheme_request_get_uri(request));
    if (!served) {
        fail(request, G_IO_ERROR_NOT_FOUND, served.error());
        return;
    }
    ServedAsset asset = std::move(served).value();
    // The body moves to the heap so that GBytes can use its buffer without a copy, and the free
    // function deletes the string with the last reference. data() must be read after the move,
    // because a short string keeps its characters inside the object.
    auto* body = new std::string(std::move(asset.body));
    GBytes* bytes = g_bytes_new_with_free_func(
        body->data(), body->size(), +[](gpointer owned) { delete static_cast<std::string*>(owned); }, body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_status(response, 200, "OK");
    webkit_uri_scheme_response_set_content_type(response, asset.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    // The only window is on this origin, so it is the requesting window's origin.
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", server->origin().c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response);
    // These drop only the local references; the response keeps the stream and the stream keeps the
    // bytes while WebKit reads.
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

void answer(WebKitURISchemeRequest* request, gpointer data) {
    try {
        respond(request, static_cast<const AssetServer*>(data));
    } catch (const std::exception& e) {  // no exception crosses into GLib; the request is still answered
        fail(request, G_IO_ERROR_FAILED, e.what());
    }
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const AssetServer& server) {
    const std::string scheme(app::asset_scheme);
    // The cast only fits the gpointer parameter, as answer() restores the const; no destroy
    // function is passed because the server stays the caller's.
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), &answer,
                                           const_cast<AssetServer*>(&server), nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace tarnel::gtk
