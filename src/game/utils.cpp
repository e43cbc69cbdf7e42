/*
 * Computes the screen's aspect ratio, passes requests by function name to the host page, and
 * overwrites values in integer lists. The page requests share one helper that logs a failure and
 * returns normally, so callers get no sign of it.
 */
#include "game/utils.h"

#include <algorithm>
#include <string>

#include "engine/base/device.h"
#include "engine/base/log.h"
#include "engine/platform/host/host_page.h"

namespace DravikGame {

float Utils::GetAspectRatio() {
    const auto& device = Engine::Device::Current();
    // A 1080 x 1920 screen gives exactly 0.5625 and is not tall; 1080 x 2400 gives 0.45 and is. A
    // height of zero gives 0, which IsTallScreen also counts as tall.
    return device.ScreenHeight() > 0
               ? static_cast<float>(device.ScreenWidth()) / static_cast<float>(device.ScreenHeight())
               : 0.0f;
}

namespace {

void CallHostPage(std::string_view function, const std::vector<std::string>& arguments) {
    Engine::HostPage& page = Engine::HostPage::Current();
    if (!page.IsAvailable()) {
        Engine::Log::Warning("Non WebGL version!");
        return;
    }
    if (!page.Call(function, arguments))
        Engine::Log::Warning("The host page has no " + std::string(function));
}

}  // namespace

void Utils::OpenURLInNewTab(const std::string& url) {
    CallHostPage("OpenURLInNewTab", {url});
}

void Utils::JSFileSystemSync() {
    CallHostPage("JSFileSystemSync", {});
}

void Utils::UpdateScreenMode() {
    CallHostPage("UpdateScreenMode", {});
}

void Extensions::Replace(std::vector<int>& list, int toReplace, int replaceVal) {
    std::replace(list.begin(), list.end(), toReplace, replaceVal);
}

void Extensions::ReplaceRange(std::vector<int>& list, int start, int end, int replaceVal) {
    const int last = static_cast<int>(list.size()) - 1;
    // For five elements, 3..9 is cut to 3..4. A reversed range, or any range on an empty list
    // (last is -1), still has start above end after the cut, so the loop writes nothing.
    if (start < 0 || end > last || start > end) {
        Engine::Log::Warning("ReplaceRange outside the list: " + std::to_string(start) + ".." +
                             std::to_string(end));
        start = std::max(start, 0);
        end = std::min(end, last);
    }
    for (int i = start; i <= end; ++i)
        list[static_cast<std::size_t>(i)] = replaceVal;
}

}  // namespace DravikGame
