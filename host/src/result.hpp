#pragma once
// A value or an error message: how the host's modules report failures to their callers.

#include <string>
#include <utility>
#include <variant>

namespace tarnel {

struct Error {
    std::string message;
};

template <class T>
class Result {
  public:
    Result(T value)
        : m_state(std::in_place_index<0>, std::move(value)) {}  // NOLINT(google-explicit-constructor)
    Result(Error error)
        : m_state(std::in_place_index<1>, std::move(error)) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    [[nodiscard]] const T& value() const& { return std::get<0>(m_state); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(m_state)); }
    [[nodiscard]] const std::string& error() const { return std::get<1>(m_state).message; }

  private:
    std::variant<T, Error> m_state;
};

}  // namespace tarnel
