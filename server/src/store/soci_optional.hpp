#pragma once
// SOCI speaks boost::optional for nullable columns; the rest of the server speaks std::optional.

#include <soci/boost-optional.h>

#include <boost/optional.hpp>
#include <optional>

namespace tarnel::store {

template <typename T>
std::optional<T> from_db(const boost::optional<T>& value) {
    return value ? std::optional<T>(*value) : std::nullopt;
}

template <typename T>
boost::optional<T> to_db(const std::optional<T>& value) {
    return value ? boost::optional<T>(*value) : boost::none;
}

}  // namespace tarnel::store
