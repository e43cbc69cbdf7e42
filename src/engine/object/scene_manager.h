#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A scene: named build steps that fill the scene's root object. Loading runs one step per frame.
struct SceneDefinition {
    std::vector<std::function<void(GameObject& root)>> steps;
};

// Progress of an additive scene load. `progress` climbs to 0.9 while the steps run (the value at
// which a scene is ready to open) and becomes 1 with `isDone` on the frame the scene opens.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
};

class World;

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}

    void Register(std::string name, SceneDefinition scene);
    bool Has(const std::string& name) const { return scenes_.count(name) > 0; }
    // Builds the scene at once, in addition to what is loaded; returns its root (null if unknown).
    GameObject* Load(const std::string& name);
    // Starts loading over the next frames; an unknown name logs an error and yields a finished
    // operation that loaded nothing.
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);

    // Runs one step of every load in progress (the world calls it once per frame).
    void Advance();
    bool Loading() const { return !loads_.empty(); }

private:
    struct PendingLoad {
        const SceneDefinition* scene;
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        std::size_t next = 0;
        GameObject* root = nullptr;
    };
    World& world_;
    std::map<std::string, SceneDefinition> scenes_;
    std::vector<PendingLoad> loads_;
};

}  // namespace Engine
