#pragma once

#include <functional>

#include "game/sounds_manager.h"
#include "game/timed_task_runner.h"
#include "game/windows/windows_manager_api.h"

// The controller's ways to the task runner, the sounds and the window manager. Each may be missing
// (a scene without windows, an app shutting down): then the call does nothing.
namespace DravikGame::ControllerServices {

inline int StartEndless(std::function<void()> func) {
    TimedTaskRunner* runner = TimedTaskRunner::Instance();
    return runner ? runner->StartEndless(std::move(func), 0.0f, 0.0f) : -1;
}

inline int StartWithDelay(std::function<void()> func, float delay) {
    TimedTaskRunner* runner = TimedTaskRunner::Instance();
    return runner ? runner->StartWithDelay(std::move(func), delay) : -1;
}

inline void Stop(int id) {
    if (id == -1) return;
    if (TimedTaskRunner* runner = TimedTaskRunner::Instance()) runner->Stop(id);
}

inline void PlaySound(SoundType type, int id = 0) {
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlaySound(type, id);
}

}  // namespace DravikGame::ControllerServices
