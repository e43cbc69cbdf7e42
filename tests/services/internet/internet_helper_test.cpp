/*
 * Checks how the helper turns HTTP answers into bodies, records, error callbacks and log lines. A
 * test sets the replies by path on a local server, starts a request through Helper() and mostly
 * runs it to its end with Await. It then compares the result with the collected errors, the log
 * and the requests the server received. The helper is a static instance, dropped before and after
 * each test so that none inherits it. Tests that loop over cases clear the log and the errors
 * themselves.
 */
#include "services/internet/internet_helper.h"

#include <gtest/gtest.h>

#include "engine/platform/settings/settings.h"
#include "model/data/gdata.h"
#include "records/game_remote_settings.h"
#include "support/network/network_test.h"

namespace DravikGame {
namespace {

using DravikTest::TestHttpServer;
using RequestType = InternetHelper::RequestType;

class InternetHelperTest : public DravikTest::NetworkTest {
protected:
    InternetHelperTest() { InternetHelper::ResetStatics(); }
    ~InternetHelperTest() override { InternetHelper::ResetStatics(); }

    InternetHelper& Helper() { return *InternetHelper::Instance(); }
    // Collects what onError receives.
    InternetHelper::ErrorHandler Errors() {
        // The handler writes into this fixture, so it must not be called after the fixture is
        // gone.
        return [this](const std::string& message) { errors.push_back(message); };
    }

    std::vector<std::string> errors;
};

TEST_F(InternetHelperTest, RequestTaskValYieldsTheBodyOrNullWithAWarningAndTheErrorMessage) {
    server.SetReply("/text", {200, "hello, world", "text/plain"});
    server.SetReply("/empty", {200, "", "text/plain"});
    struct Case {
        std::string name;
        std::string url;
        // No value means that the request failed; an empty string is a successful answer without a
        // body.
        std::optional<std::string> body;
    };
    const Case cases[] = {
        {"200 with a body", server.Url("/text"), "hello, world"},
        {"200 without a body", server.Url("/empty"), ""},
        {"404", server.Url("/missing"), std::nullopt},
        {"refused connection", TestHttpServer::RefusedUrl("/text"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        errors.clear();
        const auto task = Helper().RequestTaskVal(RequestType::GET, c.url, {}, Errors());
        EXPECT_EQ(Await(task), c.body);
        // Success leaves no trace: neither the error handler nor the log hears of it, even when
        // the body is empty.
        if (c.body) {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(log.Count("Network error: "), 0);
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        // Searching with rfind from position 0 can match only at the start, so this tests for the
        // prefix.
        EXPECT_EQ(errors[0].rfind("Http error: ", 0), 0u) << errors[0];
        // One failure gives exactly one log line, so a request that warned twice would fail here.
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& warning = log.Lines()[0].text;
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
        EXPECT_EQ(warning.rfind("Network error: ", 0), 0u) << warning;
        // The description sits between the prefix and the address, separated by one blank.
        const std::string description = errors[0].substr(std::string("Http error: ").size());
        EXPECT_FALSE(description.empty());
        EXPECT_EQ(warning, "Network error: " + description + " " + c.url);
    }
}

TEST_F(InternetHelperTest, PostSendsTheFormInOrderAndGetLeavesItOut) {
    server.SetReply("/save", {200, "ok", "text/plain"});
    const InternetHelper::Form form = {{"uid", "17"}, {"data", "{\"a\":1} & more"}, {"b", ""}};
    EXPECT_EQ(Await(Helper().RequestTaskVal(RequestType::POST, server.Url("/save"), form, {})), "ok");
    EXPECT_EQ(Await(Helper().RequestTaskVal(RequestType::GET, server.Url("/save?x=1"), form, {})), "ok");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    // Fields keep the form's order, a blank is sent as %20 and not as a plus sign, the & inside a
    // value becomes %26, and an empty value still sends its "b=".
    EXPECT_EQ(requests[0].body, "uid=17&data=%7B%22a%22%3A1%7D%20%26%20more&b=");
    EXPECT_EQ(requests[1].method, "GET");
    // The GET request was given the same form, yet only the query already in its address arrives.
    EXPECT_EQ(requests[1].query, "x=1");
    EXPECT_EQ(requests[1].body, "");
}

TEST_F(InternetHelperTest, RequestTaskJsonParsesTheRecordKeepsDefaultsAndYieldsNullWithoutABody) {
    using DravikModel::GameRemoteSettings;
    // The reply leaves out most settings and adds an unknown key, which must not fail the parse.
    server.SetReply("/partial", {200, R"({"rr": 5, "at": "rewarded", "unknown": [1, 2]})"});
    server.SetReply("/empty", {200, ""});
    const auto partial =
        Await(Helper().RequestTaskJson<GameRemoteSettings>(RequestType::GET, server.Url("/partial"), {}, {}));
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->RemindRating, 5);
    EXPECT_EQ(partial->AdsType, "rewarded");
    EXPECT_FLOAT_EQ(partial->EasyRandValue, GameRemoteSettings{}.EasyRandValue)
        << "a missing key keeps its default";

    // An empty body gives null without calling the error handler, so a caller cannot take null
    // alone as a sign of a network error.
    EXPECT_EQ(Await(Helper().RequestTaskJson<GameRemoteSettings>(RequestType::GET, server.Url("/empty"), {},
                                                                 Errors())),
              nullptr);
    EXPECT_TRUE(errors.empty());
    // No reply is set for this path, so the request fails: null again, but this time with one
    // error reported.
    EXPECT_EQ(Await(Helper().RequestTaskJson<GameRemoteSettings>(RequestType::GET, server.Url("/gone"), {},
                                                                 Errors())),
              nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(InternetHelperTest, RequestTaskJsonFailsTheTaskOnMalformedJson) {
    using DravikModel::GameRemoteSettings;
    // Two ways to be malformed: text that breaks off, and valid JSON whose value has the wrong
    // type for its field.
    server.SetReply("/broken", {200, R"({"rr": 5, )"});
    server.SetReply("/wrong", {200, R"({"rr": "five"})"});
    for (const std::string path : {"/broken", "/wrong"}) {
        SCOPED_TRACE(path);
        const auto task =
            Helper().RequestTaskJson<GameRemoteSettings>(RequestType::GET, server.Url(path), {}, Errors());
        // Starting the request does not throw; the exception is stored in the task and comes out
        // when it is awaited.
        EXPECT_THROW(Await(task), JsonParseError);
    }
    EXPECT_TRUE(errors.empty()) << "a parse failure is not a network error";

    // An awaiting routine sees the failure as an exception it can catch.
    std::string caught;
    // An empty component, needed only because a coroutine has to be started on one.
    struct Catcher : Engine::Component {};
    auto& catcher = world.CreateObject("catcher").AddComponent<Catcher>();
    // The lambda captures nothing and takes parameters instead. Captures live in the lambda
    // object, which is gone after this statement, while parameters are kept in the coroutine's
    // frame. The address is taken by value because the argument is a temporary; the references are
    // to objects that outlive the wait below.
    catcher.StartCoroutine([](InternetHelper& helper, std::string url, std::string& out) -> Engine::Routine {
        try {
            co_await helper.RequestTaskJson<GameRemoteSettings>(RequestType::GET, url, {}, {});
        } catch (const JsonParseError& e) {
            out = e.what();
        }
    }(Helper(), server.Url("/wrong"), caught));
    RunUntil([&] { return !caught.empty(); });
    // The message names the key that failed, which is what makes it useful in a log.
    EXPECT_NE(caught.find("rr"), std::string::npos) << caught;
}

TEST_F(InternetHelperTest, CheckInternetConnectionRunsTheCallbackOnlyWhenThePageAnswers) {
    server.SetReply("/page", {200, "<html></html>", "text/html"});
    struct Case {
        std::string name;
        std::string url;
        int calls;
        int warnings;
    };
    // The first case leaves the setting empty, and the check then falls back to this address.
    GData::BaseAppUrl = server.Url("/page");
    const Case cases[] = {
        {"the game server, without a setting", "", 1, 0},
        {"reachable", server.Url("/page"), 1, 0},
        {"error status", server.Url("/nothing"), 0, 1},
        {"no network", TestHttpServer::RefusedUrl("/page"), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The override is set anew for each case, so the address of the case before does not stay
        // in force.
        Engine::Settings::Current().SetOverride(Engine::SettingKeys::ConnectivityCheckUrl, c.url);
        log.Clear();
        int calls = 0;
        Await(Helper().CheckInternetConnection([&] { ++calls; }));
        // A 404 counts as no connection, just like a refused one: no callback and one warning.
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(log.Count("WARNING! PLEASE CHECK YOUR INTERNET CONNECTION!"), c.warnings);
    }
}

TEST_F(InternetHelperTest, InstanceIsCreatedOnceAndYieldsNothingOnceShuttingDown) {
    InternetHelper* first = InternetHelper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(InternetHelper::Instance(), first);
    EXPECT_EQ(first->gameObject().name(), "InternetHelper");

    // After quitting, Instance returns null instead of creating a new helper, and logs a line each
    // time, hence two lines for two calls.
    world.Quit();
    EXPECT_EQ(InternetHelper::Instance(), nullptr);
    EXPECT_EQ(InternetHelper::Instance(), nullptr);
    EXPECT_EQ(log.Count("Internet helper is shutting down"), 2);
    EXPECT_EQ(world.FindObject("InternetHelper"), nullptr) << "no second helper object";
}

}  // namespace
}  // namespace DravikGame
