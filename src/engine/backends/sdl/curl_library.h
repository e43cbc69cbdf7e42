#pragma once

#include <memory>
#include <string>

#include <curl/curl.h>

namespace Engine {

// libcurl opened with dlopen, and the functions the HTTP client calls, each with its own type. A game
// that never talks to a server so neither maps libcurl nor the TLS libraries it pulls in, nor pays
// for their start-up.
class CurlLibrary {
public:
    // The library with curl_global_init done, or null with the reason in `error`.
    static std::unique_ptr<CurlLibrary> Open(const std::string& name, std::string& error);
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;
    // curl_global_cleanup, then dlclose.
    ~CurlLibrary();

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;

private:
    explicit CurlLibrary(void* handle) : handle_(handle) {}
    bool TakeFunctions(std::string& error);

    void* handle_;
    bool started_ = false;
};

}  // namespace Engine
