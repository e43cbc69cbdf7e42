#include "ui/windows/settings/screen_sleep_keeper.h"

#include "engine/base/device.h"
#include "ui/windows/frame/game_access.h"

namespace DravikGame::UI {

void ScreenSleepKeeper::Update() {
    const DravikController* game = GameAccess::Controller();
    const GData* data = GameAccess::Data();
    const bool playing = game && game->Session().IsRunning() && !game->Session().IsPaused();
    const bool keepAwake = playing && data && data->NeverSleep() == Engine::SleepTimeout::NeverSleep;
    const int wanted = keepAwake ? Engine::SleepTimeout::NeverSleep : Engine::SleepTimeout::SystemSetting;
    // The data hand their setting to the device whenever it changes; the next update puts it right,
    // and the device is touched only when it holds something else.
    Engine::Device& device = Engine::Device::Current();
    if (device.GetSleepTimeout() != wanted) device.SetSleepTimeout(wanted);
}

}  // namespace DravikGame::UI
