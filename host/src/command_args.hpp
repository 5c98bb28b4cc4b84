#pragma once
// Reading a command's arguments, with errors that name the argument and the command.

#include <boost/json/object.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "result.hpp"

namespace tarnel {

class CommandArgs {
  public:
    CommandArgs(std::string_view command, const boost::json::object& args)
        : m_command(command), m_args(args) {}

    [[nodiscard]] Result<std::string> string(std::string_view name) const;
    [[nodiscard]] Result<std::uint64_t> unsigned_integer(std::string_view name) const;
    [[nodiscard]] bool has(std::string_view name) const;
    [[nodiscard]] const boost::json::value* find(std::string_view name) const;

    [[nodiscard]] Error missing(std::string_view name) const;
    // "command C: argument "A" must be <expected>"
    [[nodiscard]] Error invalid(std::string_view name, std::string_view expected) const;

  private:
    std::string_view m_command;
    const boost::json::object& m_args;
};

}  // namespace tarnel
