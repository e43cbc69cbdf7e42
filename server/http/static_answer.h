#pragma once

#include <string_view>

#include "http/answer.h"
#include "http/site_cache.h"

namespace DravikServer {

// What a request for one of the site's files says about the answers it takes.
struct StaticRequest {
    std::string_view path;  // decoded
    bool head = false;
    std::string_view acceptEncoding;
    std::string_view ifNoneMatch;
    std::string_view range;
    std::string_view ifRange;
};

// A file of the site, delivered as a CDN would: its brotli or gzip form made at build time ("X.br",
// "X.gz") when the client takes it, never compressed here; an ETag that answers a matching
// If-None-Match with 304; names that carry their content's hash cached for a year as immutable,
// every other file revalidated on each use; one byte range at most. What the cache holds of the
// file is sent only while the disk still holds it.
Answer StaticAnswer(SiteCache& cache, const StaticRequest& request);

// How much the client wants a content coding by its Accept-Encoding ("gzip;q=0.5, br"); 0 when it
// does not take it.
double CodingQuality(std::string_view acceptEncoding, std::string_view coding);

}  // namespace DravikServer
