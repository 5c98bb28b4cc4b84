#include "app/logging.hpp"

#include <spdlog/pattern_formatter.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <ctime>

namespace tarnel::app {
namespace {

class JsonLines final : public spdlog::formatter {
public:
    void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override {
        auto since_epoch = msg.time.time_since_epoch();
        auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
        auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch - seconds).count();
        std::time_t t = seconds.count();
        std::tm utc{};
        gmtime_r(&t, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
        auto level = spdlog::level::to_string_view(msg.level);
        fmt::format_to(std::back_inserter(dest), R"({{"time":"{}.{:03}Z","level":"{}","message":")", stamp, millis,
                       std::string_view(level.data(), level.size()));
        append_escaped(std::string_view(msg.payload.data(), msg.payload.size()), dest);
        dest.append(std::string_view("\"}\n"));
    }

    std::unique_ptr<spdlog::formatter> clone() const override { return std::make_unique<JsonLines>(); }

private:
    static void append_escaped(std::string_view text, spdlog::memory_buf_t& dest) {
        static constexpr char k_hex[] = "0123456789abcdef";
        for (char c : text) {
            auto u = static_cast<unsigned char>(c);
            switch (c) {
                case '"': dest.append(std::string_view("\\\"")); break;
                case '\\': dest.append(std::string_view("\\\\")); break;
                case '\n': dest.append(std::string_view("\\n")); break;
                case '\r': dest.append(std::string_view("\\r")); break;
                case '\t': dest.append(std::string_view("\\t")); break;
                default:
                    if (u < 0x20) {
                        char escaped[] = {'\\', 'u', '0', '0', k_hex[u >> 4], k_hex[u & 0xf]};
                        dest.append(std::string_view(escaped, sizeof escaped));
                    } else {
                        dest.push_back(c);
                    }
            }
        }
    }
};

}  // namespace

void set_up_logging(const std::string& level, const std::string& format) {
    spdlog::set_level(spdlog::level::from_str(level));
    if (format == "json") spdlog::set_formatter(std::make_unique<JsonLines>());
}

}  // namespace tarnel::app
