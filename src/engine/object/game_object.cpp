/*
 * Keeps the scene tree in order: an object sits in its parent's child list or, without a parent,
 * in the world's root list, and parent_ tells which. Reparenting and reordering edit those lists,
 * whose order is the sibling order, while lookups walk them depth first.
 */
#include "engine/object/game_object.h"

#include <algorithm>

#include "engine/object/world.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetParent(GameObject* newParent) {
    // Holds a reference, since the erase below may drop the only other one and free the object.
    auto self = shared_from_this();
    auto& from = parent_ ? parent_->children_ : world_.roots_;
    std::erase(from, self);
    parent_ = newParent;
    (newParent ? newParent->children_ : world_.roots_).push_back(self);
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : world_.roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : world_.roots_;
    auto self = shared_from_this();
    std::erase(siblings, self);
    // Clamped after the erase: with three siblings two remain, so 2 is the last place and any
    // larger index lands there too.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, self);
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (const auto& child : children_)
        if (child->name_ == childName) return child.get();
    return nullptr;
}

GameObject* GameObject::FindInChildren(std::string_view objectName) {
    if (name_ == objectName) return this;
    for (const auto& child : children_)
        if (auto* found = child->FindInChildren(objectName)) return found;
    return nullptr;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    component->gameObject_ = this;
    components_.push_back(component);
    world_.Register(component);
    // Awake runs last, so it already finds its object set and itself in the component list.
    component->Awake();
}

}  // namespace Engine
