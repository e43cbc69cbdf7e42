#include "http/static_answer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "http/byte_range.h"

namespace DravikServer {
namespace {

namespace http = boost::beast::http;

constexpr const char* IMMUTABLE = "public, max-age=31536000, immutable";
constexpr const char* REVALIDATE = "no-cache";

constexpr std::string_view SPACES = " \t";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(SPACES);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(SPACES) - first + 1);
}

bool SameCoding(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// One stored form of the file: as it is, or compressed at build time.
struct Encoding {
    const char* suffix;  // of the sibling's name
    const char* coding;  // Content-Encoding
};
constexpr std::array<Encoding, 2> ENCODINGS = {{{".br", "br"}, {".gz", "gzip"}}};

struct Representation {
    FileHandle file;
    std::uint64_t size = 0;
    std::string etag;
    const char* coding = nullptr;
};

// The validator of the representation: its modification time and size, and its coding.
std::string EntityTag(const struct stat& status, const char* coding) {
    char tag[64];
    const auto modified = static_cast<unsigned long long>(status.st_mtim.tv_sec) * 1000000000ull +
                          static_cast<unsigned long long>(status.st_mtim.tv_nsec);
    std::snprintf(tag, sizeof tag, "\"%llx-%llx%s%s\"", modified, static_cast<unsigned long long>(status.st_size),
                  coding != nullptr ? "-" : "", coding != nullptr ? coding : "");
    return tag;
}

std::optional<Representation> Open(const std::filesystem::path& file, const char* coding) {
    FileHandle handle(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!handle.open() || ::fstat(handle.fd(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return Representation{std::move(handle), static_cast<std::uint64_t>(status.st_size), EntityTag(status, coding),
                          coding};
}

// If-None-Match holds "*" or a list of tags; they match by the weak comparison (a "W/" is ignored).
bool NoneMatch(std::string_view header, std::string_view etag) {
    while (!header.empty()) {
        const auto comma = header.find(',');
        auto tag = Trim(header.substr(0, comma));
        header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
        if (tag == "*") return true;
        if (tag.starts_with("W/")) tag.remove_prefix(2);
        if (tag == etag) return true;
    }
    return false;
}

bool IsLowerHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

double CodingQuality(std::string_view acceptEncoding, std::string_view coding) {
    std::optional<double> named;
    std::optional<double> any;
    while (!acceptEncoding.empty()) {
        const auto comma = acceptEncoding.find(',');
        const auto item = acceptEncoding.substr(0, comma);
        acceptEncoding = comma == std::string_view::npos ? std::string_view() : acceptEncoding.substr(comma + 1);
        const auto semicolon = item.find(';');
        const auto name = Trim(item.substr(0, semicolon));
        double quality = 1;
        if (semicolon != std::string_view::npos) {
            const auto parameter = Trim(item.substr(semicolon + 1));
            if (parameter.starts_with("q=") || parameter.starts_with("Q=")) {
                const auto value = parameter.substr(2);
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), quality);
                if (error != std::errc() || quality < 0 || quality > 1) quality = 0;
            }
        }
        if (SameCoding(name, coding)) named = quality;
        if (name == "*") any = quality;
    }
    return named.value_or(any.value_or(0));
}

bool IsContentHashedName(std::string_view fileName) {
    const auto lastDot = fileName.rfind('.');
    if (lastDot == std::string_view::npos || lastDot == 0 || lastDot + 1 == fileName.size()) return false;
    const auto hashDot = fileName.rfind('.', lastDot - 1);
    if (hashDot == std::string_view::npos || hashDot == 0) return false;
    const auto hash = fileName.substr(hashDot + 1, lastDot - hashDot - 1);
    return hash.size() == 12 && IsLowerHex(hash);
}

Answer StaticAnswer(const StaticFiles& files, const StaticRequest& request) {
    const auto file = files.Resolve(request.path);
    if (!file) return TextAnswer(http::status::not_found, "not found");

    // The coding the client wants most among the forms that exist; brotli wins a tie.
    bool compressed = false;
    std::optional<Representation> chosen;
    double best = 0;
    for (const auto& encoding : ENCODINGS) {
        const auto sibling = files.Sibling(*file, encoding.suffix);
        if (!sibling) continue;
        compressed = true;
        const double quality = CodingQuality(request.acceptEncoding, encoding.coding);
        if (quality > best) {
            if (auto opened = Open(*sibling, encoding.coding)) {
                chosen = std::move(opened);
                best = quality;
            }
        }
    }
    if (!chosen) chosen = Open(*file, nullptr);
    if (!chosen) return TextAnswer(http::status::not_found, "not found");

    Answer answer;
    auto& fields = answer.fields;
    fields.set(http::field::content_type, std::string(ContentTypeFor(*file)));
    if (chosen->coding != nullptr) fields.set(http::field::content_encoding, chosen->coding);
    if (compressed) fields.set(http::field::vary, "Accept-Encoding");
    fields.set(http::field::cache_control, IsContentHashedName(file->filename().native()) ? IMMUTABLE : REVALIDATE);
    fields.set(http::field::etag, chosen->etag);
    fields.set(http::field::accept_ranges, "bytes");

    if (NoneMatch(request.ifNoneMatch, chosen->etag)) {
        answer.status = http::status::not_modified;
        fields.erase(http::field::content_type);
        return answer;
    }
    // Only a GET takes a part, and only of the representation its If-Range names, if any.
    auto range = request.head || (!request.ifRange.empty() && request.ifRange != chosen->etag)
                     ? RangeRequest{}
                     : ParseRange(request.range, chosen->size);
    if (range.kind == RangeRequest::Kind::Unsatisfiable) {
        answer.status = http::status::range_not_satisfiable;
        fields.set(http::field::content_range, "bytes */" + std::to_string(chosen->size));
        fields.set(http::field::content_type, "text/plain; charset=utf-8");
        fields.erase(http::field::content_encoding);
        answer.body.text = "range not satisfiable";
        return answer;
    }
    answer.body.file = std::move(chosen->file);
    if (range.kind == RangeRequest::Kind::Part) {
        answer.status = http::status::partial_content;
        fields.set(http::field::content_range, "bytes " + std::to_string(range.first) + "-" +
                                                   std::to_string(range.last) + "/" + std::to_string(chosen->size));
        answer.body.offset = range.first;
        answer.body.length = range.last - range.first + 1;
    } else {
        answer.body.length = chosen->size;
    }
    answer.headOnly = request.head;
    return answer;
}

}  // namespace DravikServer
