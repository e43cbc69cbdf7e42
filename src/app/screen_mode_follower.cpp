/*
 * Watches the screen size every frame and, when it changes, asks the host page whether it is full
 * screen, then updates the shared mode and the icon.
 */
#include "app/screen_mode_follower.h"

#include "engine/base/device.h"
#include "engine/object/game_object.h"
#include "engine/platform/host/host_page.h"
#include "model/data/gdata.h"
#include "ui/kit/game_art.h"

namespace DravikGame::App {

void ShowScreenMode(Engine::Image& icon) {
    const bool full = GData::screenMode == DravikModel::ScreenMode::FULLSCREEN;
    icon.SetSprite(UI::GameArt::Icon(full ? Engine::Art::Icon::ExitFullScreen : Engine::Art::Icon::FullScreen,
                                     icon.transform().GetRect().width));
}

void ScreenModeFollower::LateUpdate() {
    const Engine::Device& device = Engine::Device::Current();
    if (device.ScreenWidth() == width_ && device.ScreenHeight() == height_) return;
    // Stored before the page is asked, so an unusable answer is not retried until the next size
    // change. The initial -1 values make the first update ask as well.
    width_ = device.ScreenWidth();
    height_ = device.ScreenHeight();
    const std::optional<std::string> full = Engine::HostPage::Current().Call("CallIsFullScreen", {});
    // No answer, or one other than "true" or "false", leaves the mode and icon as they were.
    if (!full || (*full != "true" && *full != "false")) return;
    GData::screenMode = *full == "true" ? DravikModel::ScreenMode::FULLSCREEN : DravikModel::ScreenMode::NON_FULLSCREEN;
    if (icon) ShowScreenMode(*icon);
}

}  // namespace DravikGame::App
