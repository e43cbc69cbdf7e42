#include "ui/windows/settings/screen_sleep_keeper.h"

#include "engine/base/device.h"
#include "ui/windows/frame/game_access.h"

namespace DravikGame::UI {

void ScreenSleepKeeper::Update() {
    const GData* data = GameAccess::Data();
    const bool keepAwake = data && data->NeverSleep() == Engine::SleepTimeout::NeverSleep;
    const int wanted = keepAwake ? Engine::SleepTimeout::NeverSleep : Engine::SleepTimeout::SystemSetting;
    // The device is touched only when it holds something else.
    Engine::Device& device = Engine::Device::Current();
    if (device.GetSleepTimeout() != wanted) device.SetSleepTimeout(wanted);
}

}  // namespace DravikGame::UI
