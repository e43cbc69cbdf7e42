/*
 * Carries requests over curl handles that move forward only in Poll. Send checks the address,
 * loads the library when first needed and ties an easy handle to a Transfer, which holds the body,
 * the form data and the source of the returned task. During Poll curl passes body bytes to Write;
 * finished handles then become responses and are freed. Requests that cannot start wait in a list
 * that Poll completes as well, so Send itself never completes a task.
 */
#include "engine/backends/sdl/curl_http.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/backends/sdl/curl_library.h"
#include "engine/base/log.h"

namespace Engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    return text.size() >= lowerPrefix.size() &&
           std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(), [](char prefix, char c) {
               // The cast matters because tolower is undefined for negative char values.
               return prefix == std::tolower(static_cast<unsigned char>(c));
           });
}

// Other schemes libcurl knows (file, ftp, smtp …) are never the game's to send to.
bool IsHttpAddress(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

}  // namespace

CurlHttp::CurlHttp(std::string library) : libraryName_(std::move(library)) {}

CurlHttp::~CurlHttp() {
    if (!multi_) return;
    // Each easy handle leaves the multi handle before it is freed, and the multi handle goes last.
    // The library is a member, so it closes after this body has run.
    for (auto& [easy, transfer] : transfers_) {
        curl_->multiRemoveHandle(multi_, easy);
        curl_->easyCleanup(easy);
    }
    curl_->multiCleanup(multi_);
}

bool CurlHttp::Start() {
    if (multi_) return true;
    // A failed load is remembered and not tried again, so the warning is logged once.
    if (!unavailable_.empty()) return false;
    std::string error;
    curl_ = CurlLibrary::Open(libraryName_, error);
    multi_ = curl_ ? curl_->multiInit() : nullptr;
    if (multi_) return true;
    // Open has filled `error` if it failed; only a failed multiInit needs a text here.
    if (curl_) error = "curl_multi_init failed";
    curl_.reset();
    unavailable_ = "No HTTP: " + libraryName_ + " could not be loaded: " + error;
    Log::Warning(unavailable_);
    return false;
}

Task<HttpResponse> CurlHttp::Refuse(std::string error) {
    return refusals_.emplace_back(Refusal{{}, std::move(error)}).completion.GetTask();
}

std::size_t CurlHttp::Write(char* data, std::size_t size, std::size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    // Checked before appending, so the body never passes the limit: with 900 of 1000 bytes held, a
    // block of 200 is turned down whole.
    if (transfer->body.size() + size * count > transfer->maxBody) {
        // Anything but the size handed in makes libcurl end the transfer.
        transfer->tooLong = true;
        return 0;
    }
    transfer->body.append(data, size * count);
    return size * count;
}

Task<HttpResponse> CurlHttp::Send(HttpRequest request) {
    // The address is checked before Start, so a bad one does not load the library.
    if (request.url.empty()) return Refuse("No address to send to");
    if (!IsHttpAddress(request.url)) return Refuse("Not an http or https address");
    if (!Start()) return Refuse(unavailable_);
    CURL* easy = curl_->easyInit();
    if (!easy) return Refuse("Cannot create a transfer");
    auto transfer = std::make_unique<Transfer>();
    transfer->maxBody = MaxBodyBytes(request.expect);
    Task<HttpResponse> task = transfer->completion.GetTask();
    curl_->easySetopt(easy, CURLOPT_URL, request.url.c_str());
    curl_->easySetopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttp::Write);
    curl_->easySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    // An announced length beyond the limit ends the transfer before the body comes.
    curl_->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBody));
    if (request.method == HttpMethod::POST) {
        // curl does not copy POSTFIELDS, so the encoded form must live in the Transfer until the
        // handle is done.
        transfer->postData = EncodeForm(request.form);
        curl_->easySetopt(easy, CURLOPT_POSTFIELDS, transfer->postData.c_str());
        curl_->easySetopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->postData.size()));
    }
    curl_->multiAddHandle(multi_, easy);
    // Moving the unique_ptr leaves the Transfer at its address, so the pointer given to curl as
    // WRITEDATA stays good.
    transfers_.emplace(easy, std::move(transfer));
    return task;
}

void CurlHttp::Poll() {
    for (Refusal& refusal : refusals_)
        refusal.completion.SetResult(HttpResponse{HttpResult::ConnectionError, 0, {}, std::move(refusal.error)});
    refusals_.clear();
    // Transfers are added only after Start succeeded, so past this line the library and the multi
    // handle exist.
    if (transfers_.empty()) return;
    int running = 0;
    curl_->multiPerform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_->multiInfoRead(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        auto found = transfers_.find(easy);
        HttpResponse response;
        const bool tooLong = found != transfers_.end() && found->second->tooLong;
        // `tooLong` comes first because a transfer ended by Write reports a write error, which the
        // next branch would call a connection error.
        if (tooLong || message->data.result == CURLE_FILESIZE_EXCEEDED) {
            response.result = HttpResult::DataProcessingError;
            response.error = "The answer is larger than the game reads";
        } else if (message->data.result != CURLE_OK) {
            response.result = HttpResult::ConnectionError;
            response.error = curl_->easyStrerror(message->data.result);
        } else {
            curl_->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            // curl counts an answer such as 404 as a success, so the status is checked here.
            if (response.status >= 400) {
                response.result = HttpResult::ProtocolError;
                response.error = "HTTP/1.1 " + std::to_string(response.status);
            }
        }
        // The message is not valid once its handle is removed, so its result has to be read above.
        curl_->multiRemoveHandle(multi_, easy);
        curl_->easyCleanup(easy);
        if (found == transfers_.end()) continue;
        // An error status keeps its body; an answer over the limit is delivered without the part
        // already read.
        if (response.result != HttpResult::DataProcessingError) response.body = std::move(found->second->body);
        found->second->completion.SetResult(std::move(response));
        transfers_.erase(found);
    }
}

}  // namespace Engine
