#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace Engine {

// System language numbers as the platform reports them; only these three matter to the game.
namespace SystemLanguage {
inline constexpr int English = 10;
inline constexpr int Russian = 30;
inline constexpr int Ukrainian = 38;
inline constexpr int Unknown = 42;
}  // namespace SystemLanguage

// Screen sleep time-out values handed to the platform.
namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

// Device and application services. The process has one current device; each build installs its
// own (desktop, browser, headless) and tests install fakes. The base class is a plain, portable
// implementation: language from the locale variables, the system clock, settings kept in memory.
class Device {
public:
    virtual ~Device() = default;

    // One of the SystemLanguage numbers, from LC_ALL, LC_MESSAGES or LANG (in that order).
    virtual int GetSystemLanguage() const;
    virtual std::chrono::system_clock::time_point Now() const { return std::chrono::system_clock::now(); }

    // The phone experience (desktop app) or the browser variant.
    bool IsMobilePlatform() const { return mobilePlatform_; }
    void SetMobilePlatform(bool mobile) { mobilePlatform_ = mobile; }

    // The screen (or window) size in pixels.
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

    virtual void SetSleepTimeout(int value) { sleepTimeout_ = value; }
    int GetSleepTimeout() const { return sleepTimeout_; }

    // Opens an address in the system browser; the base only logs it.
    virtual void OpenURL(const std::string& url);
    // Hands memory freed by start-up work back to the system, where the allocator keeps it otherwise.
    virtual void ReleaseFreedMemory() {}
    // Asks the application to quit at the end of the current frame.
    virtual void Quit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }

    static Device& Current();
    // Installs a device; null restores the portable one. Returns the previous one.
    static std::unique_ptr<Device> SetCurrent(std::unique_ptr<Device> device);

private:
    bool mobilePlatform_ = true;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    int sleepTimeout_ = SleepTimeout::SystemSetting;
    bool quitRequested_ = false;
};

// The system language number for a POSIX locale name such as "uk_UA.UTF-8".
int SystemLanguageFromLocale(const std::string& locale);

}  // namespace Engine
