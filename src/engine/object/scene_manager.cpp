/*
 * Builds registered scenes under a stretched root object, either at once or spread over frames.
 * LoadAsync only queues a load; Advance then creates the root, runs the steps and opens the scene,
 * reporting through the shared operation.
 */
#include "engine/object/scene_manager.h"

#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace Engine {

void SceneManager::Register(std::string name, SceneDefinition scene) {
    // Registering a name again replaces its steps.
    scenes_[std::move(name)] = std::move(scene);
}

GameObject* SceneManager::Load(const std::string& name) {
    auto found = scenes_.find(name);
    if (found == scenes_.end()) {
        Log::Error("Scene " + name + " is not registered");
        return nullptr;
    }
    GameObject& root = world_.CreateObject(name);
    root.transform().Stretch();
    for (const auto& step : found->second.steps)
        step(root);
    return &root;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    auto found = scenes_.find(name);
    if (found == scenes_.end()) {
        Log::Error("Scene " + name + " is not registered");
        operation->progress = 1.0f;
        // Already finished, so a caller waiting for isDone doesn't wait forever.
        operation->isDone = true;
        return operation;
    }
    // The pointer stays valid while other scenes are registered, as std::map doesn't move its
    // elements.
    loads_.push_back({&found->second, name, operation});
    return operation;
}

void SceneManager::Advance() {
    for (auto& load : loads_) {
        const auto& steps = load.scene->steps;
        if (!load.root) {
            // Hidden until it opens: nothing of a half-built scene is drawn or started.
            load.root = &world_.CreateObject(load.name);
            load.root->transform().Stretch();
            load.root->SetActive(false);
        }
        // Opening takes a call of its own after the last step: three steps report 0.3, 0.6 and
        // 0.9, and the fourth call shows the scene. Without steps the first call opens it.
        if (load.next < steps.size()) {
            steps[load.next++](*load.root);
            load.operation->progress =
                0.9f * static_cast<float>(load.next) / static_cast<float>(steps.size());
        } else {
            load.root->SetActive(true);
            load.operation->progress = 1.0f;
            load.operation->isDone = true;
        }
    }
    // Removed after the loop, since erasing inside it would invalidate the iteration.
    std::erase_if(loads_, [](const PendingLoad& l) { return l.operation->isDone; });
}

}  // namespace Engine
