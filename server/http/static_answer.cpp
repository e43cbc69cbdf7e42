/*
 * Builds the answer for one file of the site. StaticAnswer picks a stored form by Accept-Encoding,
 * has the cache confirm it against the disk, and then settles on 304, 416, 206 or 200, tested in
 * that order. The tag, size and byte range all refer to the chosen form, so a range of a
 * compressed form counts compressed bytes.
 */
#include "http/static_answer.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "http/byte_range.h"

namespace DravikServer {
namespace {

namespace http = boost::beast::http;

// For names that carry a hash of the content, where a changed file gets a new name; 31536000
// seconds are 365 days.
constexpr const char* IMMUTABLE = "public, max-age=31536000, immutable";
// Caches may store the answer but must ask again before each use, which the ETag and the 304 keep
// cheap.
constexpr const char* REVALIDATE = "no-cache";

constexpr std::string_view SPACES = " \t";

// Text of blanks only gives an empty view. For " gzip " the first kept index is 1 and the last 4,
// so 4 characters remain.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(SPACES);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(SPACES) - first + 1);
}

// Codings of different length are unequal. The casts matter because tolower is undefined for
// negative values, which a plain char may hold.
bool SameCoding(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// If-None-Match holds "*" or a list of tags; they match by the weak comparison (a "W/" is ignored).
bool NoneMatch(std::string_view header, std::string_view etag) {
    // An empty header matches nothing. Splitting at commas is enough because the tags made by the
    // cache contain none.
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

// The form the client wants most among those stored; brotli wins a tie, the file itself is the rest's.
const StoredForm* Preferred(const SiteFile* site, std::string_view acceptEncoding) {
    if (site == nullptr) return nullptr;
    // The file itself is the starting choice with a best of 0, and only a strictly higher quality
    // replaces it, so a coding refused with "q=0" is not chosen. For "gzip, br" both rate 1 and
    // brotli, tested first, stays; for "br;q=0.5, gzip" gzip wins.
    const StoredForm* chosen = &site->forms.back();
    double best = 0;
    for (const auto& form : site->forms) {
        if (form.coding == nullptr) continue;
        const double quality = CodingQuality(acceptEncoding, form.coding);
        if (quality > best) {
            chosen = &form;
            best = quality;
        }
    }
    return chosen;
}

}  // namespace

// A coding's own entry outweighs "*" wherever it stands: "*;q=0.5, gzip;q=0" gives 0 for gzip and
// 0.5 for br. A coding that is neither named nor covered by "*" gets 0, and of repeated entries
// the last counts.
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
                // An unreadable or out-of-range quality counts as a refusal of the coding, not as
                // the default of 1.
                if (error != std::errc() || quality < 0 || quality > 1) quality = 0;
            }
        }
        if (SameCoding(name, coding)) named = quality;
        if (name == "*") any = quality;
    }
    return named.value_or(any.value_or(0));
}

Answer StaticAnswer(SiteCache& cache, const StaticRequest& request) {
    auto site = cache.Find(request.path);
    const StoredForm* chosen = Preferred(site.get(), request.acceptEncoding);
    auto content = chosen != nullptr ? SiteCache::Open(*chosen) : std::nullopt;
    // The disk no longer holds what was read: the path is resolved again.
    if (site && !content) {
        // The form is chosen again because the new entry may store other forms, and the old
        // pointer belonged to the entry just replaced. There is one retry; if the file changes
        // again in between, the answer is a 404.
        site = cache.Reload(request.path);
        chosen = Preferred(site.get(), request.acceptEncoding);
        content = chosen != nullptr ? SiteCache::Open(*chosen) : std::nullopt;
    }
    if (!content) return TextAnswer(http::status::not_found, "not found");

    Answer answer;
    auto& fields = answer.fields;
    fields.set(http::field::content_type, site->contentType);
    if (chosen->coding != nullptr) fields.set(http::field::content_encoding, chosen->coding);
    // Set even when the plain file is sent, or a shared cache could give one client's form to a
    // client that wants another.
    if (site->compressed()) fields.set(http::field::vary, "Accept-Encoding");
    fields.set(http::field::cache_control, site->contentHashed ? IMMUTABLE : REVALIDATE);
    fields.set(http::field::etag, chosen->etag);
    fields.set(http::field::accept_ranges, "bytes");

    // Tested before the range, so a client whose copy is current gets a 304 even if it asked for a
    // part.
    if (NoneMatch(request.ifNoneMatch, chosen->etag)) {
        answer.status = http::status::not_modified;
        fields.erase(http::field::content_type);
        return answer;
    }
    // Only a GET takes a part, and only of the representation its If-Range names, if any.
    auto range = request.head || (!request.ifRange.empty() && request.ifRange != chosen->etag)
                     ? RangeRequest{}
                     : ParseRange(request.range, chosen->stamp.size);
    // The body is now a short text instead of the file, so the file's type is replaced and its
    // coding removed; otherwise the client would try to decompress the message.
    if (range.kind == RangeRequest::Kind::Unsatisfiable) {
        answer.status = http::status::range_not_satisfiable;
        fields.set(http::field::content_range, "bytes */" + std::to_string(chosen->stamp.size));
        fields.set(http::field::content_type, "text/plain; charset=utf-8");
        fields.erase(http::field::content_encoding);
        answer.body.text = "range not satisfiable";
        return answer;
    }
    // Open fills either the bytes or the file, so one of these two stays empty.
    answer.body.shared = std::move(content->bytes);
    answer.body.file = std::move(content->file);
    if (range.kind == RangeRequest::Kind::Part) {
        answer.status = http::status::partial_content;
        fields.set(http::field::content_range, "bytes " + std::to_string(range.first) + "-" +
                                                   std::to_string(range.last) + "/" + std::to_string(chosen->stamp.size));
        // Both ends of the range are included: 100 to 199 gives offset 100 and length 100.
        answer.body.offset = range.first;
        answer.body.length = range.last - range.first + 1;
    } else {
        answer.body.length = chosen->stamp.size;
    }
    // The length is set for HEAD as well, so its fields match those of a GET for the whole file.
    answer.headOnly = request.head;
    return answer;
}

}  // namespace DravikServer
