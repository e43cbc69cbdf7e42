/*
 * Builds plain-text answers; a refusal is one whose body is the status's standard reason phrase,
 * such as "Not Found" for 404, with close set.
 */
#include "http/answer.h"

namespace DravikServer {

namespace http = boost::beast::http;

Answer TextAnswer(http::status status, std::string text) {
    Answer answer;
    answer.status = status;
    answer.fields.set(http::field::content_type, "text/plain; charset=utf-8");
    answer.body.text = std::move(text);
    return answer;
}

Answer Refusal(http::status status) {
    Answer answer = TextAnswer(status, std::string(http::obsolete_reason(status)));
    answer.close = true;
    return answer;
}

}  // namespace DravikServer
