/*
 * Checks that each host function in Utils reaches the web page under its own name with its
 * arguments, and that it logs a warning when it cannot. A recording page stands in for the browser
 * and is installed as the current page, which is global state. One table of calls serves both the
 * test with a page and the test without one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/host/host_page.h"
#include "game/utils.h"
#include "support/test_support.h"

namespace {

using namespace DravikGame;

// A page that has the functions it is given and writes down every call.
class RecordingPage final : public Engine::HostPage {
public:
    explicit RecordingPage(std::set<std::string> functions) : functions_(std::move(functions)) {}
    bool IsAvailable() const override { return true; }
    std::optional<std::string> Call(std::string_view function,
                                    const std::vector<std::string>& arguments) override {
        std::string call(function);
        for (const auto& a : arguments)
            call += " " + a;
        // Noted before the lookup, so a call to a function the page lacks is written down too.
        calls.push_back(call);
        // No value means the page has no such function; an empty string is a call that worked and
        // returned nothing.
        if (!functions_.contains(std::string(function))) return std::nullopt;
        return std::string();
    }
    std::vector<std::string> calls;

private:
    std::set<std::string> functions_;
};

struct HostFunction {
    // The text the recording page is expected to note: the name, then each argument after a space.
    const char* call;
    std::function<void()> run;
};

const HostFunction FUNCTIONS[] = {
    {"OpenURLInNewTab https://example.org/?a=1&b=2",
     [] { Utils::OpenURLInNewTab("https://example.org/?a=1&b=2"); }},
    {"JSFileSystemSync", [] { Utils::JSFileSystemSync(); }},
    {"UpdateScreenMode", [] { Utils::UpdateScreenMode(); }},
};

class HostFunctionsTest : public ::testing::Test {
protected:
    // Takes the page away again, so the test without a page does not depend on the order of the
    // tests.
    ~HostFunctionsTest() override { Engine::HostPage::SetCurrent(nullptr); }
    DravikTest::LogCapture log;
};

TEST_F(HostFunctionsTest, OnAPageEachCallsThePageFunctionOfItsName) {
    auto page = std::make_unique<RecordingPage>(
        std::set<std::string>{"OpenURLInNewTab", "JSFileSystemSync", "UpdateScreenMode"});
    // Taken before the move: ownership passes on, but the object stays where it is.
    RecordingPage& recording = *page;
    Engine::HostPage::SetCurrent(std::move(page));
    for (const HostFunction& f : FUNCTIONS) {
        recording.calls.clear();
        f.run();
        EXPECT_EQ(recording.calls, std::vector<std::string>{f.call});
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(HostFunctionsTest, WithoutAPageEachOnlyWarns) {
    for (const HostFunction& f : FUNCTIONS) {
        // Cleared for each function, so the single line counted below belongs to this call.
        log.Clear();
        f.run();
        ASSERT_EQ(log.Lines().size(), 1u) << f.call;
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].text, "Non WebGL version!");
    }
}

TEST_F(HostFunctionsTest, APageWithoutTheFunctionIsReported) {
    Engine::HostPage::SetCurrent(std::make_unique<RecordingPage>(std::set<std::string>{}));
    Utils::UpdateScreenMode();
    EXPECT_TRUE(log.Contains("The host page has no UpdateScreenMode"));
}

}  // namespace
