#pragma once

#include "engine/object/component.h"
#include "engine/toolkit/widgets/image.h"

namespace DravikGame::App {

// The full-screen button's icon shows the mode the page is in (GData.screenMode): a page that left
// full screen by itself (the browser's own Escape) says so when asked, which it is whenever the
// screen's size changes.
class ScreenModeFollower : public Engine::Component {
public:
    Engine::Ref<Engine::Image> icon;

    void LateUpdate() override;

private:
    int width_ = -1;
    int height_ = -1;
};

// The icon for the screen mode: leave full screen while in it, else enter it.
void ShowScreenMode(Engine::Image& icon);

}  // namespace DravikGame::App
