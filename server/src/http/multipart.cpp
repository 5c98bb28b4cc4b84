/*
 * parse_multipart() takes the boundary from the Content-Type, walks the body from one delimiter to
 * the next and gives the bytes between two of them to parse_part(). That one splits off the part's
 * headers and reads the field name and filename through split_params(), which also serves the
 * Content-Type itself. Parsing is all or nothing: one malformed part or a missing closing
 * delimiter rejects the whole body. Part bodies point into the caller's buffer, which must outlive
 * them, while names and types are copies.
 */
#include "http/multipart.hpp"

#include <algorithm>
#include <cctype>

#include "http/message.hpp"

namespace tarnel::http {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 would be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view trim_view(std::string_view text) {
    auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    auto end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// The name is lower-cased for lookup, while the value keeps its case, which matters for boundaries
// and filenames.
struct Param {
    std::string name;
    std::string value;
};

// `value; a=1; b="two; \"x\""` → the value before the first ';' and the parameters.
std::string_view split_params(std::string_view header, std::vector<Param>& params) {
    auto semi = header.find(';');
    auto head = trim_view(header.substr(0, semi));
    std::size_t pos = semi == std::string_view::npos ? header.size() : semi + 1;
    while (pos < header.size()) {
        while (pos < header.size() && (header[pos] == ' ' || header[pos] == '\t' || header[pos] == ';')) ++pos;
        auto eq = header.find('=', pos);
        // Trailing text without '=' is ignored and does not make the header invalid.
        if (eq == std::string_view::npos) break;
        Param p{lower(trim_view(header.substr(pos, eq - pos))), {}};
        pos = eq + 1;
        while (pos < header.size() && (header[pos] == ' ' || header[pos] == '\t')) ++pos;
        if (pos < header.size() && header[pos] == '"') {
            ++pos;
            while (pos < header.size() && header[pos] != '"') {
                // A backslash is dropped and the character after it taken literally, so an escaped
                // quote does not end the value.
                if (header[pos] == '\\' && pos + 1 < header.size()) ++pos;
                p.value.push_back(header[pos++]);
            }
            // With the closing quote missing, this leaves `pos` one past the end; the outer loop's
            // test then stops before it is used again.
            ++pos;  // closing quote
        } else {
            auto end = header.find(';', pos);
            if (end == std::string_view::npos) end = header.size();
            p.value = std::string(trim_view(header.substr(pos, end - pos)));
            pos = end;
        }
        params.push_back(std::move(p));
    }
    return head;
}

// The first parameter of that name wins. The pointer is into `params` and must not outlive it.
const Param* param(const std::vector<Param>& params, std::string_view name) {
    for (const auto& p : params) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// RFC 5987 ext-value: charset'lang'percent-encoded.
std::optional<std::string> decode_ext_value(std::string_view value) {
    auto first = value.find('\'');
    if (first == std::string_view::npos) return std::nullopt;
    auto second = value.find('\'', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    if (lower(value.substr(0, first)) != "utf-8") return std::nullopt;
    // The language between the quotes is skipped: utf-8'en'a%20b gives "a b". A '+' stays a plus,
    // as this is not form encoding.
    return percent_decode(value.substr(second + 1), false);
}

// Only %22 is turned back. Other escapes stay, because a name like "100%25" may really contain
// those characters.
std::string unescape_quotes(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value.substr(i, 3) == "%22") {
            out.push_back('"');
            i += 2;
        } else {
            out.push_back(value[i]);
        }
    }
    return out;
}

bool parse_part(std::string_view raw, FormPart& part) {
    auto header_end = raw.find("\r\n\r\n");
    if (header_end == std::string_view::npos) return false;
    auto headers = raw.substr(0, header_end);
    // The four bytes skipped are the blank line that ends the headers. The body may itself contain
    // blank lines, since only the first one counts.
    part.body = raw.substr(header_end + 4);
    bool has_disposition = false;
    while (!headers.empty()) {
        auto eol = headers.find("\r\n");
        auto line = headers.substr(0, eol);
        headers = eol == std::string_view::npos ? std::string_view{} : headers.substr(eol + 2);
        auto colon = line.find(':');
        // A line without a colon is skipped, not treated as an error.
        if (colon == std::string_view::npos) continue;
        auto name = lower(trim_view(line.substr(0, colon)));
        auto value = line.substr(colon + 1);
        if (name == "content-disposition") {
            std::vector<Param> params;
            if (lower(split_params(value, params)) != "form-data") return false;
            const auto* field = param(params, "name");
            if (!field) return false;
            part.name = field->value;
            // The extended form is tried first, as it can carry characters the plain one cannot.
            // If its charset is not UTF-8 or it is malformed, the plain filename is used.
            if (const auto* ext = param(params, "filename*")) part.filename = decode_ext_value(ext->value);
            if (!part.filename) {
                // Browsers send a double quote inside the quoted name as %22.
                if (const auto* plain = param(params, "filename")) part.filename = unescape_quotes(plain->value);
            }
            has_disposition = true;
        } else if (name == "content-type") {
            part.content_type = std::string(trim_view(value));
        }
    }
    // A part without a Content-Disposition has no field name and makes the body invalid.
    return has_disposition;
}

}  // namespace

std::optional<std::vector<FormPart>> parse_multipart(std::string_view content_type, std::string_view body) {
    std::vector<Param> params;
    if (lower(split_params(content_type, params)) != "multipart/form-data") return std::nullopt;
    const auto* boundary_param = param(params, "boundary");
    // An empty boundary would make every "--" at a line start a delimiter.
    if (!boundary_param || boundary_param->value.empty() || boundary_param->value.size() > 200) return std::nullopt;
    const std::string delimiter = "--" + boundary_param->value;
    // The CRLF before a delimiter belongs to the delimiter, so it is searched for along with it
    // and never ends up in a part's body.
    const std::string separator = "\r\n" + delimiter;

    // The first delimiter may follow a preamble; every later one follows a CRLF.
    std::size_t pos;
    if (body.substr(0, delimiter.size()) == delimiter) {
        pos = delimiter.size();
    } else {
        auto first = body.find(separator);
        if (first == std::string_view::npos) return std::nullopt;
        pos = first + separator.size();
    }
    std::vector<FormPart> parts;
    for (;;) {
        // `pos` is just behind a delimiter here: "--" closes the body, and a line break starts
        // another part. Whatever follows the closing delimiter is ignored, and a body that closes
        // at once gives an empty list.
        if (body.substr(pos, 2) == "--") return parts;  // closing delimiter
        if (body.substr(pos, 2) != "\r\n") {
            // Transport padding (spaces/tabs) may follow a delimiter.
            while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t')) ++pos;
            if (body.substr(pos, 2) != "\r\n") return std::nullopt;
        }
        pos += 2;
        auto end = body.find(separator, pos);
        // No further delimiter means that the body was cut short, so the parts read so far are
        // discarded too.
        if (end == std::string_view::npos) return std::nullopt;
        FormPart part;
        if (!parse_part(body.substr(pos, end - pos), part)) return std::nullopt;
        parts.push_back(std::move(part));
        pos = end + separator.size();
    }
}

const FormPart* find_part(const std::vector<FormPart>& parts, std::string_view name) {
    for (const auto& p : parts) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

}  // namespace tarnel::http
