// The social bridge against a local game server: the counters' requests and answers, the save
// upload's form and hash, the statistics, and the VK and OK profile hand-over from the host page.
#include "services/social/social_bridge.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bridge_fixture.h"
#include "engine/base/time.h"
#include "engine/platform/settings/settings.h"
#include "model/hash/base64.h"
#include "model/hash/md5.h"

namespace DravikGame {
namespace {

using DravikTest::TestHttpServer;

constexpr const char* HINTS = "/php/update_hints.php";
constexpr const char* REVERTS = "/php/update_reverts.php";
constexpr const char* STARTUP = "/php/get_startup_info.php";
constexpr const char* UPLOAD = "/php/save_info.php";

// The hash the server expects: the MD5 digest of the text as Base64. A digest has 16 bytes, which
// makes 24 characters, the length checked in the upload test.
std::string HashOf(const std::string& covered) {
    const auto digest = DravikModel::Md5(covered);
    return DravikModel::Base64Encode(digest);
}

// The startup record of a known player with the given counters in its data.
std::string StartupRecord(const std::string& status, int hints, int reverts) {
    // The counters travel as JSON text inside a field of the outer record: "hc" is the hint count
    // and "rec" the revert count. StartupRecord("ok", 3, 2) carries {"hc":3,"rec":2}. An empty
    // status stands for a player the server does not know.
    const std::string gdata =
        "{\"hc\":" + std::to_string(hints) + ",\"rec\":" + std::to_string(reverts) + "}";
    return DravikModel::ToJson(DravikModel::DravikSaveDataSoc{"", "", "", gdata, status});
}

class SocialBridgeTest : public DravikTest::BridgeTest {};

TEST_F(SocialBridgeTest, CounterRequestsCarryTheUserTheChangeOnlyWhenThereIsOneAndTheSuffix) {
    StartIn(true);
    server.SetReply(HINTS, {200, "7", "text/plain"});
    server.SetReply(REVERTS, {200, "7", "text/plain"});
    struct Case {
        const char* path;
        bool hints;
        std::string userID;
        int updateVal;
        std::string query;
    };
    // A change of 0 leaves u_val out, which makes the request a plain read; otherwise the signed
    // change is sent between the user and the suffix. In the fourth case & becomes %26 and =
    // becomes %3D, so the whole text stays the value of uid.
    const Case cases[] = {
        {HINTS, true, "12", 0, "uid=12&sfx=1"},
        {HINTS, true, "12", -1, "uid=12&u_val=-1&sfx=1"},
        {REVERTS, false, "12", 1, "uid=12&u_val=1&sfx=1"},
        // A user id cannot add or change a parameter.
        {HINTS, true, "5&u_val=100", -1, "uid=5%26u_val%3D100&u_val=-1&sfx=1"},
        {REVERTS, false, "", 0, "uid=&sfx=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const std::size_t before = server.Requests().size();
        const auto task = c.hints ? Bridge().UpdateHintCount(c.userID, c.updateVal)
                                  : Bridge().UpdateRevertsCount(c.userID, c.updateVal);
        EXPECT_EQ(Await(task), "7");
        const auto requests = server.Requests();
        // Each call must cause exactly one request, so the last recorded one belongs to this case.
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().method, "GET");
        EXPECT_EQ(requests.back().path, c.path);
        EXPECT_EQ(requests.back().query, c.query);
        // Decoded on the server's side, the parameter equals the id that was passed in, so the
        // escaping loses nothing.
        EXPECT_EQ(requests.back().params.at("uid"), c.userID);
    }
}

TEST_F(SocialBridgeTest, ACounterAnswerBecomesThePlayersCountOnlyWhenItIsANumberOtherThanMinusOne) {
    StartIn(true);
    struct Case {
        const char* name;
        TestHttpServer::Reply reply;
        std::optional<std::string> yielded;
        int count;  // the player's counters afterwards, both started at 3
        const char* error;
    };
    // The task yields the server's text unchanged, line end included, even when the text is not
    // used as a count. 4294967296 is 2 to the power of 32 and must be refused instead of wrapping
    // round to 0. A failed request yields no text at all.
    const Case cases[] = {
        {"a number", {200, "7", "text/plain"}, "7", 7, nullptr},
        {"a number with a line end", {200, "0\n", "text/plain"}, "0\n", 0, nullptr},
        {"minus one", {200, "-1", "text/plain"}, "-1", 3, "Update hint count! Smth wrong!"},
        {"not a number",
         {200, "seven", "text/plain"},
         "seven",
         3,
         "The game server's counter answer is not a number"},
        {"beyond 32 bits",
         {200, "4294967296", "text/plain"},
         "4294967296",
         3,
         "The game server's counter answer is not a number"},
        {"a failed request", {500, "", "text/plain"}, std::nullopt, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetReply(HINTS, c.reply);
        server.SetReply(REVERTS, c.reply);
        // Both counters start at 3, a value no reply contains, so an unchanged counter cannot be
        // confused with one that was set.
        Data().HintCount = 3;
        Data().RevertCount = 3;
        log.Clear();
        EXPECT_EQ(Await(Bridge().UpdateHintCount("12", 0)), c.yielded);
        EXPECT_EQ(Await(Bridge().UpdateRevertsCount("12", 0)), c.yielded);
        EXPECT_EQ(Data().HintCount, c.count);
        EXPECT_EQ(Data().RevertCount, c.count);
        if (c.error) {
            // Both counters log the same text, so for minus one the reverts counter also writes
            // the line that speaks of hints.
            EXPECT_EQ(log.Count(c.error), 2) << "once for each counter";
        }
    }
}

// The names of a form's fields in the order they were sent.
std::vector<std::string> FieldNames(const std::string& body) {
    std::vector<std::string> names;
    // Each step takes the part up to the next & or the end of the body and keeps what stands
    // before its equals sign. For "uid=12&hash=x" the parts start at 0 and 7, and the next start,
    // 14, lies past the size of 13 and ends the loop.
    for (std::size_t at = 0; at <= body.size();) {
        const std::size_t end = std::min(body.find('&', at), body.size());
        names.push_back(body.substr(at, body.find('=', at) - at));
        at = end + 1;
    }
    return names;
}

TEST_F(SocialBridgeTest, UploadSendsOnlyTheTextsThereAreAndAHashOfThemWithTheSalt) {
    StartIn(true);
    // A salt of 12 characters is accepted as it is; the next test shows what happens to others.
    Engine::Settings::Current().SetOverride(Engine::SettingKeys::HashSalt, "abcdefghijkl");
    server.SetReply(UPLOAD, {200, "ok", "text/plain"});
    struct Case {
        const char* name;
        std::string userID, gdata, curgame, history, stats;
        std::vector<std::string> fields;
        std::string sentUser, covered;
    };
    // The hash covers the texts in the order data, cursave, history, stats, then the salt, without
    // field names or the user. For the first case that is "GCHSabcdefghijkl". An empty text sends
    // no field, and an empty user is sent as "test".
    const Case cases[] = {
        {"all four",
         "12",
         "G",
         "C",
         "H",
         "S",
         {"uid", "data", "cursave", "history", "stats", "hash"},
         "12",
         "GCHS"},
        {"only the statistics",
         "12",
         "",
         "",
         "",
         R"({"pr":1400})",
         {"uid", "stats", "hash"},
         "12",
         R"({"pr":1400})"},
        {"no user", "", "G", "", "", "", {"uid", "data", "hash"}, "test", "G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = server.Count(UPLOAD);
        Bridge().UploadSaveData(c.userID, c.gdata, c.curgame, c.history, c.stats);
        // UploadSaveData hands back nothing to wait for, so the arrival of the request at the
        // server is the sign to go on.
        RunUntil([&] { return server.Count(UPLOAD) > before; });
        const auto request = server.Requests().back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.query, "sfx=1") << "the suffix alone, without a leading &";
        // The order of the fields is checked too, with the hash at the end.
        EXPECT_EQ(FieldNames(request.body), c.fields);
        EXPECT_EQ(request.params.at("uid"), c.sentUser);
        if (!c.stats.empty()) {
            EXPECT_EQ(request.params.at("stats"), c.stats);
        }
        EXPECT_EQ(request.params.at("hash"), HashOf(c.covered + "abcdefghijkl"));
        EXPECT_EQ(request.params.at("hash").size(), 24u);
    }
}

TEST_F(SocialBridgeTest, AnUnusableSaltSettingFallsBackToTheDefaultWithoutLoggingIt) {
    // The first text is too short, the second has 13 characters, and the third has the right 12
    // but one of them is a tab. So both the length and the kind of character count.
    for (const std::string salt : {"short", "thirteen char", "tab\there12ch"}) {
        SCOPED_TRACE(salt);
        log.Clear();
        Engine::Settings::Current().SetOverride(Engine::SettingKeys::HashSalt, salt);
        EXPECT_EQ(GameServer::UploadSalt(), GameServer::DEFAULT_SALT);
        // Exactly one line is logged, and the next check makes sure that it does not repeat the
        // rejected value.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text.find(salt), std::string::npos);
    }
    Engine::Settings::Current().SetOverride(Engine::SettingKeys::HashSalt, "abcdefghijkl");
    EXPECT_EQ(GameServer::UploadSalt(), "abcdefghijkl");
}

TEST_F(SocialBridgeTest, GetUserStatsParsesTheRecordAndRunsTheErrorActionOnFailure) {
    StartIn(false);
    server.SetReply("/php/get_info.php", {200, R"({"status":"ok","st":[{}],"pr":1520})"});
    // An empty error action is allowed. The answer's "pr" becomes the player's rating and "status"
    // the status.
    const auto stats = Await(SocialBridge::GetUserStats("42", {}));
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->Status, "ok");
    EXPECT_EQ(stats->PlayerRating, 1520);
    EXPECT_EQ(server.Requests().back().query, "uid=42&sfx=1");

    server.SetReply("/php/get_info.php", {404, ""});
    int errors = 0;
    // On failure the action runs once and the task still ends, with null in place of the
    // statistics, so a caller has to check the result.
    EXPECT_EQ(Await(SocialBridge::GetUserStats("42", [&](const std::string&) { ++errors; })), nullptr);
    EXPECT_EQ(errors, 1);
}

TEST_F(SocialBridgeTest, StartingAsksThePageForTheProfileOnceTheControllerHasTheData) {
    StartIn(true);
    std::vector<std::string> functions;
    for (const auto& call : page->calls)
        functions.push_back(call.function);
    // This is the full list of calls during the start, in order. GetSuffix is not among them,
    // although the page could answer it, so the suffix is not fetched at this point.
    EXPECT_EQ(functions, (std::vector<std::string>{"CallInit", "CallAddCallback", "GetUserID"}));
    EXPECT_EQ(page->calls[1].arguments,
              (std::vector<std::string>{"AdsManager", "rewardedAdResult", "OnVideoCompleted", "1"}));
    // The page does not return the profile from this call. It gets the name of an object and a
    // method, and calls that method later, which PageCalls imitates in the other tests.
    EXPECT_EQ(page->calls[2].arguments, (std::vector<std::string>{"SocialBridge", "SetUserID"}));
    EXPECT_FALSE(Data().IsDataLoaded) << "the browser's data folder is not the player's data";
}

TEST_F(SocialBridgeTest, ABridgeMadeBeforeTheGameScreenAsksForTheProfileOnlyOnceThereAreData) {
    // StartIn would create the controller first, so the network is chosen by hand here. The
    // fixture's destructor clears the flag again.
    GData::isOK = true;
    SocialBridge::Init();
    page->answers["CallIsAdsScriptsLoaded"] = "true";
    // Lets several frames pass without a controller, so a request for the profile made too early
    // would show up in the recorded calls.
    Seconds(0.2f);
    EXPECT_TRUE(AdsHost::Current() && AdsHost::Current()->CallIsAdsScriptsLoaded())
        << "the ads managers reach the page from the start";
    for (const auto& call : page->calls)
        EXPECT_NE(call.function, "GetUserID");
    // The bridge is already running and has to notice the new controller by itself, within the two
    // frames that follow.
    world.CreateObject("Game").AddComponent<DravikController>();
    world.Frame(FRAME);
    world.Frame(FRAME);
    ASSERT_FALSE(page->calls.empty());
    EXPECT_EQ(page->calls.back().function, "GetUserID");
}

TEST_F(SocialBridgeTest, AVKProfileTakesTheFirstUserFillsTheDataAndRereadsBothCounters) {
    StartIn(true);
    // The startup record and the counter replies differ on purpose: 3 and 2 against 9 and 4. The
    // end values tell which source was applied last.
    server.SetReply(STARTUP, {200, StartupRecord("ok", 3, 2)});
    server.SetReply(HINTS, {200, "9", "text/plain"});
    server.SetReply(REVERTS, {200, "4", "text/plain"});
    // The two literals join into one profile with two users, of which the first, 77, is the
    // player.
    const std::string profile =
        R"({"additParam":"","data":{"response":[{"id":77,"first_name":"Ann","last_name":"Lee","photo_100":""},)"
        R"({"id":78,"first_name":"Bob","last_name":"Ray","photo_100":""}]}})";
    PageCalls("SetUserID", profile);
    // The reverts counter is the last thing to be read, so its value marks the end of the whole
    // chain.
    RunUntil([&] { return server.Count(REVERTS) > 0 && Data().RevertCount == 4; });
    EXPECT_TRUE(Data().IsDataLoaded);
    EXPECT_EQ(Data().vkUserInfo.id, 77);
    EXPECT_EQ(Data().HintCount, 9);
    EXPECT_EQ(Data().RevertCount, 4);
    // The log gets the length of the profile and the user's id, not the profile text.
    EXPECT_EQ(log.Count("SVUID: " + std::to_string(profile.size()) + " bytes"), 1);
    EXPECT_EQ(log.Count("->>>>>>>>>>> VK user 77"), 1);
    EXPECT_EQ(log.Count("Ann"), 0) << "the player's name is never logged";
    std::vector<std::string> asked;
    for (const auto& request : server.Requests())
        asked.push_back(request.path + "?" + request.query);
    // The record must come before the counters, because its data set both of them and would
    // otherwise overwrite the fresher values.
    EXPECT_EQ(asked, (std::vector<std::string>{std::string(STARTUP) + "?uid=77&sfx=1",
                                               std::string(HINTS) + "?uid=77&sfx=1",
                                               std::string(REVERTS) + "?uid=77&sfx=1"}));
}

TEST_F(SocialBridgeTest, AnOKPlayerUnknownToTheServerStartsFreshIsUploadedAndNoCounterIsRead) {
    StartIn(false);
    // An empty status means that the server has no record, so the game starts from basic data and
    // uploads them at once. That makes the upload the last request and the one to wait for.
    server.SetReply(STARTUP, {200, StartupRecord("", 0, 0)});
    server.SetReply(UPLOAD, {200, "ok", "text/plain"});
    PageCalls("SetUserID",
              R"({"idx":0,"data":{"response":[{"uid":"5901","first_name":"Ola","last_name":"N"}]}})");
    RunUntil([&] { return server.Count(UPLOAD) > 0; });
    EXPECT_TRUE(Data().IsDataLoaded);
    EXPECT_EQ(Data().okUserInfo.uid, "5901");
    EXPECT_EQ(server.Requests().back().params.at("uid"), "5901") << "the new player's data go to the server";
    // Neither counter is read for this player, in contrast to the VK start above.
    EXPECT_EQ(server.Count(HINTS) + server.Count(REVERTS), 0);
}

// A profile from which no user can be taken, with the startup reply the server would give if a
// load were asked for.
struct BadProfile {
    const char* name;
    bool vk;
    std::string profile;
    TestHttpServer::Reply startup;
};

class BadProfileTest : public DravikTest::BridgeTest, public ::testing::WithParamInterface<BadProfile> {};

TEST_P(BadProfileTest, LeavesTheDataNotLoadedAndLogsWhy) {
    StartIn(GetParam().vk);
    server.SetReply(STARTUP, GetParam().startup);
    // Clears the lines of the start, so the count below belongs to this profile alone.
    log.Clear();
    PageCalls("SetUserID", GetParam().profile);
    RunUntil([&] { return log.Count("Routine ended by an exception: ") > 0; });
    // Leaves time for a late load or a second exception to show before the final checks.
    Seconds(0.2f);
    EXPECT_FALSE(Data().IsDataLoaded);
    EXPECT_EQ(log.Count("Routine ended by an exception: "), 1);
}

// The startup replies are all good ones, so data that stay unloaded are due to the profile: a text
// cut off in the middle, or an empty user list in the form of each network.
INSTANTIATE_TEST_SUITE_P(
    Profiles, BadProfileTest,
    ::testing::Values(
        BadProfile{"NotJson", true, "{\"data\":", {200, StartupRecord("ok", 1, 1)}},
        BadProfile{"NoVKUser",
                   true,
                   R"({"additParam":"","data":{"response":[]}})",
                   {200, StartupRecord("ok", 1, 1)}},
        BadProfile{
            "NoOKUser", false, R"({"idx":0,"data":{"response":[]}})", {200, StartupRecord("ok", 1, 1)}}),
    [](const auto& test) { return std::string(test.param.name); });

constexpr const char* LOAD_FAILED = "Could not load the player's data from the game server";
// The VK id is a number and the OK uid is a text. Fields such as the last name may be absent.
constexpr const char* VK_PLAYER = R"({"data":{"response":[{"id":77,"first_name":"Ann"}]}})";
constexpr const char* OK_PLAYER = R"({"idx":0,"data":{"response":[{"uid":"5901","first_name":"Ola"}]}})";

// How the game server fails to give the player's data at the start.
struct FailingLoad {
    const char* name;
    bool vk;
    bool refused;  // nothing listens; otherwise the server answers with `reply`
    TestHttpServer::Reply reply;
};

class FailingLoadTest : public DravikTest::BridgeTest, public ::testing::WithParamInterface<FailingLoad> {
protected:
    // Waits for at least this many failures and then asks for exactly as many, so retries that
    // come too fast are noticed. The assertion leaves only this helper, which is why the calls are
    // wrapped in ASSERT_NO_FATAL_FAILURE.
    void WaitForFailures(int failures) {
        RunUntil([&] { return log.Count(LOAD_FAILED) >= failures; });
        ASSERT_EQ(log.Count(LOAD_FAILED), failures);
    }
};

// A known player with two wins and a rating of 1439 on the server: a start without the server's
// data must never replace that record, and the record wins once it comes.
TEST_P(FailingLoadTest, SavesStayLocalAndTheLoadIsRetriedWithGrowingWaitsUntilTheServersDataWin) {
    const FailingLoad& load = GetParam();
    StartIn(load.vk);
    // The address is changed after the start, so the bridge and controller come up as usual and
    // the load is the first thing to fail.
    if (load.refused)
        GData::BaseAppUrl = TestHttpServer::RefusedUrl("/");
    else
        server.SetReply(STARTUP, load.reply);
    server.SetReply(UPLOAD, {200, "ok", "text/plain"});
    PageCalls("SetUserID", load.vk ? VK_PLAYER : OK_PLAYER);
    ASSERT_NO_FATAL_FAILURE(WaitForFailures(1));
    // The start gives up waiting and the player plays on fresh data, saved on this device only.
    Data().MakeBasicInit(false);
    // The player's data exist on this device by now, but no load has succeeded, so this save must
    // not reach the server, where it would replace the real record.
    Data().Save();
    ASSERT_NO_FATAL_FAILURE(WaitForFailures(4));
    // Takes the end of each failure line, from "again in " on. The wait doubles after every
    // failure: 2, 4, 8 and then 16 seconds.
    std::vector<std::string> waits;
    for (const auto& line : log.Lines())
        if (line.text.find(LOAD_FAILED) != std::string::npos)
            waits.push_back(line.text.substr(line.text.rfind("again in ")));
    EXPECT_EQ(waits, (std::vector<std::string>{"again in 2 s", "again in 4 s", "again in 8 s", "again in 16 s"}));
    EXPECT_EQ(server.Count(UPLOAD), 0) << "nothing went to the server";

    // The server recovers, and the page does not send the profile again. The next retry has to
    // fetch the record by itself.
    GData::BaseAppUrl = server.Url("/");
    // In the statistics "l" 0 is the easy level, "wc" its games won and "pr" the rating, which the
    // checks below look up.
    const std::string stats = R"({"st":[{"l":0,"c":2,"wc":2}],"pr":1439})";
    server.SetReply(STARTUP, {200, DravikModel::ToJson(DravikModel::DravikSaveDataSoc{
                                       stats, "", "", R"({"hc":5,"rec":4})", "ok"})});
    RunUntil([&] { return Data().PlayerRating == 1439; });
    EXPECT_EQ(Data().PlayerRating, 1439) << "the server's record wins over the fresh start";
    EXPECT_EQ(Data().GetCurrentGameStats(DravikModel::DifficultyLevel::EASY)->GameWonCount, 2);
    // Taking over the server's record causes no upload by itself. From now on the data are the
    // player's own, and the next Save is sent.
    EXPECT_EQ(server.Count(UPLOAD), 0);
    Data().Save();
    RunUntil([&] { return server.Count(UPLOAD) > 0; });
    ASSERT_EQ(server.Count(UPLOAD), 1);
    // The counters of VK may be read again meanwhile.
    for (const auto& request : server.Requests()) {
        if (request.path != UPLOAD) continue;
        // The upload carries the rating from the server and not that of the fresh start, so the
        // known record survives the failed starts.
        EXPECT_NE(request.params.at("stats").find("\"pr\":1439"), std::string::npos);
    }
}

// An error status, a refused connection, an empty body and a page of HTML all count as a failed
// load. The last two arrive with status 200, so the status alone does not decide. The reply of the
// refused case is not used.
INSTANTIATE_TEST_SUITE_P(
    Loads, FailingLoadTest,
    ::testing::Values(FailingLoad{"ServerError", false, false, {503, ""}},
                      FailingLoad{"Refused", true, true, {}},
                      FailingLoad{"EmptyAnswer", true, false, {200, ""}},
                      FailingLoad{"AnswerNotARecord", false, false, {200, "<html>"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Profiles the bridge refuses, with the log line that says so: no load is asked for them.
struct RefusedProfile {
    const char* name;
    bool vk;
    bool afterThePlayer;  // the player of this run came first
    std::string profile;
};

class RefusedProfileTest : public DravikTest::BridgeTest,
                           public ::testing::WithParamInterface<RefusedProfile> {};

TEST_P(RefusedProfileTest, AProfileWithoutAnIdOrOfAnotherPlayerIsRefused) {
    // The profiles here do contain a user, but one without a usable id or with another id than the
    // current player's. They are refused with a log line, while those of BadProfileTest end the
    // routine by an exception.
    const RefusedProfile& refused = GetParam();
    StartIn(refused.vk);
    server.SetReply(STARTUP, {200, StartupRecord("ok", 3, 2)});
    server.SetReply(HINTS, {200, "3", "text/plain"});
    server.SetReply(REVERTS, {200, "2", "text/plain"});
    if (refused.afterThePlayer) {
        PageCalls("SetUserID", refused.vk ? VK_PLAYER : OK_PLAYER);
        // The first player must be fully loaded before the second profile comes, so that there is
        // a player to compare it with.
        RunUntil([&] { return Data().IsDataLoaded; });
    }
    // Taken after that load, so it is 1 with a player and 0 without, and the refused profile must
    // not raise it.
    const int loads = server.Count(STARTUP);
    PageCalls("SetUserID", refused.profile);
    RunUntil([&] { return log.Count("; it is refused") > 0; });
    Seconds(0.2f);
    EXPECT_EQ(log.Count("; it is refused"), 1);
    EXPECT_EQ(server.Count(STARTUP), loads) << "no load for a refused profile";
    // The refused id must not be stored: without an earlier player the id stays empty, otherwise
    // it remains that of the first player.
    EXPECT_EQ(SocialUserID(Data()), !refused.afterThePlayer ? "" : (refused.vk ? "77" : "5901"));
}

// A null id, a missing one and an empty text are treated alike, and a different player is tried in
// both networks.
INSTANTIATE_TEST_SUITE_P(
    Profiles, RefusedProfileTest,
    ::testing::Values(
        RefusedProfile{"VKNullId", true, false, R"({"data":{"response":[{"id":null,"first_name":"Ann"}]}})"},
        RefusedProfile{"VKNoId", true, false, R"({"data":{"response":[{"first_name":"Ann"}]}})"},
        RefusedProfile{"OKNullId", false, false, R"({"idx":0,"data":{"response":[{"uid":null}]}})"},
        RefusedProfile{"OKEmptyId", false, false, R"({"idx":0,"data":{"response":[{"uid":""}]}})"},
        RefusedProfile{"VKAnotherPlayer", true, true, R"({"data":{"response":[{"id":78,"first_name":"Bob"}]}})"},
        RefusedProfile{"OKAnotherPlayer", false, true, R"({"idx":0,"data":{"response":[{"uid":"6000"}]}})"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SocialBridgeTest, AUsedHintInsideVKLowersTheCountAtOnceAndReportsItToTheServer) {
    StartIn(true);
    server.SetReply(HINTS, {200, "1", "text/plain"});
    // The user is set directly, without a profile from the page, because reporting a hint needs no
    // more than the id.
    Data().vkUserInfo.id = 77;
    Data().HintCount = 2;
    DravikController::Instance()->UpdateHintCount(true);
    // Checked before any frame runs, so the step from 2 to 1 is made locally and does not wait for
    // the server. The report then sends the change, -1, and not the new count.
    EXPECT_EQ(Data().HintCount, 1);
    RunUntil([&] { return server.Count(HINTS) > 0; });
    EXPECT_EQ(server.Requests().back().query, "uid=77&u_val=-1&sfx=1");
}

}  // namespace
}  // namespace DravikGame
