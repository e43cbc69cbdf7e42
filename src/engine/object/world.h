#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/event.h"
#include "engine/object/event_system.h"
#include "engine/object/game_object.h"
#include "engine/object/scene_manager.h"
#include "engine/object/scheduler.h"

namespace Engine {

class Drawable;
class Renderer;

// Input as backends deliver it, in canvas coordinates (reference units, y up).
struct PointerDown {
    Vector2 position;
};
struct PointerMove {
    Vector2 position;
};
struct PointerUp {
    Vector2 position;
};
struct KeyDown {
    KeyCode key;
    bool shift = false;
};
struct TextInput {
    std::string utf8;
};
using InputEvent = std::variant<PointerDown, PointerMove, PointerUp, KeyDown, TextInput>;

// The objects, the frame loop and the services every object shares. One world runs at a time;
// `Current()` is the one most recently created.
//
// A frame: OnFrameStart (network polling) → queued input → Start and Update in creation order →
// routines and scene loading → LateUpdate (tweens, particles, the task sweep) → deferred destroys.
// Drawing is separate, so a backend can skip it when nothing changed.
class World {
public:
    explicit World(Vector2 referenceSize = {1080, 1920});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    static World& Current();

    Vector2 referenceSize;

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& objectTemplate, GameObject& parent) {
        return objectTemplate(parent);
    }
    // Marks the object and its subtree; they are told and freed at the end of the frame.
    void Destroy(GameObject& object);
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    // The top-most shown object of that name (drawn last), or null.
    GameObject* FindObject(std::string_view name) const;

    // Out of line: GCC 12 warns falsely about the text alternative of an event moved where inlined.
    void QueueInput(InputEvent event);
    void Frame(float unscaledSeconds);
    void Draw(Renderer& renderer) const;
    // Draws the keyboard's focus around the focused control, over it and its children, while it
    // shows; the look is the game's. Without one, the focus is not drawn.
    void SetFocusRing(std::shared_ptr<Drawable> ring) { focusRing_ = std::move(ring); }

    // Application events, delivered to every component at once.
    void SendFocus(bool hasFocus);
    // Gives the canvas another size (reference units) and tells every component; the same size
    // changes nothing.
    void SetReferenceSize(Vector2 size);
    // Tells every component that the application quits, then destroys every object.
    void Quit();

    // Raised at the start of every frame (network polling). A handler may subscribe or unsubscribe
    // handlers, itself too, while it runs.
    Event<> OnFrameStart;

    // Animations call it every frame they move; an idle loop sleeps until input or a timer otherwise.
    void KeepAwake() { awake_ = true; }
    // Asks for a frame within `seconds` of real time (a clock whose text changes then, a transfer
    // that needs polling). Requests hold until a frame at or after that time has run.
    void RequestFrameIn(float seconds);
    // Real seconds until a frame is needed, if no input comes first: 0 while something animates, a
    // routine waits for the next frame or a component added since waits for its start (a window
    // that opened begins to appear), infinity when nothing waits for time at all.
    float SecondsUntilNextFrame() const;
    // True when something moved in the last frame or a scene loads: frames must come at full rate.
    bool IsAnimating() const { return awake_ || scenes_.Loading(); }

    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    EventSystem& events() { return events_; }

private:
    friend class GameObject;
    void Register(std::shared_ptr<Component> component) {
        components_.push_back(component);
        startsPending_ = true;
    }
    void DispatchInput();
    void RunUpdates();
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    template <class F>
    void ForEachComponent(F&& f);

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::weak_ptr<Component>> components_;
    std::vector<std::weak_ptr<GameObject>> pendingDestroy_;
    std::vector<InputEvent> input_;
    bool awake_ = false;
    bool startsPending_ = false;
    float requestedFrameAt_;  // unscaled game time
    Scheduler scheduler_;
    SceneManager scenes_;
    EventSystem events_;
    World* previous_ = nullptr;
    std::shared_ptr<Drawable> focusRing_;
};

}  // namespace Engine
