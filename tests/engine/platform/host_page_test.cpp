/*
 * Posts messages to the host page and dispatches them into a world, where a component on the
 * object "SocialBridge" records the calls it takes. A message names an object, a method and an
 * argument; it waits in the page until `Dispatch` looks up the object and offers it to the
 * receiver. Messages nobody takes end up in the captured log, which is how the tests see them. The
 * current page is shared by the process, so the fixture resets it when a test ends.
 */
#include "engine/platform/host/host_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/world.h"
#include "engine/world_fixture.h"
#include "support/test_support.h"

namespace {

using Engine::HostPage;

// Takes the methods it knows and writes down what it was called with.
class Receiver : public Engine::Component, public Engine::HostMessageReceiver {
public:
    std::vector<std::string> calls;
    // A call to "Again" posts one more message while the page is dispatching.
    bool OnHostMessage(std::string_view method, const std::string& argument) override {
        if (method == "Again") HostPage::Current().Post({"SocialBridge", "SetUserID", "later"});
        // Returning false tells the page that the method was not taken, which leads to the log
        // line the tests look for.
        if (method != "SetUserID" && method != "Again") return false;
        calls.push_back(std::string(method) + "(" + argument + ")");
        return true;
    }
};

class HostPageTest : public DravikTest::WorldTest {
protected:
    HostPageTest() {
        Engine::GameObject& bridge = world.CreateObject("SocialBridge");
        receiver = &bridge.AddComponent<Receiver>();
    }
    ~HostPageTest() override { HostPage::SetCurrent(nullptr); }

    // Posts the whole batch before a single dispatch, so the order of calls comes from the page's
    // queue.
    void Deliver(std::vector<Engine::HostMessage> messages) {
        for (auto& m : messages)
            HostPage::Current().Post(std::move(m));
        HostPage::Current().Dispatch(world);
    }

    // As a member it is capturing before the constructor's body runs, so a log line from setting
    // up the bridge would also fail the test that expects none.
    DravikTest::LogCapture log;
    Receiver* receiver = nullptr;
};

TEST_F(HostPageTest, CallsInReachTheNamedObjectInTheOrderTheyCame) {
    Deliver({{"SocialBridge", "SetUserID", "{\"id\":1}"}, {"SocialBridge", "SetUserID", "second"}});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"SetUserID({\"id\":1})", "SetUserID(second)"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(HostPageTest, CallsThatNobodyTakesAreLoggedWithoutTheirText) {
    struct Case {
        const char* name;
        Engine::HostMessage message;
        bool hidden;
        bool disabled;
    };
    const Case cases[] = {
        {"unknown object", {"AdsManager", "SetUserID", "private"}, false, false},
        {"unknown method", {"SocialBridge", "Hello", "private"}, false, false},
        {"hidden object", {"SocialBridge", "SetUserID", "private"}, true, false},
        {"disabled receiver", {"SocialBridge", "SetUserID", "private"}, false, true},
    };
    for (const Case& c : cases) {
        log.Clear();
        receiver->calls.clear();
        // Both switches are set on every pass, so the object hidden for one case is shown again
        // for the next.
        receiver->gameObject().SetActive(!c.hidden);
        receiver->SetEnabled(!c.disabled);
        Deliver({c.message});
        EXPECT_TRUE(receiver->calls.empty()) << c.name;
        EXPECT_TRUE(log.Contains("The host page called " + c.message.object + "." + c.message.method))
            << c.name;
        EXPECT_FALSE(log.Contains("private")) << c.name;
    }
}

TEST_F(HostPageTest, ACallPostedWhileDispatchingWaitsForTheNextFrame) {
    Deliver({{"SocialBridge", "Again", ""}});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Again()"}));
    // A second dispatch stands for the next frame. "Again" posted its message during the first
    // one, and that message had to stay queued until now.
    HostPage::Current().Dispatch(world);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Again()", "SetUserID(later)"}));
}

TEST_F(HostPageTest, WithoutAPageEveryCallOutIsInert) {
    // The fixture installs no page, so this is what `Current` gives by default: it can be called,
    // but has no answer.
    EXPECT_FALSE(HostPage::Current().IsAvailable());
    EXPECT_EQ(HostPage::Current().Call("CallGetBaseAppUrl", {}), std::nullopt);
}

}  // namespace
