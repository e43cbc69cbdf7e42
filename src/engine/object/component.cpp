/*
 * Links a component to its object; routines are started with a weak reference to it.
 */
#include "engine/object/component.h"

#include "engine/object/game_object.h"

namespace Engine {

// Needs an attached object, unlike IsActiveAndEnabled, which accepts null.
RectTransform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return RoutineHandle(std::move(routine).Start(weak_from_this()));
}

}  // namespace Engine
