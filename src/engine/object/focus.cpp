/*
 * Moves the keyboard focus between the controls of the top-most focus scope and passes keys on to
 * the focused one. Update keeps the focus valid as scopes and controls come and go, and Key calls
 * it first, so that a key acts on the present state. All changes go through SetFocused, which also
 * notes the control in its scope, so that the scope can get it back later. shown_ is separate from
 * the focus: keys turn the ring on and a pointer press turns it off, while the focused control may
 * stay.
 */
#include "engine/object/focus.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"

namespace Engine {
namespace {

bool IsShown(const GameObject& object) {
    return object.activeInHierarchy() && !object.IsDestroyed();
}

// Accepts null, for which the cast gives null. Callers ask again each time, because a control can
// be disabled or hidden while it has the focus.
IFocusable* FocusableOf(Component* control) {
    auto* focusable = dynamic_cast<IFocusable*>(control);
    if (!focusable || !control->enabled() || !IsShown(control->gameObject()) || !focusable->CanFocus())
        return nullptr;
    return focusable;
}

FocusScope* ScopeOf(const Component& control) {
    for (GameObject* o = &control.gameObject(); o != nullptr; o = o->parent())
        if (auto* scope = o->GetComponent<FocusScope>(); scope && scope->enabled()) return scope;
    return nullptr;
}

// Later finds overwrite earlier ones, so a nested scope wins over the one around it, and a later
// sibling's over an earlier one's.
void FindTopScope(GameObject& object, FocusScope*& top) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    if (auto* scope = object.GetComponent<FocusScope>(); scope && scope->enabled()) top = scope;
    for (const auto& child : object.children())
        FindTopScope(*child, top);
}

FocusScope* TopScope(const std::vector<std::shared_ptr<GameObject>>& roots) {
    FocusScope* top = nullptr;
    for (const auto& root : roots)
        FindTopScope(*root, top);
    return top;
}

void Collect(GameObject& object, const FocusScope& scope, std::vector<Component*>& found) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    // An enabled inner scope keeps its controls to itself; a disabled one is passed through, and
    // its controls count for the outer scope.
    if (auto* inner = object.GetComponent<FocusScope>(); inner && inner != &scope && inner->enabled()) return;
    for (const auto& c : object.components())
        if (FocusableOf(c.get())) found.push_back(c.get());
    for (const auto& child : object.children())
        Collect(*child, scope, found);
}

Rect CanvasRect(const Component& control) {
    const RectTransform& t = control.gameObject().transform();
    const Rect local = t.GetRect();
    const Vector2 a = t.LocalToWorld(local.min()), b = t.LocalToWorld({local.xMax(), local.yMax()});
    // A negative scale swaps the corners; min and fabs still give the lower left one and a
    // positive size.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vector2 DirectionOf(KeyCode key) {
    switch (key) {
        case KeyCode::Left:
            return {-1, 0};
        case KeyCode::Right:
            return {1, 0};
        case KeyCode::Up:
            return {0, 1};
        case KeyCode::Down:
            return {0, -1};
        default:
            return {};
    }
}

}  // namespace

std::vector<Component*> FocusNavigator::Controls(FocusScope& scope) {
    std::vector<Component*> controls;
    Collect(scope.gameObject(), scope, controls);
    struct Placed {
        Component* control;
        Rect rect;
    };
    std::vector<Placed> placed;
    for (Component* c : controls)
        placed.push_back({c, CanvasRect(*c)});
    // From the top down (y grows upwards), then row by row from the left.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.center().y > b.rect.center().y; });
    std::vector<Component*> ordered;
    // Being in the same row is no consistent order for a single sort, so rows are cut from the
    // list sorted by height and then sorted on their own. A row takes the controls whose centre is
    // not below the bottom edge of its first: if that spans y 100 to 120, a centre at 104 belongs
    // to the row and one at 95 starts the next.
    for (std::size_t first = 0; first < placed.size();) {
        std::size_t end = first + 1;
        while (end < placed.size() && placed[end].rect.center().y >= placed[first].rect.y)
            ++end;
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(first),
                         placed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Placed& a, const Placed& b) { return a.rect.center().x < b.rect.center().x; });
        for (std::size_t i = first; i < end; ++i)
            ordered.push_back(placed[i].control);
        first = end;
    }
    return ordered;
}

Component* FocusNavigator::Toward(const std::vector<Component*>& controls, const Component& from,
                                  Vector2 direction) {
    const Vector2 origin = CanvasRect(from).center();
    Component* best = nullptr;
    float bestScore = 0;
    for (Component* c : controls) {
        if (c == &from) continue;
        const Vector2 d = CanvasRect(*c).center() - origin;
        const float along = d.x * direction.x + d.y * direction.y;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Within 60 degrees of the arrow; nearer first, what lies straight ahead before what lies aside.
        if (along <= 0 || across > along * 1.75f) continue;
        // Distance aside counts double. For the right arrow, a control 100 straight ahead scores
        // 100 and beats one that is 60 ahead and 30 aside, with 120. One that is 10 ahead and 20
        // aside was already left out, as 20 is more than 17.5.
        const float score = along + 2 * across;
        if (!best || score < bestScore) best = c, bestScore = score;
    }
    return best;
}

void FocusNavigator::SetFocused(Component* control) {
    Component* previous = focused_.get();
    if (previous == control) return;
    // Set before the callbacks, so that they already see the new focus. Clearing the focus leaves
    // what the scope remembers untouched.
    focused_ = control;
    if (control)
        if (FocusScope* scope = ScopeOf(*control)) scope->remembered_ = control;
    if (auto* old = dynamic_cast<IFocusable*>(previous)) old->OnFocusChanged(false);
    if (auto* now = dynamic_cast<IFocusable*>(control)) now->OnFocusChanged(true);
}

void FocusNavigator::Update(const std::vector<std::shared_ptr<GameObject>>& roots) {
    FocusScope* scope = TopScope(roots);
    Component* current = focused_.get();
    // Without scopes there is no navigation; a control that took the focus from the pointer keeps it.
    if (!scope) return SetFocused(current && FocusableOf(current) ? current : nullptr);
    // Otherwise the scope on top has changed or the control is gone. The scope's remembered
    // control comes first, then its first usable primary one, then the first in reading order.
    // When a window closes, the scope beneath thus gets back the control it had.
    if (current && FocusableOf(current) && ScopeOf(*current) == scope) return;
    Component* next = nullptr;
    if (Component* remembered = scope->remembered_.get();
        remembered && FocusableOf(remembered) && ScopeOf(*remembered) == scope)
        next = remembered;
    for (const auto& primary : scope->primary)
        if (!next && primary && FocusableOf(primary.get())) next = primary.get();
    if (!next) {
        const std::vector<Component*> controls = Controls(*scope);
        if (!controls.empty()) next = controls.front();
    }
    SetFocused(next);
}

bool FocusNavigator::Key(const std::vector<std::shared_ptr<GameObject>>& roots, KeyCode key, bool shift) {
    Update(roots);
    const bool wasShown = shown_;
    // Turned on even for keys that are then left to others; wasShown keeps the old state for the
    // cases that only reveal the ring.
    shown_ = true;
    FocusScope* scope = TopScope(roots);
    if (!scope || std::find(scope->ownKeys.begin(), scope->ownKeys.end(), key) != scope->ownKeys.end())
        return false;
    Component* current = focused_.get();
    auto* focusable = current ? FocusableOf(current) : nullptr;
    if (focusable && focusable->TakesKey(key)) return false;
    switch (key) {
        case KeyCode::Tab: {
            // The first key press only shows where the focus is.
            if (!wasShown || !current) return true;
            const std::vector<Component*> controls = Controls(*scope);
            const auto at = std::find(controls.begin(), controls.end(), current);
            if (controls.empty() || at == controls.end()) return true;
            const auto count = static_cast<std::ptrdiff_t>(controls.size());
            // Going back adds count - 1 rather than taking 1 away, so the index cannot turn
            // negative: of three controls, the first leads back to (0 + 2) % 3 = 2.
            const std::ptrdiff_t index = (at - controls.begin() + (shift ? count - 1 : 1)) % count;
            SetFocused(controls[static_cast<std::size_t>(index)]);
            return true;
        }
        case KeyCode::Left:
        case KeyCode::Right:
        case KeyCode::Up:
        case KeyCode::Down:
            // The arrow counts as taken even if nothing lies that way or it only revealed the
            // ring.
            if (wasShown && current)
                if (Component* next = Toward(Controls(*scope), *current, DirectionOf(key))) SetFocused(next);
            return true;
        case KeyCode::Return:
        case KeyCode::Space:
            // Unlike Tab and the arrows, these act at once, even if the ring was hidden until now.
            if (!focusable) return false;
            focusable->OnSubmit();
            return true;
        default:
            return false;
    }
}

void FocusNavigator::Press(GameObject* hit) {
    shown_ = false;
    // Only a text box takes the focus from the pointer: Return after clicking a switch presses the
    // window's main button, not the switch again, and the board keeps its keys after a click on
    // the tool bar.
    for (GameObject* o = hit; o != nullptr; o = o->parent())
        for (const auto& c : o->components())
            if (FocusableOf(c.get())) {
                if (dynamic_cast<IKeyboardHandler*>(c.get())) SetFocused(c.get());
                // The nearest focusable control ends the search even if it does not take the
                // focus, so a click on a switch inside a text box's object does not focus the text
                // box.
                return;
            }
}

const GameObject* FocusNavigator::RingTarget() const {
    Component* current = focused_.get();
    if (!shown_ || !current) return nullptr;
    // Checked again here, since the control may have been hidden or disabled since the last
    // Update.
    auto* focusable = FocusableOf(current);
    return focusable && focusable->ShowsFocusRing() ? &current->gameObject() : nullptr;
}

}  // namespace Engine
