/*
 * Routes a request in two steps: Admit judges the head alone and yields a route with a body limit,
 * or a ready answer that ends the request there; Handle then takes the route, head and body and
 * gives its answer to a callback. Handle does not repeat Admit's checks, so it expects a route
 * that came back without a refusal. Static files and metrics are answered on the calling thread,
 * while the health check and the API endpoints run on the worker pool, so the callback may be
 * called from another thread. The path table is shared by both steps and links a path, its route
 * and its endpoint.
 */
#include "http/router.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/string.hpp>

#include "api/form_fields.h"
#include "api/upload_form.h"
#include "http/static_answer.h"
#include "ops/server_log.h"
#include "storage/sqlite_file.h"

namespace DravikServer {
namespace {

namespace http = boost::beast::http;

// Admit searches these rows by path and ApiAnswerFor by route, so both must be unique in the
// table.
struct ApiRoute {
    std::string_view path;
    Route route;
    Endpoint endpoint;
};

constexpr ApiRoute API_ROUTES[] = {
    {"/php/get_startup_info.php", Route::StartupInfo, Endpoint::StartupInfo},
    {"/php/save_info.php", Route::SaveInfo, Endpoint::SaveInfo},
    {"/php/get_info.php", Route::Info, Endpoint::Info},
    {"/php/update_hints.php", Route::UpdateHints, Endpoint::UpdateHints},
    {"/php/update_reverts.php", Route::UpdateReverts, Endpoint::UpdateReverts},
    {"/php/get_leaders.php", Route::Leaders, Endpoint::Leaders},
    {"/php/cross_v2.php", Route::CrossPromo, Endpoint::CrossPromo},
};

// Null for Health, Metrics, Static and Other, which have no row.
const ApiRoute* FindApiRoute(Route route) {
    for (const auto& api : API_ROUTES) {
        if (api.route == route) return &api;
    }
    return nullptr;
}

// The view points into the head's own storage and must not outlive it. An absent field reads as
// empty, the same as a blank one.
std::string_view Field(const RequestHead& head, http::field name) {
    const auto value = head.fields[name];
    return {value.data(), value.size()};
}

// Without a "?" find gives npos and the whole target is kept; "/a?b=1" gives "/a".
std::string_view PathOf(std::string_view target) {
    return target.substr(0, target.find('?'));
}

// HTTP requires a 405 to name the methods that would be taken, hence the Allow field.
Answer MethodNotAllowed(const char* allowed) {
    auto answer = TextAnswer(http::status::method_not_allowed, "method not allowed");
    answer.fields.set(http::field::allow, allowed);
    return answer;
}

Answer ToAnswer(const ApiAnswer& api) {
    Answer answer;
    answer.status = static_cast<http::status>(api.status);
    answer.fields.set(http::field::content_type, api.contentType);
    // Every answer of the API is about now: no cache may keep it.
    answer.fields.set(http::field::cache_control, "no-store");
    answer.body.text = api.body;
    return answer;
}

}  // namespace

// A name's position is the numeric value of its Route, from StartupInfo at 0 to Other at 10. A
// route added to the enum needs its name at the same place here.
std::vector<std::string> RouteNames() {
    return {"get_startup_info", "save_info", "get_info", "update_hints", "update_reverts", "get_leaders",
            "cross_v2", "healthz", "metrics", "static", "other"};
}

// The API, metrics and limits are held by reference and must outlive the router; the settings are
// copied. A worker count of 0 or below still starts one thread, since tasks posted to an empty
// pool would never run.
Router::Router(GameApi& api, ServerMetrics& metrics, const HttpLimits& limits, const RouterSettings& settings)
    : api_(api),
      metrics_(metrics),
      limits_(limits),
      settings_(settings),
      workers_(static_cast<std::size_t>(std::max(1, settings.workers))) {
    // Whether the cache exists is what lets Admit choose Route::Static, and StaticFileAnswer
    // relies on that when it dereferences it.
    if (!settings.staticDir.empty()) siteCache_.emplace(settings.staticDir);
}

// Posted tasks hold a bare pointer to this router, so they have to finish before its members are
// destroyed.
Router::~Router() {
    Stop();
}

// The join also waits for tasks still queued. It must not be called from a worker, which would
// wait for itself, and work posted afterwards has no thread left to run it.
void Router::Stop() {
    workers_.join();
}

// The order of the checks decides which answer a request with several defects gets: a malformed
// head first, then an encoded body, then the method or an unknown path.
Router::Admission Router::Admit(const RequestHead& head) const {
    Admission admission;
    const auto decodedPath =
        head.target.starts_with('/') ? PercentDecode(PathOf(head.target), false) : std::nullopt;
    // One Host, as HTTP/1.1 requires: two could name two sites to two readers of the request.
    const auto hosts = head.fields.count(http::field::host);
    // The version is 11 for HTTP/1.1, which needs exactly one Host; an HTTP/1.0 request may leave
    // it out but not repeat it.
    if (!decodedPath || (head.version >= 11 ? hosts != 1 : hosts > 1)) {
        admission.refusal = Refusal(http::status::bad_request);
        return admission;
    }
    const std::string_view path = *decodedPath;
    const bool api = path.starts_with("/php/");
    for (const auto& route : API_ROUTES) {
        if (route.path == path) admission.route = route.route;
    }
    if (path == "/healthz") admission.route = Route::Health;
    if (path == "/metrics") admission.route = Route::Metrics;
    // An unknown path under "/php/" stays Other and gets a 404 instead of being looked up among
    // the files, as does every unknown path when there is no static directory.
    if (admission.route == Route::Other && !api && siteCache_) admission.route = Route::Static;

    // The server never inflates a body: a compressed one could be a bomb.
    const auto coding = Field(head, http::field::content_encoding);
    if (!coding.empty() && !boost::beast::iequals(coding, "identity")) {
        admission.refusal = TextAnswer(http::status::unsupported_media_type, "compressed bodies are not taken");
        return admission;
    }

    const auto method = head.method;
    // The preflight answer travels as a refusal because it, too, ends the request without running
    // a route. It has to come before the switch, which would answer OPTIONS with 405 or 404.
    if (method == http::verb::options && api && !settings_.corsOrigin.empty()) {
        Answer preflight;
        preflight.status = http::status::no_content;
        preflight.fields.set(http::field::access_control_allow_methods, "GET, POST");
        preflight.fields.set(http::field::access_control_allow_headers, "Content-Type");
        preflight.fields.set(http::field::access_control_max_age, "86400");
        AddCors(preflight);
        admission.refusal = std::move(preflight);
        return admission;
    }
    switch (admission.route) {
        case Route::SaveInfo:
            if (method != http::verb::post) {
                admission.refusal = MethodNotAllowed("POST");
            } else if (!FormEncodingOf(Field(head, http::field::content_type)).supported()) {
                admission.refusal = TextAnswer(http::status::unsupported_media_type, "not a form");
            } else {
                // Only this branch raises the body limit above its default of 0.
                admission.bodyBytes = limits_.bodyBytes;
            }
            break;
        case Route::Health:
        case Route::Metrics:
        case Route::Static:
            if (method != http::verb::get && method != http::verb::head)
                admission.refusal = MethodNotAllowed("GET, HEAD");
            break;
        case Route::Other:
            admission.refusal = TextAnswer(http::status::not_found, "not found");
            break;
        default:
            // A HEAD would run the endpoint, and an endpoint may change what it reads.
            if (method != http::verb::get) admission.refusal = MethodNotAllowed("GET");
            break;
    }
    // Without the CORS header a browser would hide the refusal's status from a page of the
    // configured origin.
    if (admission.refusal) AddCors(*admission.refusal);
    return admission;
}

void Router::Handle(Route route, RequestHead head, std::string body, Done done) {
    switch (route) {
        case Route::Static: {
            auto answer = StaticFileAnswer(head);
            AddCors(answer);
            done(std::move(answer));
            return;
        }
        case Route::Metrics: {
            ServerMetrics::Readings readings;
            // With no SQLite path the reading keeps its default.
            if (!settings_.sqlitePath.empty()) readings.walBytes = WalFileBytes(settings_.sqlitePath);
            readings.droppedLogLines = DroppedLogLines();
            auto answer = TextAnswer(http::status::ok, metrics_.Render(readings));
            answer.fields.set(http::field::content_type, "text/plain; version=0.0.4; charset=utf-8");
            answer.fields.set(http::field::cache_control, "no-store");
            done(std::move(answer));
            return;
        }
        default:
            break;
    }
    // The task owns the head, body and callback, since the caller's may be gone when it runs. The
    // callback is called on the worker thread and must cope with that.
    boost::asio::post(workers_, [this, route, head = std::move(head), body = std::move(body),
                                 done = std::move(done)]() mutable {
        auto answer = ApiAnswerFor(route, head, body);
        AddCors(answer);
        // The answer of HEAD /healthz tells what GET would, without its text.
        if (head.method == http::verb::head) answer.headOnly = true;
        done(std::move(answer));
    });
}

Answer Router::ApiAnswerFor(Route route, const RequestHead& head, const std::string& body) {
    // Health has no row in the table, so it must be answered before the search.
    if (route == Route::Health) return ToAnswer(api_.Health());
    const auto* api = FindApiRoute(route);
    if (api == nullptr) return TextAnswer(http::status::not_found, "not found");
    const auto query = DecodeQuery(head.target);
    if (!query) return ToAnswer(api_.Refused(api->endpoint));
    switch (api->endpoint) {
        case Endpoint::StartupInfo:
            return ToAnswer(api_.GetStartupInfo(*query));
        case Endpoint::SaveInfo: {
            // Admit kept only its verdict on the content type, so the encoding is worked out again
            // here to decode the body.
            const auto form = DecodeForm(FormEncodingOf(Field(head, http::field::content_type)), body);
            return ToAnswer(form ? api_.SaveInfo(*form, *query) : api_.Refused(Endpoint::SaveInfo));
        }
        case Endpoint::Info:
            return ToAnswer(api_.GetInfo(*query));
        case Endpoint::UpdateHints:
            return ToAnswer(api_.UpdateCounter(Counter::Hints, *query));
        case Endpoint::UpdateReverts:
            return ToAnswer(api_.UpdateCounter(Counter::Reverts, *query));
        case Endpoint::Leaders:
            return ToAnswer(api_.GetLeaders(*query));
        case Endpoint::CrossPromo:
            return ToAnswer(api_.GetPromoList(*query));
    }
    // Each endpoint in API_ROUTES has a case above, so only a value outside that table gets here.
    return TextAnswer(http::status::not_found, "not found");
}

Answer Router::StaticFileAnswer(const RequestHead& head) {
    // A path that cannot be decoded becomes empty; the cache finds nothing for a path without a
    // leading slash, so the answer is a 404.
    const auto path = PercentDecode(PathOf(head.target), false).value_or("");
    StaticRequest request;
    request.path = path;
    request.head = head.method == http::verb::head;
    request.acceptEncoding = Field(head, http::field::accept_encoding);
    request.ifNoneMatch = Field(head, http::field::if_none_match);
    request.range = Field(head, http::field::range);
    request.ifRange = Field(head, http::field::if_range);
    return StaticAnswer(*siteCache_, request);
}

// Call this after the answer's other fields are set, because it extends Vary: "Accept-Encoding"
// becomes "Accept-Encoding, Origin". With "*" the header is the same for every origin, so Vary
// stays as it was.
void Router::AddCors(Answer& answer) const {
    if (settings_.corsOrigin.empty()) return;
    answer.fields.set(http::field::access_control_allow_origin, settings_.corsOrigin);
    if (settings_.corsOrigin == "*") return;
    const auto vary = answer.fields[http::field::vary];
    answer.fields.set(http::field::vary, vary.empty() ? std::string("Origin") : std::string(vary) + ", Origin");
}

}  // namespace DravikServer
