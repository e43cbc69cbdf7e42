#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/object/singleton_base.h"
#include "game/pausable_task.h"

namespace DravikGame {

// Delayed and repeating callbacks by integer ID (the first ID is 1; -1 means none). Tasks that
// fired or were stopped are swept from the table once per frame, never inside Stop or the walks
// of StopAll, PauseAll and ResumeAll, so callbacks may start and stop tasks freely.
class TimedTaskRunner : public Engine::SingletonBase<TimedTaskRunner> {
public:
    // The runner, created on first use; none (after a warning) once it is shutting down.
    static TimedTaskRunner* Instance();
    static void Init();

    int StartWithDelay(std::function<void()> func, float delay);
    int StartEndless(std::function<void()> func, float stepDelay, float startDelay);
    void Stop(int ID);
    void Pause(int ID);
    void Resume(int ID);
    void StopAll(const std::vector<int>& excludeList = {});
    void PauseAll();
    void ResumeAll();

    // The sweep of finished tasks runs after the frame's routines.
    void LateUpdate() override;

    static bool HasTask(int ID) { return tasks.count(ID) > 0; }
    // Back to a process that never had a runner: no tasks, and IDs from 1 again.
    static void ResetStatics();

private:
    std::shared_ptr<PausableTask> Register();

    // Raised before every start and lowered only by ResetStatics (a new app), so an ID is never
    // issued twice within one.
    static inline int newTaskID = 0;
    static inline std::map<int, std::shared_ptr<PausableTask>> tasks;
};

}  // namespace DravikGame
