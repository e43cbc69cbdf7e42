/*
 * Opens libcurl at run time and fills a table of function pointers from it. Open loads the
 * library, looks up the functions and runs the global start-up; a step that fails leaves its
 * reason in `error` and gives null. The pointers are good only while the object lives, as its
 * destructor closes the library.
 */
#include "engine/backends/sdl/curl_library.h"

#include <dlfcn.h>

namespace Engine {
namespace {

template <typename Function>
bool Take(void* handle, const char* name, Function& function, std::string& error) {
    // Clears any older error, so the reason read below belongs to this lookup.
    dlerror();
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function) return true;
    const char* reason = dlerror();
    error = reason ? reason : std::string(name) + " is null";
    return false;
}

}  // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::Open(const std::string& name, std::string& error) {
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : "dlopen failed";
        return nullptr;
    }
    // From here the object owns the handle, so the early returns below close it.
    std::unique_ptr<CurlLibrary> library(new CurlLibrary(handle));
    if (!library->TakeFunctions(error)) return nullptr;
    const CURLcode started = library->globalInit(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK) {
        error = std::string("curl_global_init: ") + library->easyStrerror(started);
        return nullptr;
    }
    // Set only after a successful start-up, so the destructor never calls globalCleanup without
    // one.
    library->started_ = true;
    return library;
}

bool CurlLibrary::TakeFunctions(std::string& error) {
    // The chain stops at the first missing function, and `error` is about that one.
    return Take(handle_, "curl_global_init", globalInit, error) &&
           Take(handle_, "curl_global_cleanup", globalCleanup, error) &&
           Take(handle_, "curl_easy_init", easyInit, error) &&
           Take(handle_, "curl_easy_cleanup", easyCleanup, error) &&
           Take(handle_, "curl_easy_setopt", easySetopt, error) &&
           Take(handle_, "curl_easy_getinfo", easyGetinfo, error) &&
           Take(handle_, "curl_easy_strerror", easyStrerror, error) &&
           Take(handle_, "curl_multi_init", multiInit, error) &&
           Take(handle_, "curl_multi_cleanup", multiCleanup, error) &&
           Take(handle_, "curl_multi_add_handle", multiAddHandle, error) &&
           Take(handle_, "curl_multi_remove_handle", multiRemoveHandle, error) &&
           Take(handle_, "curl_multi_perform", multiPerform, error) &&
           Take(handle_, "curl_multi_info_read", multiInfoRead, error);
}

CurlLibrary::~CurlLibrary() {
    // Must come before dlclose, since the function's code lives in the library.
    if (started_) globalCleanup();
    dlclose(handle_);
}

}  // namespace Engine
