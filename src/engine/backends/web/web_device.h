#pragma once

#include <string>

#include "engine/base/device.h"

namespace Engine {

// The browser's device services: the system language is the browser's, addresses open in a new
// tab, and a page cannot quit (the request is only logged).
class WebDevice final : public Device {
public:
    int GetSystemLanguage() const override;
    void OpenURL(const std::string& url) override;
    void Quit() override;
};

// The system language number for a browser language tag such as "uk-UA".
int SystemLanguageFromTag(const std::string& tag);

}  // namespace Engine
