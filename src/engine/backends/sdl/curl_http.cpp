#include "engine/backends/sdl/curl_http.h"

#include <curl/curl.h>

namespace Engine {

CurlHttp::CurlHttp() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

std::size_t CurlHttp::Write(char* data, std::size_t size, std::size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    if (transfer->body.size() + size * count > transfer->maxBody) {
        // Anything but the size handed in makes libcurl end the transfer.
        transfer->tooLong = true;
        return 0;
    }
    transfer->body.append(data, size * count);
    return size * count;
}

Task<HttpResponse> CurlHttp::Send(HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->maxBody = MaxBodyBytes(request.expect);
    Task<HttpResponse> task = transfer->completion.GetTask();
    CURL* easy = curl_easy_init();
    if (!easy) {
        transfer->completion.SetResult(
            HttpResponse{HttpResult::ConnectionError, 0, {}, "Cannot create a transfer"});
        return task;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttp::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // An announced length beyond the limit ends the transfer before the body comes.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBody));
    if (request.method == HttpMethod::POST) {
        transfer->postData = EncodeForm(request.form);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postData.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->postData.size()));
    }
    curl_multi_add_handle(multi_, easy);
    transfers_.emplace(easy, std::move(transfer));
    return task;
}

void CurlHttp::Poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        auto found = transfers_.find(easy);
        HttpResponse response;
        const bool tooLong = found != transfers_.end() && found->second->tooLong;
        if (tooLong || message->data.result == CURLE_FILESIZE_EXCEEDED) {
            response.result = HttpResult::DataProcessingError;
            response.error = "The answer is larger than the game reads";
        } else if (message->data.result != CURLE_OK) {
            response.result = HttpResult::ConnectionError;
            response.error = curl_easy_strerror(message->data.result);
        } else {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            if (response.status >= 400) {
                response.result = HttpResult::ProtocolError;
                response.error = "HTTP/1.1 " + std::to_string(response.status);
            }
        }
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        if (found == transfers_.end()) continue;
        if (response.result != HttpResult::DataProcessingError) response.body = std::move(found->second->body);
        found->second->completion.SetResult(std::move(response));
        transfers_.erase(found);
    }
}

}  // namespace Engine
