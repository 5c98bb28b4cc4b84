/*
 * Checks parse_multipart, which splits a form body into parts at the boundary named in the content
 * type, and find_part, which looks a part up by name. Parts keep their bytes exactly, and a file
 * name is present only when one was sent. Malformed input gives an empty result, not an exception.
 */
#include "http/multipart.hpp"

#include <gtest/gtest.h>

namespace tarnel::http {
namespace {

TEST(Multipart, ReadsFieldsAndFilesWithBinaryBodies) {
    // The explicit length keeps the zero byte in the data and takes in the literal's closing zero
    // too. The line starting with two hyphens is not the boundary and must not end the part.
    std::string binary("a\r\n--notquite\r\n\0b", 18);
    std::string body = "preamble\r\n--XyZ\r\n"
                       "Content-Disposition: form-data; name=\"binder_id\"\r\n\r\n"
                       "42\r\n--XyZ\r\n"
                       "content-disposition: form-data; name=\"file\"; filename=\"C:\\\\dir\\\\a \\\"b\\\".pdf\"\r\n"
                       "Content-Type: application/pdf\r\n\r\n" +
                       binary + "\r\n--XyZ--\r\nepilogue";
    auto parts = parse_multipart("multipart/form-data; boundary=\"XyZ\"", body);
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 2u);
    EXPECT_EQ((*parts)[0].name, "binder_id");
    EXPECT_FALSE((*parts)[0].filename);
    EXPECT_EQ((*parts)[0].body, "42");
    const auto* file = find_part(*parts, "file");
    ASSERT_TRUE(file);
    // In the header backslashes are doubled and quotes escaped; one level of escaping is removed,
    // and the directory stays in the name.
    EXPECT_EQ(*file->filename, "C:\\dir\\a \"b\".pdf");
    EXPECT_EQ(file->content_type, "application/pdf");
    EXPECT_EQ(file->body, binary);
}

TEST(Multipart, PrefersTheExtendedFileNameAndDecodesBrowserQuotes) {
    std::string body = "--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"x.txt\"; "
                       "filename*=UTF-8''r%C3%A9sum%C3%A9.txt\r\n\r\nhi\r\n--b\r\n"
                       "Content-Disposition: form-data; name=\"other\"; filename=\"say %22hi%22.txt\"\r\n\r\n\r\n--b--";
    auto parts = parse_multipart("Multipart/Form-Data; boundary=b", body);
    ASSERT_TRUE(parts);
    // The filename* form holds percent-encoded UTF-8 and wins over the plain x.txt, even though it
    // comes second.
    EXPECT_EQ(*(*parts)[0].filename, "résumé.txt");
    EXPECT_EQ(*(*parts)[1].filename, "say \"hi\".txt");
    EXPECT_EQ((*parts)[1].body, "");
}

TEST(Multipart, RefusesWhatDoesNotFollowTheBoundary) {
    // The later cases are a body without a delimiter, a part that is never closed, a part without
    // a Content-Disposition, and one whose disposition is not form-data.
    const std::pair<const char*, std::string> cases[] = {
        {"application/json", "{}"},
        {"multipart/form-data", "--b\r\n\r\n--b--"},                                   // no boundary
        {"multipart/form-data; boundary=b", "no delimiter at all"},
        {"multipart/form-data; boundary=b", "--b\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\nunterminated"},
        {"multipart/form-data; boundary=b", "--b\r\nContent-Type: text/plain\r\n\r\nno disposition\r\n--b--"},
        {"multipart/form-data; boundary=b", "--b\r\nContent-Disposition: attachment; name=\"f\"\r\n\r\nx\r\n--b--"},
    };
    for (const auto& [type, body] : cases) EXPECT_FALSE(parse_multipart(type, body)) << type << " " << body;
}

}  // namespace
}  // namespace tarnel::http
