/*
 * Keeps the process's current device and supplies the portable parts of the base class. The slot
 * starts with a plain device, so callers can use the current one before anything is installed.
 */
#include "engine/base/device.h"

#include <cstdlib>

#include "engine/base/log.h"

namespace Engine {
namespace {

std::unique_ptr<Device>& CurrentSlot() {
    static std::unique_ptr<Device> current = std::make_unique<Device>();
    return current;
}

}  // namespace

int SystemLanguageFromLocale(const std::string& locale) {
    // With no separator the search returns npos and the whole text is kept, so "C" ends as
    // Unknown.
    const std::string language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "en") return SystemLanguage::English;
    if (language == "ru") return SystemLanguage::Russian;
    if (language == "uk") return SystemLanguage::Ukrainian;
    return SystemLanguage::Unknown;
}

int Device::GetSystemLanguage() const {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides, even when its language maps to
        // Unknown.
        if (value != nullptr && *value != '\0') return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

void Device::OpenURL(const std::string& url) {
    Log::Info("Open URL: " + url);
}

Device& Device::Current() {
    return *CurrentSlot();
}

std::unique_ptr<Device> Device::SetCurrent(std::unique_ptr<Device> device) {
    auto previous = std::move(CurrentSlot());
    CurrentSlot() = device ? std::move(device) : std::make_unique<Device>();
    return previous;
}

}  // namespace Engine
