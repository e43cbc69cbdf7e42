/*
 * Runs callbacks once after a delay or over and over, as coroutines on a single runner object. A
 * start call goes through Register, which puts a task in the static table under a new ID; the task
 * then starts its own coroutine, and the caller gets just the ID. Later calls look that ID up and
 * act on the task. A finished or stopped task is only flagged, and LateUpdate takes flagged tasks
 * out of the table.
 */
#include "game/timed_task_runner.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace DravikGame {

using Engine::Log;

PausableTask::PausableTask(TimedTaskRunner& runner, int id) : ID(id), runner_(&runner) {}

void PausableTask::StartWithDelay(std::function<void()> func, float delay) {
    // The coroutine receives a shared pointer to its own task, so the task outlives its removal
    // from the table for as long as the coroutine needs it. shared_from_this requires that a
    // shared_ptr already owns the task, which Register ensures with make_shared.
    if (auto* runner = runner_.get())
        routine_ = runner->StartCoroutine(InvokeWithDelayCor(shared_from_this(), std::move(func), delay));
}

void PausableTask::StartEndless(std::function<void()> func, float stepDelay, float startDelay) {
    if (auto* runner = runner_.get())
        routine_ = runner->StartCoroutine(InvokeEndless(std::move(func), stepDelay, startDelay));
}

void PausableTask::Stop() {
    // The flag is what LateUpdate and the walks over all tasks look at; stopping the routine alone
    // would leave the entry in the table.
    isStopped = true;
    routine_.Stop();
}

Engine::Routine PausableTask::InvokeWithDelayCor(std::shared_ptr<PausableTask> task, std::function<void()> func,
                                                 float delay) {
    // A delay of zero or less skips the loop, so the callback runs without waiting for a frame.
    task->endTime = delay;
    // The time test comes before the pause test: a task that reached its delay fires even if it
    // was paused in between.
    while (task->currTime < task->endTime) {
        // A pause freezes currTime, so the rest of the delay is kept. From 0 with a delay of 1.0
        // and frames of 0.25, four unpaused passes reach the end, and the first of them requests a
        // frame in 0.75.
        if (!task->isPaused) {
            task->currTime += Engine::Time::deltaTime;
            // The loop may sleep until the delay is over; a paused task waits for input to resume it.
            if (TimedTaskRunner* runner = task->runner_.get())
                runner->gameObject().world().RequestFrameIn(task->endTime - task->currTime);
        }
        co_await Engine::NextFrame{.wakes = false};
    }
    // Flagged before the callback runs, so a StopAll or PauseAll made inside it passes over this
    // task.
    task->isStopped = true;
    if (func) func();
}

Engine::Routine PausableTask::InvokeEndless(std::function<void()> func, float stepDelay, float startDelay) {
    co_await Engine::WaitForSeconds{startDelay};
    // The callback comes before the wait: with startDelay 2 and stepDelay 5 it runs at about 2, 7
    // and 12 seconds. The loop has no exit of its own, so it lasts until the routine is stopped.
    for (;;) {
        if (func) func();
        // A task of every frame observes the frames that run; it does not keep the loop awake.
        if (stepDelay > 0.0f)
            co_await Engine::WaitForSeconds{stepDelay};
        else
            co_await Engine::NextFrame{.wakes = false};
    }
}

TimedTaskRunner* TimedTaskRunner::Instance() {
    if (isShuttingDown) {
        Log::Warning("Task runner is shutting down");
        return nullptr;
    }
    if (!instance) Init();
    return instance;
}

void TimedTaskRunner::Init() {
    auto& object = Engine::World::Current().CreateObject("TimedTaskRunner");
    instance = &object.AddComponent<TimedTaskRunner>();
    // The table is static and can outlast a runner, so a new runner drops the entries left from
    // the previous one. newTaskID keeps counting, so an old ID cannot match a new task.
    tasks.clear();
}

void TimedTaskRunner::ResetStatics() {
    SingletonBase::ResetStatics();
    tasks.clear();
    newTaskID = 0;
}

std::shared_ptr<PausableTask> TimedTaskRunner::Register() {
    const int id = ++newTaskID;
    auto task = std::make_shared<PausableTask>(*this, id);
    // If the ID is taken, the existing entry stays and the new task is returned outside the table.
    if (tasks.count(id)) Log::Error("Task with ID " + std::to_string(id) + " already exists");
    else tasks.emplace(id, task);
    return task;
}

int TimedTaskRunner::StartWithDelay(std::function<void()> func, float delay) {
    auto task = Register();
    task->StartWithDelay(std::move(func), delay);
    return task->GetID();
}

int TimedTaskRunner::StartEndless(std::function<void()> func, float stepDelay, float startDelay) {
    auto task = Register();
    task->StartEndless(std::move(func), stepDelay, startDelay);
    return task->GetID();
}

void TimedTaskRunner::Stop(int ID) {
    // An ID that is unknown, already swept or -1 is ignored. A task found here stays in the table
    // until the next LateUpdate.
    if (auto found = tasks.find(ID); found != tasks.end()) found->second->Stop();
}

void TimedTaskRunner::Pause(int ID) {
    if (auto found = tasks.find(ID); found != tasks.end()) found->second->Pause();
}

void TimedTaskRunner::Resume(int ID) {
    if (auto found = tasks.find(ID); found != tasks.end()) found->second->Resume();
}

void TimedTaskRunner::StopAll(const std::vector<int>& excludeList) {
    // A callback run by Stop cannot change the table, but hold the tasks while walking anyway.
    for (const auto& [id, task] : std::map(tasks))
        if (!task->IsStopped() && std::find(excludeList.begin(), excludeList.end(), id) == excludeList.end())
            task->Stop();
}

void TimedTaskRunner::PauseAll() {
    for (const auto& [id, task] : tasks)
        if (!task->IsStopped()) task->Pause();
}

void TimedTaskRunner::ResumeAll() {
    for (const auto& [id, task] : tasks)
        if (!task->IsStopped()) task->Resume();
}

void TimedTaskRunner::LateUpdate() {
    // IDs are gathered first and erased afterwards, because erasing the current entry would
    // invalidate the iterator of the loop over the table.
    std::vector<int> finished;
    for (const auto& [id, task] : tasks)
        if (task->IsStopped()) finished.push_back(id);
    for (int id : finished)
        tasks.erase(id);
}

}  // namespace DravikGame
