/*
 * Hands out template instances and takes them back for reuse. GetObject prefers a parked object
 * and instantiates only when none is left; each new one gets a PooledObject pointing at this pool,
 * which is how Return finds its way back.
 */
#include "game/items_pool.h"

#include <string>

#include "engine/base/log.h"
#include "engine/object/world.h"

namespace DravikGame {

void PooledObject::Return() {
    // If the pool no longer exists, nothing happens and the object stays where it is.
    if (auto* pool = pool_.get()) pool->ReturnObject(*this);
}

Engine::GameObject& ItemsPool::GetObject(Engine::GameObject& parent) {
    // A parked object destroyed by somebody else is simply forgotten.
    while (!inactiveInstances.empty() && !inactiveInstances.back())
        inactiveInstances.pop_back();
    if (inactiveInstances.empty()) {
        Engine::GameObject& object = gameObject().world().Instantiate(itemTemplate, parent);
        object.SetName(std::to_string(i));
        ++i;
        object.AddComponent<PooledObject>().SetPool(this);
        return object;
    }
    // The object parked last is reused first.
    Engine::GameObject& object = *inactiveInstances.back().get();
    inactiveInstances.pop_back();
    object.SetActive(true);
    object.SetParent(&parent);
    return object;
}

void ItemsPool::ReturnObject(Engine::GameObject& object) {
    if (auto* pooled = object.GetComponent<PooledObject>()) return ReturnObject(*pooled);
    // An object without the marker is left untouched, neither hidden nor parked.
    Engine::Log::Warning(object.name() + " was returned to a pool is not pooledObject!");
}

void ItemsPool::ReturnObject(PooledObject& pooledObject) {
    Engine::GameObject& object = pooledObject.gameObject();
    object.SetParent(&gameObject());
    object.SetActive(false);
    inactiveInstances.emplace_back(&object);
}

}  // namespace DravikGame
