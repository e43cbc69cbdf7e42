/*
 * Carries calls both ways between game and page: Call sends a function name with its arguments as
 * JSON and copies the text that comes back before freeing it, while the exported function posts
 * the page's messages to the current HostPage.
 */
#include "engine/backends/web/web_host_page.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/backends/web/js_imports.h"
#include "engine/backends/web/web_platform.h"
#include "engine/base/json.h"

namespace Engine {

std::optional<std::string> WebHostPage::Call(std::string_view function,
                                             const std::vector<std::string>& arguments) {
    const std::string name(function);
    const std::string json = DumpJson(Json(arguments));
    char* result = dravik_page_call(name.c_str(), json.c_str());
    if (!result) return std::nullopt;
    std::string text(result);
    std::free(result);
    return text;
}

}  // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void dravik_host_post(const char* object, const char* method,
                                                      const char* argument) {
    // Null pointers become empty strings, and the wake after it lets a sleeping loop run again.
    Engine::HostPage::Current().Post({object ? object : "", method ? method : "", argument ? argument : ""});
    Engine::WebPlatform::WakeActive();
}
