/*
 * Runs the object tree frame by frame. Frame advances the clock first, then takes input, starts,
 * updates, routines and late updates in turn, and frees destroyed objects near the end. Destroying
 * only marks a subtree and queues its top, so the update passes test the mark and skip such
 * objects until the flush. Drawing walks the same tree from the roots, passing position, scale,
 * angle and alpha down. The animation flag, frame requests and parked routines together decide how
 * long the loop may sleep.
 */
#include "engine/object/world.h"

#include <algorithm>
#include <cassert>

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/object/drawable.h"

namespace Engine {
namespace {

World* current = nullptr;

// The focus ring and the object it goes around.
struct FocusMark {
    const GameObject* target;
    Drawable* ring;
};

void DrawObject(const GameObject& object, Renderer& renderer, Vector2 origin, Vector2 scale, float angle,
                float canvasHeight, float alpha, const FocusMark& focus) {
    if (!object.activeSelf()) return;
    const RectTransform& t = object.transform();
    // The offset is scaled and turned by the parent's values, so origin must change before scale
    // and angle do. With a parent at (100, 0), scale 2 and no rotation, a local (10, 0) lands at
    // (120, 0).
    origin = origin + Rotate(t.LocalPosition() * scale, angle);
    scale = scale * t.scale;
    angle += t.rotation;
    const Rect rect = t.GetRect();
    bool clips = false;
    // Faders get a pass of their own so that they also dim drawables listed before them. Two of
    // 0.5 give 0.25, and at 0 the whole subtree is skipped, focus ring included.
    for (const auto& c : object.components())
        if (c->enabled())
            if (auto* fader = dynamic_cast<const Fader*>(c.get())) alpha *= fader->Alpha();
    if (alpha <= 0.0f) return;
    const DrawContext context(origin, scale, angle, canvasHeight, alpha);
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* drawable = dynamic_cast<Drawable*>(c.get())) drawable->Draw(renderer, context, rect);
        clips = clips || dynamic_cast<const Clipper*>(c.get()) != nullptr;
    }
    // The clip begins after the object's own drawables and ends before its ring, so it cuts only
    // what the children draw.
    if (clips) renderer.PushClip(context.Map(rect).Bounds());
    for (const auto& child : object.children())
        DrawObject(*child, renderer, origin, scale, angle, canvasHeight, alpha, focus);
    if (clips) renderer.PopClip();
    if (&object == focus.target && focus.ring) focus.ring->Draw(renderer, context, rect);
}

// Searches in reverse drawing order: later siblings first, and children before their parent, since
// they are drawn over it.
GameObject* FindTopMost(const std::vector<std::shared_ptr<GameObject>>& objects, std::string_view name) {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject& o = **it;
        if (!o.activeSelf() || o.IsDestroyed()) continue;
        if (auto* found = FindTopMost(o.children(), name)) return found;
        if (o.name() == name) return &o;
    }
    return nullptr;
}

}  // namespace

World::World(Vector2 size)
    : referenceSize(size),
      requestedFrameAt_(Scheduler::NEVER),
      scenes_(*this),
      events_(*this),
      previous_(current) {
    // Every run starts as a new process would, so that a run (a test, a script) does not depend on
    // what ran before it.
    Time::Reset();
    Random::Reset();
    current = this;
    Scheduler::SetCurrent(&scheduler_);
}

World::~World() {
    // Frames go while the objects their locals may refer to still exist.
    scheduler_.Clear();
    // Objects go without their OnDestroy: the world, and everything they could reach, is gone.
    roots_.clear();
    // Worlds must end in reverse order of creation, as previous_ is a plain pointer to the one
    // before.
    current = previous_;
    Scheduler::SetCurrent(current ? &current->scheduler_ : nullptr);
}

World& World::Current() {
    assert(current != nullptr && "no world is running");
    return *current;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    object->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(object);
    return *object;
}

void World::Destroy(GameObject& object) {
    // A child marked with its parent is not queued again; the parent's turn takes it along.
    if (object.destroyed_) return;
    pendingDestroy_.push_back(object.weak_from_this());
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroyed_ = true;
        for (const auto& child : o.children_)
            mark(*child);
    };
    mark(object);
}

GameObject* World::FindObject(std::string_view name) const {
    return FindTopMost(roots_, name);
}

template <class F>
void World::ForEachComponent(F&& f) {
    // Components added meanwhile wait for the next pass; the list is cleaned of dead ones here.
    std::erase_if(components_, [](const std::weak_ptr<Component>& c) { return c.expired(); });
    const std::size_t count = components_.size();
    // Goes by index because a call may add components and move the vector's storage; the lock
    // keeps each component alive during its call.
    for (std::size_t i = 0; i < count; ++i)
        if (auto c = components_[i].lock()) f(*c);
}

void World::QueueInput(InputEvent event) {
    input_.push_back(std::move(event));
}

void World::Frame(float unscaledSeconds) {
    Time::Advance(unscaledSeconds);
    awake_ = false;
    // Cleared before the handlers run, so that requests they make in this frame stand.
    if (Time::unscaledTime >= requestedFrameAt_) requestedFrameAt_ = Scheduler::NEVER;
    OnFrameStart.Invoke();
    DispatchInput();
    RunUpdates();
    scheduler_.Step();
    scenes_.Advance();
    ForEachComponent([](Component& c) {
        if (c.started_ && c.IsActiveAndEnabled() && !c.gameObject().IsDestroyed()) c.LateUpdate();
    });
    FlushDestroyed();
    events_.UpdateFocus();
    Input::down_.clear();
}

void World::DispatchInput() {
    Input::down_.clear();
    std::vector<InputEvent> events = std::move(input_);
    input_.clear();
    for (auto& event : events) {
        if (auto* down = std::get_if<PointerDown>(&event))
            events_.PointerDown(down->position);
        else if (auto* move = std::get_if<PointerMove>(&event))
            events_.PointerMove(move->position);
        else if (auto* up = std::get_if<PointerUp>(&event))
            events_.PointerUp(up->position);
        else if (auto* key = std::get_if<KeyDown>(&event)) {
            // Counts only presses for which Key returned false; two of the same key in one frame
            // count as 2.
            if (!events_.Key(key->key, key->shift)) ++Input::down_[key->key];
        } else if (auto* text = std::get_if<TextInput>(&event))
            events_.Text(text->utf8);
    }
}

void World::RunUpdates() {
    // Reset before the passes, so that a component registered during them asks for the next frame
    // at once.
    startsPending_ = false;
    ForEachComponent([](Component& c) {
        if (c.started_ || !c.IsActiveAndEnabled() || c.gameObject().IsDestroyed()) return;
        c.started_ = true;
        c.Start();
    });
    // A second pass, so that this frame's Start calls all come before its first Update. A
    // component added by a Start has not started itself and is skipped until the next frame.
    ForEachComponent([](Component& c) {
        if (c.started_ && c.IsActiveAndEnabled() && !c.gameObject().IsDestroyed()) c.Update();
    });
}

void World::FlushDestroyed() {
    // OnDestroy handlers may destroy more; run until nothing is pending.
    while (!pendingDestroy_.empty()) {
        auto pending = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& weak : pending)
            if (auto object = weak.lock()) DestroyNow(*object);
    }
}

void World::DestroyNow(GameObject& object) {
    // Holds the object while it is erased from its siblings, which may drop the last other
    // reference.
    auto keep = object.shared_from_this();
    std::function<void(GameObject&)> notify = [&](GameObject& o) {
        // Children are told before their parent's components; copies are walked because a handler
        // may change these lists.
        for (const auto& child : std::vector(o.children_))
            notify(*child);
        for (const auto& c : std::vector(o.components_))
            c->OnDestroy();
    };
    notify(object);
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    std::erase(siblings, keep);
    object.parent_ = nullptr;
}

void World::Draw(Renderer& renderer) const {
    const FocusMark focus{events_.focus().RingTarget(), focusRing_.get()};
    for (const auto& root : roots_)
        DrawObject(*root, renderer, {0, 0}, {1, 1}, 0.0f, referenceSize.y, 1.0f, focus);
}

void World::SendFocus(bool hasFocus) {
    ForEachComponent([hasFocus](Component& c) {
        if (!c.gameObject().IsDestroyed()) c.OnApplicationFocus(hasFocus);
    });
}

void World::SetReferenceSize(Vector2 size) {
    if (size == referenceSize) return;
    referenceSize = size;
    ForEachComponent([](Component& c) {
        if (!c.gameObject().IsDestroyed()) c.OnCanvasResized();
    });
    KeepAwake();
}

void World::Quit() {
    ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
    for (const auto& root : std::vector(roots_))
        Destroy(*root);
    FlushDestroyed();
    // Comes last, so that frames parked by OnDestroy handlers go too.
    scheduler_.Clear();
}

void World::RequestFrameIn(float seconds) {
    // The earliest request wins, and a negative delay counts as 0.
    requestedFrameAt_ = std::min(requestedFrameAt_, Time::unscaledTime + std::max(0.0f, seconds));
}

float World::SecondsUntilNextFrame() const {
    if (IsAnimating() || startsPending_) return 0.0f;
    float seconds = requestedFrameAt_ - Time::unscaledTime;
    const float wake = scheduler_.NextWake();
    if (wake != Scheduler::NEVER) {
        // Scaled time stands still at a time scale of 0: only waits that are already due count.
        const float scaled = wake - Time::time;
        if (scaled <= 0.0f) return 0.0f;
        // Wake times are in scaled time: 2 seconds of it at a time scale of 0.5 take 4 real ones.
        if (Time::timeScale > 0.0f) seconds = std::min(seconds, scaled / Time::timeScale);
    }
    return std::max(0.0f, seconds);
}

}  // namespace Engine
