/*
 * Drives a world from text commands. Run reads lines and hands each to Execute, which parses the
 * words, queues pointer or key input on the world and then runs frames so that the input is
 * handled. Time moves on only through Frames, which stops early once the quit flag is set.
 * WriteState drains the recorders and prints one line of JSON. A line that cannot be run leaves a
 * message in `error` and ends the script.
 */
#include "engine/backends/headless/script_runner.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/backends/headless/headless_platform.h"
#include "engine/backends/headless/recording_http.h"
#include "engine/base/device.h"
#include "engine/base/time.h"
#include "engine/object/world.h"
#include "engine/toolkit/sound/recording_output.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/toggle.h"

namespace Engine {
namespace {

// The words of a line, and whether all of them were read as asked.
// The largest screen a script may ask for, in pixels a side.
constexpr int MAX_SCREEN = 8192;

// A failed read leaves the stream failed, and AtEnd then answers true, so its answer counts only
// after successful reads. The commands therefore test their Reads first.
class Words {
public:
    explicit Words(const std::string& line) : in_(line) {}
    template <class T>
    bool Read(T& value) {
        // A number ends at the first character that does not fit: for "frames 2.5" an int reads 2
        // and leaves ".5", which AtEnd then finds.
        return static_cast<bool>(in_ >> value);
    }
    bool AtEnd() {
        std::string rest;
        return !(in_ >> rest);
    }

private:
    std::istringstream in_;
};

bool Pressable(const GameObject& o) {
    return o.GetComponent<Button>() != nullptr || o.GetComponent<Toggle>() != nullptr;
}

// The top-most shown pressable object of that name in these objects' subtrees.
GameObject* FindPressable(const std::vector<std::shared_ptr<GameObject>>& objects, const std::string& name) {
    // Later siblings are tried first, and children before their parent, so of several objects with
    // the name the last one in tree order wins.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject& o = **it;
        // Skipping here leaves out the whole subtree, so a shown button under a hidden parent is
        // not found.
        if (!o.activeSelf() || o.IsDestroyed()) continue;
        if (auto* found = FindPressable(o.children(), name)) return found;
        if (o.name() == name && Pressable(o)) return &o;
    }
    return nullptr;
}

}  // namespace

// The world, the platform and the stream are kept as references and must outlive the runner.
ScriptRunner::ScriptRunner(World& world, HeadlessPlatform& platform, std::ostream& out)
    : world_(world), platform_(platform), out_(out) {}

int ScriptRunner::Run(std::istream& in, std::ostream& err) {
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(in, line)) {
        // Blank and comment lines count too, so the number in the message matches the script's own
        // lines.
        ++number;
        std::string error;
        if (!Execute(line, error)) {
            err << "script line " << number << ": " << error << '\n';
            return 2;
        }
    }
    return 0;
}

void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count && !quit_; ++i) {
        platform_.Frame(world_);
        // The quit request is looked at after each frame, so "frames 100" ends at the frame that
        // asked to quit.
        if (Device::Current().IsQuitRequested()) quit_ = true;
    }
}

Vector2 ScriptRunner::ToCanvas(float x, float y) const {
    // Scripts measure y down from the top, the world up from the bottom: on a canvas 960 high, y =
    // 100 becomes 860.
    return {x, world_.referenceSize.y - y};
}

bool ScriptRunner::Execute(const std::string& line, std::string& error) {
    Words words(line);
    std::string command;
    // A blank line fails the read; after a successful one the word has at least one character to
    // look at.
    if (!words.Read(command) || command[0] == '#') return true;
    if (command == "frames") {
        int count = 0;
        // The comma operator stores the message first and then returns false; the errors below use
        // the same form.
        if (!words.Read(count) || count < 0 || !words.AtEnd()) return error = "expected: frames N", false;
        Frames(count);
    } else if (command == "wait") {
        float seconds = 0;
        if (!words.Read(seconds) || seconds < 0 || !std::isfinite(seconds) || !words.AtEnd())
            return error = "expected: wait SECONDS", false;
        // Rounds up to whole frames. The small subtraction absorbs float error, so 0.5 s gives 30
        // frames and not 31, while 0.51 s (30.6 frames) gives 31.
        Frames(static_cast<int>(std::ceil(seconds / HeadlessPlatform::FRAME - 1e-3f)));
    } else if (command == "tap") {
        float x = 0, y = 0;
        if (!words.Read(x) || !words.Read(y) || !words.AtEnd()) return error = "expected: tap X Y", false;
        // Press and release are queued ahead of the same frame, so a tap takes one frame.
        world_.QueueInput(PointerDown{ToCanvas(x, y)});
        world_.QueueInput(PointerUp{ToCanvas(x, y)});
        Frames(1);
    } else if (command == "hover") {
        float x = 0, y = 0;
        if (!words.Read(x) || !words.Read(y) || !words.AtEnd()) return error = "expected: hover X Y", false;
        world_.QueueInput(PointerMove{ToCanvas(x, y)});
        Frames(1);
    } else if (command == "drag") {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0, seconds = 0;
        if (!words.Read(x1) || !words.Read(y1) || !words.Read(x2) || !words.Read(y2) ||
            !words.Read(seconds) || seconds < 0 || !std::isfinite(seconds) || !words.AtEnd())
            return error = "expected: drag X1 Y1 X2 Y2 SECONDS", false;
        // At least one step, so a drag of 0 seconds still moves and the division below is never by
        // zero; 0.1 s gives 6 steps.
        const int steps = std::max(1, static_cast<int>(std::ceil(seconds / HeadlessPlatform::FRAME - 1e-3f)));
        world_.QueueInput(PointerDown{ToCanvas(x1, y1)});
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            world_.QueueInput(PointerMove{ToCanvas(x1 + (x2 - x1) * k, y1 + (y2 - y1) * k)});
            // The release shares the frame of the last move, where k is 1 and the pointer has
            // reached the end point.
            if (i == steps) world_.QueueInput(PointerUp{ToCanvas(x2, y2)});
            Frames(1);
        }
    } else if (command == "press") {
        std::string target;
        if (!words.Read(target) || !words.AtEnd())
            return error = "expected: press NAME or press TYPE/NAME", false;
        return Press(target, error);
    } else if (command == "key") {
        std::string name;
        if (!words.Read(name) || !words.AtEnd()) return error = "expected: key NAME", false;
        constexpr std::string_view SHIFT = "shift+";
        // The prefix comes off before the name is looked up, so "shift+back" means Escape with
        // shift held.
        const bool shift = name.starts_with(SHIFT);
        if (shift) name.erase(0, SHIFT.size());
        const KeyCode key = name == "back" ? KeyCode::Escape : KeyCodeFromName(name);
        if (key == KeyCode::None) return error = "unknown key " + name, false;
        world_.QueueInput(KeyDown{key, shift});
        Frames(1);
    } else if (command == "focus") {
        std::string state;
        if (!words.Read(state) || (state != "lost" && state != "gained") || !words.AtEnd())
            return error = "expected: focus lost|gained", false;
        // Focus goes straight to the world instead of the input queue, and no frame runs
        // afterwards.
        world_.SendFocus(state == "gained");
    } else if (command == "screen") {
        int width = 0, height = 0;
        if (!words.Read(width) || !words.Read(height) || !words.AtEnd() || width <= 0 || height <= 0 ||
            width > MAX_SCREEN || height > MAX_SCREEN)
            return error = "expected: screen WIDTH HEIGHT (pixels, 1 to " + std::to_string(MAX_SCREEN) + ")", false;
        if (!platform_.ResizeScreen(width, height)) return error = "cannot make a screen of that size", false;
        Frames(1);
    } else if (command == "quit") {
        if (!words.AtEnd()) return error = "expected: quit", false;
        quit_ = true;
    } else if (command == "screenshot") {
        std::string file;
        if (!words.Read(file) || !words.AtEnd()) return error = "expected: screenshot FILE", false;
        if (!platform_.Screenshot(world_, file)) return error = "cannot write " + file, false;
    } else if (command == "state") {
        if (!words.AtEnd()) return error = "expected: state", false;
        WriteState();
    } else {
        return error = "unknown command " + command, false;
    }
    return true;
}

bool ScriptRunner::Press(const std::string& target, std::string& error) {
    GameObject* button = nullptr;
    // Only the first slash splits the target: "A/B/C" looks for "B/C" inside A.
    const auto slash = target.find('/');
    if (slash == std::string::npos) {
        button = FindPressable(world_.roots(), target);
    } else {
        GameObject* window = world_.FindObject(target.substr(0, slash));
        // An unknown window leaves `button` null and so ends in the same error as an unknown
        // button.
        if (window) button = FindPressable(window->children(), target.substr(slash + 1));
    }
    if (!button) return error = "no shown button or toggle " + target, false;
    // The centre is already in world coordinates, so it must not pass through ToCanvas, which
    // would flip it.
    const Vector2 centre = button->transform().LocalToWorld(button->transform().GetRect().center());
    world_.QueueInput(PointerDown{centre});
    world_.QueueInput(PointerUp{centre});
    Frames(1);
    return true;
}

void ScriptRunner::WriteState() {
    Json state;
    state["frame"] = Time::frameCount;
    state["time"] = Time::time;
    // Writers run after "frame" and "time" are set and before the fields below, so a writer's own
    // "focus", "log", "sounds", "analytics" or "http" would be overwritten.
    for (const auto& writer : writers_)
        writer(state);
    const FocusNavigator& focus = world_.events().focus();
    state["focus"] = focus.Focused() ? Json{{"name", focus.Focused()->gameObject().name()}, {"shown", focus.Shown()}}
                                     : Json(nullptr);
    Json log = Json::array();
    for (const auto& line : platform_.TakeLog())
        log.push_back({{"level", Log::LevelName(line.level)}, {"text", line.text}});
    state["log"] = std::move(log);
    state["sounds"] = platform_.Sounds().TakeNames();
    // Leaves a fresh empty array behind, so the next state prints [] when no event came in
    // between.
    state["analytics"] = std::exchange(analytics_, Json::array());
    Json http = Json::array();
    for (const auto& request : platform_.Http().TakeRequests())
        http.push_back(
            {{"method", request.method == HttpMethod::POST ? "POST" : "GET"}, {"url", request.url}});
    state["http"] = std::move(http);
    // The flush lets a process reading the output see the line at once.
    out_ << DumpJson(state) << std::endl;
}

}  // namespace Engine
