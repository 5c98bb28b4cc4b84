#pragma once
// Log lines as text for people or, with --log-format json, one JSON object per line for
// collectors: {"time":"2026-12-15T06:07:38.123Z","level":"info","message":"..."}.

#include <string>

namespace tarnel::app {

void set_up_logging(const std::string& level, const std::string& format);

}  // namespace tarnel::app
