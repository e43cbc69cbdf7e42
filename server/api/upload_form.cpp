/*
 * Decodes an upload's body into named fields. FormEncodingOf picks the encoding from the
 * Content-Type, and DecodeForm hands the body to the matching decoder. The multipart decoder steps
 * from delimiter to delimiter and takes each field's name from PartName; the boundary and the
 * field name are both extracted by HeaderParameter. One malformed part makes the whole result
 * none, so a caller never gets half a form.
 */
#include "api/upload_form.h"

#include <algorithm>

#include "api/form_fields.h"

namespace DravikServer {
namespace {

constexpr std::string_view SPACES = " \t";

// The result is a view into the argument and must not outlive it; a text of blanks alone gives an
// empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(SPACES);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(SPACES) - first + 1);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 may have.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A parameter value, quoted ("a b", with backslash escapes) or a bare token.
std::string ParameterValue(std::string_view value) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::string(value);
    std::string out;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        // A backslash right before the closing quote has nothing to escape and is kept: "a\"b"
        // gives a"b, while "a\" gives a\.
        if (value[i] == '\\' && i + 2 < value.size()) ++i;
        out += value[i];
    }
    return out;
}

// The value of parameter `name` in a header value like `form-data; name="uid"`; none when absent.
// The first item (the media type or disposition) is not a parameter.
std::optional<std::string> HeaderParameter(std::string_view header, std::string_view name) {
    // Without a ";" find returns npos, which substr would throw on; clamped to the size it leaves
    // nothing to loop over.
    auto rest = header.substr(std::min(header.find(';'), header.size()));
    while (!rest.empty()) {
        rest.remove_prefix(1);  // the ";"
        // A ";" inside quotes belongs to the value.
        std::size_t end = 0;
        bool quoted = false;
        for (; end < rest.size() && (quoted || rest[end] != ';'); ++end) {
            if (rest[end] == '"') quoted = !quoted;
            // Skipping the escaped character keeps \" from ending the quotes. With a backslash at
            // the very end this carries end past the size, hence the clamps below.
            if (rest[end] == '\\' && quoted) ++end;
        }
        const auto item = Trim(rest.substr(0, std::min(end, rest.size())));
        rest = rest.substr(std::min(end, rest.size()));
        const auto equals = item.find('=');
        // Only the header's side is lowered, so callers must pass the name in lower case. The
        // first match wins.
        if (equals != std::string_view::npos && Lower(Trim(item.substr(0, equals))) == name)
            return ParameterValue(Trim(item.substr(equals + 1)));
    }
    return std::nullopt;
}

// The field name of one part, from its Content-Disposition header.
std::optional<std::string> PartName(std::string_view headers) {
    while (!headers.empty()) {
        const auto end = headers.find("\r\n");
        const auto line = headers.substr(0, end);
        headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 2);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || Lower(Trim(line.substr(0, colon))) != "content-disposition")
            continue;
        const auto value = Trim(line.substr(colon + 1));
        // The first Content-Disposition line decides; later ones are not looked at.
        if (Lower(Trim(value.substr(0, value.find(';')))) != "form-data") return std::nullopt;
        return HeaderParameter(value, "name");
    }
    return std::nullopt;
}

}  // namespace

FormEncoding FormEncodingOf(std::string_view contentType) {
    const auto mediaType = Lower(Trim(contentType.substr(0, contentType.find(';'))));
    if (mediaType == "application/x-www-form-urlencoded") return {FormEncoding::Kind::UrlEncoded, ""};
    if (mediaType == "multipart/form-data") {
        // A missing, empty or overlong boundary falls through to Unsupported.
        const auto boundary = HeaderParameter(contentType, "boundary");
        // A boundary is 1 to 70 characters (RFC 2046).
        if (boundary && !boundary->empty() && boundary->size() <= 70)
            return {FormEncoding::Kind::Multipart, *boundary};
    }
    return {};
}

std::optional<Params> DecodeForm(const FormEncoding& encoding, std::string_view body) {
    switch (encoding.kind) {
        case FormEncoding::Kind::UrlEncoded:
            return DecodeUrlEncoded(body);
        case FormEncoding::Kind::Multipart:
            return DecodeMultipartForm(body, encoding.boundary);
        case FormEncoding::Kind::Unsupported:
            break;
    }
    return std::nullopt;
}

std::optional<Params> DecodeMultipartForm(std::string_view body, std::string_view boundary) {
    const std::string delimiter = "--" + std::string(boundary);
    const std::string nextDelimiter = "\r\n" + delimiter;
    // Whatever comes before the first delimiter is a preamble, to be ignored.
    std::size_t at = body.starts_with(delimiter) ? 0 : body.find(nextDelimiter);
    if (at == std::string_view::npos) return std::nullopt;
    // Moves past the line break, so that at points to the "--" of the delimiter, as the loop
    // expects on each turn. After the preamble "hi" the match is at 2 and at becomes 4.
    if (at != 0) at += 2;
    Params fields;
    for (;;) {
        at += delimiter.size();
        // The closing delimiter ends the form; whatever follows it is ignored.
        if (body.substr(at, 2) == "--") return fields;
        // The limit is tested before a further part is read: 32 parts and the closing delimiter
        // pass, a 33rd part fails. Repeated names count separately.
        if (body.substr(at, 2) != "\r\n" || fields.size() == MAX_FORM_PARTS) return std::nullopt;
        at += 2;
        const auto headersEnd = body.find("\r\n\r\n", at);
        if (headersEnd == std::string_view::npos) return std::nullopt;
        auto name = PartName(body.substr(at, headersEnd - at));
        const auto contentStart = headersEnd + 4;
        // The line break before a delimiter belongs to the delimiter, so it is not part of the
        // content.
        const auto contentEnd = body.find(nextDelimiter, contentStart);
        if (!name || contentEnd == std::string_view::npos) return std::nullopt;
        fields.emplace(std::move(*name), std::string(body.substr(contentStart, contentEnd - contentStart)));
        at = contentEnd + 2;
    }
}

}  // namespace DravikServer
