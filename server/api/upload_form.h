#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "api/request_values.h"

namespace DravikServer {

// How the body of an upload is encoded, by its Content-Type (media type and parameter names are
// matched case-insensitively).
struct FormEncoding {
    enum class Kind { UrlEncoded, Multipart, Unsupported };
    Kind kind = Kind::Unsupported;
    std::string boundary;  // multipart only

    bool supported() const { return kind != Kind::Unsupported; }
};

FormEncoding FormEncodingOf(std::string_view contentType);

// The fields of an upload's body; none when the body is malformed.
std::optional<Params> DecodeForm(const FormEncoding& encoding, std::string_view body);

// The fields of a multipart/form-data body with that boundary, each part's content as it is; none
// when the body is malformed or holds more than MAX_FORM_PARTS parts.
std::optional<Params> DecodeMultipartForm(std::string_view body, std::string_view boundary);

inline constexpr std::size_t MAX_FORM_PARTS = 32;

}  // namespace DravikServer
