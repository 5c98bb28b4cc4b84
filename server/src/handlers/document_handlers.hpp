#pragma once

#include "handlers/services.hpp"
#include "http/router.hpp"

namespace tarnel::handlers {

// File placeholders, binders, their uploads and downloads.
void register_document_routes(http::Router& router, Services& services);

}  // namespace tarnel::handlers
