// The web client's path resolution: any path answers a file of the client directory, the entry
// page or 404, never anything outside.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "http/static_files.hpp"

namespace {

const tarnel::http::StaticFiles& client() {
    // The directory tree is written once, on the first call, and shared by later inputs.
    static const tarnel::http::StaticFiles files = [] {
        auto root = std::filesystem::temp_directory_path() / "tarnel-fuzz-client";
        std::filesystem::create_directories(root / "assets");
        std::ofstream(root / "index.html") << "<!doctype html><title>entry</title>";
        std::ofstream(root / "assets" / "index-abc123.js") << "console.log(1)";
        // The bait lies beside the client directory, not in it. Neither file inside contains its
        // word, so finding that word in a body means the lookup left the root.
        std::ofstream(root.parent_path() / "tarnel-fuzz-secret.txt") << "secret";
        return tarnel::http::StaticFiles(root);
    }();
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarnel::http::Request request;
    request.method = "GET";
    // The raw input becomes the path, including NUL bytes and "..", with no decoding before it.
    request.path.assign(reinterpret_cast<const char*>(data), size);
    auto response = client().serve(request);
    // A response may carry its content in either member; the shared one is preferred when set.
    const std::string& body = response.shared_body ? *response.shared_body : response.body;
    if (body.find("secret") != std::string::npos) __builtin_trap();
    if (response.status != 200 && response.status != 404) __builtin_trap();
    return 0;
}
