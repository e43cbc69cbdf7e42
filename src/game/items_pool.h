#pragma once

#include <vector>

#include "engine/object/game_object.h"

namespace DravikGame {

class ItemsPool;

// Marks an object made by a pool, so that it can go back to it.
class PooledObject : public Engine::Component {
public:
    void SetPool(ItemsPool* pool) { pool_ = pool; }
    ItemsPool* Pool() const { return pool_.get(); }
    void Return();

private:
    Engine::Ref<ItemsPool> pool_;
};

// Objects made from one template and parked (hidden, under the pool's own object) when returned,
// to be handed out again instead of making new ones.
class ItemsPool : public Engine::Component {
public:
    Engine::Template itemTemplate;

    Engine::GameObject& GetObject(Engine::GameObject& parent);
    void ReturnObject(Engine::GameObject& object);
    void ReturnObject(PooledObject& pooledObject);

    std::size_t Parked() const { return inactiveInstances.size(); }

private:
    std::vector<Engine::Ref<Engine::GameObject>> inactiveInstances;
    int i = 0;
};

}  // namespace DravikGame
