#pragma once

#include <boost/beast/http/fields.hpp>
#include <boost/beast/http/status.hpp>

#include "http/answer_body.h"

namespace DravikServer {

// What the server answers to one request, before it becomes an HTTP message.
struct Answer {
    boost::beast::http::status status = boost::beast::http::status::ok;
    boost::beast::http::fields fields;
    AnswerBody::value_type body;
    // HEAD: the fields tell the body's length, the body is not sent.
    bool headOnly = false;
    // The connection closes after this answer (a refused request may have left bytes unread).
    bool close = false;
};

// A short plain-text answer.
Answer TextAnswer(boost::beast::http::status status, std::string text);

// The answer that refuses a request: its reason as the body, and the connection closed.
Answer Refusal(boost::beast::http::status status);

}  // namespace DravikServer
