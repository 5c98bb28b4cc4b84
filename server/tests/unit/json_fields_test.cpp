/*
 * Checks typed reading of JSON request bodies: parse_object turns text into an object, and Fields
 * reads its members by name and type. A wrong type, a missing required field or a body that is no
 * object raises an AppError of kind bad_request.
 */
#include "core/json_fields.hpp"

#include <gtest/gtest.h>

#include "core/app_error.hpp"

namespace tarnel::json {
namespace {

ErrorKind kind_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.kind();
    }
    // Reached when f throws nothing. The tests expect bad_request, so a call that wrongly succeeds
    // fails the comparison.
    return ErrorKind::internal;
}

TEST(JsonFields, ReadsTypedFieldsAndNamesTheWrongOnes) {
    auto body = parse_object(R"({"s":" hi ","i":3,"f":3.0,"x":3.5,"b":true,"n":null,"a":[1],"big":1e300})");
    Fields f(body);
    EXPECT_EQ(f.required_text("s"), "hi");
    EXPECT_EQ(f.required_int("i"), 3);
    // 3.0 has no fraction and passes as an integer; 3.5 does not, nor does 1e300, which no 64-bit
    // integer can hold.
    EXPECT_EQ(f.required_int("f"), 3);
    EXPECT_EQ(f.optional_string("n"), std::nullopt);
    EXPECT_EQ(f.optional_string("missing"), std::nullopt);
    EXPECT_TRUE(f.is_null("n"));
    EXPECT_EQ(f.optional_bool("b"), true);
    EXPECT_EQ(f.required_array("a").size(), 1u);
    try {
        f.required_int("x");
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::bad_request);
        EXPECT_EQ(e.text(), "Field 'x' must be an integer");
    }
    EXPECT_EQ(kind_of([&] { f.required_int("big"); }), ErrorKind::bad_request);
    EXPECT_EQ(kind_of([&] { f.required_string("i"); }), ErrorKind::bad_request);
    EXPECT_EQ(kind_of([&] { f.required_text("missing"); }), ErrorKind::bad_request);
    EXPECT_EQ(kind_of([&] { f.optional_bool("i"); }), ErrorKind::bad_request);
}

TEST(JsonFields, RefusesBodiesThatAreNotObjects) {
    // An empty or blank body counts as an object without fields, while the JSON text null is
    // refused.
    EXPECT_TRUE(parse_object("").empty());
    EXPECT_TRUE(parse_object("  \n").empty());
    for (const char* bad : {"[]", "1", "\"x\"", "{", "{\"a\":}", "null"}) {
        EXPECT_EQ(kind_of([&] { parse_object(bad); }), ErrorKind::bad_request) << bad;
    }
}

}  // namespace
}  // namespace tarnel::json
