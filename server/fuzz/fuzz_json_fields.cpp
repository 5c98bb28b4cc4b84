// The JSON body readers: every field read as every type, on any input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/app_error.hpp"
#include "core/json_fields.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    using namespace tarnel;
    try {
        // A body that is refused here ends in the outer catch, which counts as a normal outcome.
        auto object = json::parse_object(body);
        json::Fields fields(object);
        // Names come from the parsed object itself, so each read meets a field that exists,
        // whatever its type.
        for (const auto& [key, value] : object) {
            std::string_view name(key.data(), key.size());
            // Each read has its own catch, so a refusal as one type doesn't skip the remaining
            // types. Only AppError is swallowed; another exception escapes and stops the fuzzer as
            // a finding.
            auto attempt = [](auto&& read) {
                try {
                    read();
                } catch (const AppError&) {
                }
            };
            attempt([&] { fields.required_string(name); });
            attempt([&] { fields.required_text(name, 100); });
            attempt([&] { fields.optional_string(name); });
            attempt([&] { fields.required_int(name); });
            attempt([&] { fields.optional_int(name, json::k_int32_range); });
            attempt([&] { fields.optional_number(name); });
            attempt([&] { fields.optional_bool(name); });
            attempt([&] { fields.optional_array(name); });
            json::as_int(value);
            json::serialize(value);
        }
    } catch (const AppError&) {
    }
    return 0;
}
