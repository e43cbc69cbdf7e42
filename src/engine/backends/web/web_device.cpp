/*
 * Answers device requests through the page's functions, or with a log line where a page has no
 * such power.
 */
#include "engine/backends/web/web_device.h"

#include <cstdlib>

#include "engine/backends/web/js_imports.h"
#include "engine/base/log.h"

namespace Engine {

int SystemLanguageFromTag(const std::string& tag) {
    // "uk-UA" and "uk_UA.UTF-8" name their language the same way.
    return SystemLanguageFromLocale(tag.substr(0, tag.find('-')));
}

int WebDevice::GetSystemLanguage() const {
    char* tag = dravik_page_language();
    const int language = SystemLanguageFromTag(tag ? tag : "");
    std::free(tag);
    return language;
}

void WebDevice::OpenURL(const std::string& url) {
    Log::Info("Open URL: " + url);
    dravik_page_open(url.c_str());
}

void WebDevice::Quit() {
    Log::Info("A page cannot quit; the game goes on");
}

}  // namespace Engine
