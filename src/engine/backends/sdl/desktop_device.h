#pragma once

#include <string>
#include <vector>

#include "engine/base/device.h"
#include "engine/platform/settings/settings.h"

namespace Engine {

// The Linux desktop's device services: addresses open in the system browser through xdg-open
// (started without a shell), the screen saver follows the sleep time-out, and freed memory goes back
// to the system (glibc keeps it for later allocations otherwise).
class DesktopDevice final : public Device {
public:
    // Large blocks (sounds, pictures) come straight from the system from then on and go back to it
    // when they are freed, whatever sizes were freed before: glibc's own threshold rises with every
    // large block freed, after which such blocks stay in the heap between the small ones.
    DesktopDevice();

    // The store's web address; "market://details?id=X", which no desktop can open, becomes this
    // address's page for package X.
    std::string storeWebPage = std::string(SettingKeys::DefaultStoreWebUrl);

    void OpenURL(const std::string& url) override;
    void SetSleepTimeout(int value) override;
    void ReleaseFreedMemory() override;

    // The address a desktop browser opens for `url`.
    std::string DesktopAddress(const std::string& url) const;

private:
    std::vector<int> children_;
};

}  // namespace Engine
