#pragma once

#include <functional>
#include <memory>

#include "engine/object/component.h"

namespace DravikGame {

class TimedTaskRunner;

// One started task of the runner: a routine on the runner that waits and then calls the task's
// callback once (delayed) or again and again (endless).
class PausableTask : public std::enable_shared_from_this<PausableTask> {
public:
    PausableTask(TimedTaskRunner& runner, int id);

    void StartWithDelay(std::function<void()> func, float delay);
    void StartEndless(std::function<void()> func, float stepDelay, float startDelay);
    void Pause() { isPaused = true; }
    void Resume() { isPaused = false; }
    void Stop();
    int GetID() const { return ID; }
    bool IsStopped() const { return isStopped; }

    const int ID;
    float currTime = 0.0f;
    float endTime = 0.0f;
    bool isPaused = false;

private:
    static Engine::Routine InvokeWithDelayCor(std::shared_ptr<PausableTask> task, std::function<void()> func,
                                              float delay);
    static Engine::Routine InvokeEndless(std::function<void()> func, float stepDelay, float startDelay);

    Engine::Ref<TimedTaskRunner> runner_;
    Engine::RoutineHandle routine_;
    bool isStopped = false;
};

}  // namespace DravikGame
