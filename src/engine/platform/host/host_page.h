#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class World;

// A call from the host page into the game: method `method` of the scene object named `object`,
// with one text argument.
struct HostMessage {
    std::string object;
    std::string method;
    std::string argument;
};

// A component that the host page can call: the page names the object the component is on and
// one of its methods.
class HostMessageReceiver {
public:
    virtual ~HostMessageReceiver() = default;
    // Runs the method; false when the component has no method of that name.
    virtual bool OnHostMessage(std::string_view method, const std::string& argument) = 0;
};

// The web page the browser build runs in. Calls out go to the page's functions by name, with text
// arguments, and yield the function's result as text. Calls in arrive as messages at any time the
// page likes; they wait in a queue and are delivered on the main thread at the start of the next
// frame. The base class is the page of a build that has none (the phone app): every call out is
// inert and yields nothing.
class HostPage {
public:
    HostPage() = default;
    HostPage(const HostPage&) = delete;
    HostPage& operator=(const HostPage&) = delete;
    virtual ~HostPage() = default;

    // Whether the game runs inside a page that answers calls.
    virtual bool IsAvailable() const { return false; }
    // Calls the page's function `function`: its result as text ("" when it returns nothing), or
    // none when there is no page or the page has no such function.
    virtual std::optional<std::string> Call(std::string_view function,
                                            const std::vector<std::string>& arguments);

    // A call in from the page, kept until the next Dispatch.
    void Post(HostMessage message) { pending_.push_back(std::move(message)); }
    // Delivers the waiting messages, in the order they came, to the receivers on the top-most shown
    // object of each message's name. A message that finds no such object or method is logged and
    // dropped. Messages posted meanwhile wait for the next Dispatch.
    void Dispatch(World& world);

    static HostPage& Current();
    // Installs a page; null restores the inert one. Returns the previous one.
    static std::unique_ptr<HostPage> SetCurrent(std::unique_ptr<HostPage> page);

private:
    std::vector<HostMessage> pending_;
};

}  // namespace Engine
