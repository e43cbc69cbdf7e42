// Player data over HTTP: startup info, uploads and their checks, statistics, routing and the log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/json/record_json.h"
#include "server/server_fixture.h"

namespace DravikServerTest {
namespace {

using DravikModel::FromJson;
using DravikModel::ToJson;
using ::testing::HasSubstr;
using ::testing::Not;

// Texts in the client's own form, with quotes, semicolons and comment marks that would break a
// statement assembled from text, and with text outside ASCII.
struct PlayerTexts {
    std::string data = R"({"langID":30,"hpon":"Robert'); DROP TABLE players;--","hptn":"Игрок 2","hc":1})";
    std::string cursave;
    std::string history;
    std::string stats;

    // Builds the texts with the same JSON writer as the records, so the server's shape checks
    // accept them and a test can compare them character for character.
    PlayerTexts() {
        DravikModel::GameSave save;
        save.isSaved = true;
        save.CurrHistory = std::make_shared<DravikModel::GameHistorySave>();
        save.CurrHistory->PlayerOneName = "x\" OR \"1\"=\"1";
        cursave = ToJson(save);
        DravikModel::GameHistorySaveContainer container;
        auto game = std::make_shared<DravikModel::GameHistorySave>();
        game->PlayerTwoName = "%27; --";
        container.GameHistory.push_back(game);
        history = ToJson(container);
        // The rating of 1512 is what the leaderboard is expected to show after an upload of these
        // texts.
        stats = ToJson(
            DravikModel::StatsContainer({DravikModel::GameStats(DravikModel::DifficultyLevel::HARD)}, 1512));
    }

    // The order follows the fields of Upload: data, cursave, history, stats. The hand-made hashes
    // below join their texts in this order too.
    Upload All() const { return {data, cursave, history, stats}; }
};

// Parses a startup answer. A bad body is recorded as a failure, but the test goes on with an empty
// record; ASSERT_TRUE cannot be used here because it needs a function returning void.
DravikModel::DravikSaveDataSoc StartupRecord(const std::string& body) {
    auto record = FromJson<DravikModel::DravikSaveDataSoc>(body);
    EXPECT_TRUE(record.ok()) << body;
    return record.value.value_or(DravikModel::DravikSaveDataSoc{});
}

TEST_P(ServerTest, StartupInfoOfAnUnknownPlayerIsNotOk) {
    const auto record = StartupRecord(StartupInfo("12"));
    EXPECT_NE(record.status, "ok");
    EXPECT_EQ(record.gdata, "");
    EXPECT_EQ(record.stats, "");
    // Counters alone do not make a player with data.
    Get("/php/update_hints.php?uid=12&u_val=-1&");
    EXPECT_NE(StartupRecord(StartupInfo("12")).status, "ok");
}

TEST_P(ServerTest, UploadedTextsComeBackVerbatim) {
    const PlayerTexts texts;
    // Save sends the form together with the hash that belongs to its texts.
    const auto saved = Save("4242", texts.All());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200) << saved->body;

    const auto record = StartupRecord(StartupInfo("4242"));
    EXPECT_EQ(record.status, "ok");
    // Compared as text, not as parsed JSON, so a change of spacing, key order or escaping on the
    // way would show.
    EXPECT_EQ(record.gdata, texts.data);
    EXPECT_EQ(record.curgame, texts.cursave);
    EXPECT_EQ(record.history, texts.history);
    EXPECT_EQ(record.stats, texts.stats);
    // Another player's record is untouched.
    EXPECT_NE(StartupRecord(StartupInfo("4243")).status, "ok");
}

TEST_P(ServerTest, TextsThatWereNotSentKeepTheirStoredValue) {
    const PlayerTexts texts;
    ASSERT_EQ(Save("7", texts.All())->status, 200);
    // The client sends only the texts it has; the hash covers those and the salt.
    const std::string newStats = ToJson(DravikModel::StatsContainer({}, 1390));
    // Only stats is named here; the other members keep their defaults and are not sent. The server
    // has to tell "not sent" from "empty", or the three older texts would be lost.
    ASSERT_EQ(Save("7", {.stats = newStats})->status, 200);

    const auto record = StartupRecord(StartupInfo("7"));
    EXPECT_EQ(record.stats, newStats);
    EXPECT_EQ(record.gdata, texts.data);
    EXPECT_EQ(record.curgame, texts.cursave);
    EXPECT_EQ(record.history, texts.history);
}

TEST_P(ServerTest, RefusedUploadsChangeNothing) {
    const PlayerTexts texts;
    ASSERT_EQ(Save("55", texts.All())->status, 200);
    // The stored state is kept as one text, and every refused upload below is checked against it.
    const std::string before = StartupInfo("55");
    // Differs from the stored statistics in its rating, 2000 against 1512, so a refused upload
    // that got through would show in the record and on the leaderboard.
    const std::string otherStats = ToJson(DravikModel::StatsContainer({}, 2000));

    // A hash that is present but does not fit gives 403; a malformed form or text gives 400. Where
    // a row tests something else, its hash is made to fit, so the hash cannot be the cause: "stats
    // twice", for instance, is hashed over both copies joined.
    const struct {
        const char* what;
        httplib::Params form;
        int status;
    } cases[] = {
        {"wrong hash",
         {{"uid", "55"}, {"stats", otherStats}, {"hash", HashOf(otherStats, "other-salt-1")}},
         403},
        {"hash of other texts", {{"uid", "55"}, {"stats", otherStats}, {"hash", HashOf(texts.stats)}}, 403},
        {"no hash", {{"uid", "55"}, {"stats", otherStats}}, 400},
        {"hash twice",
         {{"uid", "55"}, {"stats", otherStats}, {"hash", HashOf(otherStats)}, {"hash", "x"}},
         400},
        {"no uid", {{"stats", otherStats}, {"hash", HashOf(otherStats)}}, 400},
        {"the client's stand-in uid",
         {{"uid", "test"}, {"stats", otherStats}, {"hash", HashOf(otherStats)}},
         400},
        {"uid with SQL", {{"uid", "55 OR 1=1"}, {"stats", otherStats}, {"hash", HashOf(otherStats)}}, 400},
        {"uid twice",
         {{"uid", "55"}, {"uid", "56"}, {"stats", otherStats}, {"hash", HashOf(otherStats)}},
         400},
        {"stats twice",
         {{"uid", "55"},
          {"stats", otherStats},
          {"stats", otherStats},
          {"hash", HashOf(otherStats + otherStats)}},
         400},
        {"nothing to store", {{"uid", "55"}, {"hash", HashOf("")}}, 400},
        {"data not JSON", {{"uid", "55"}, {"data", "{'langID':10}"}, {"hash", HashOf("{'langID':10}")}}, 400},
        {"data not an object", {{"uid", "55"}, {"data", "[1]"}, {"hash", HashOf("[1]")}}, 400},
        {"stats of the wrong shape",
         {{"uid", "55"}, {"stats", R"({"pr":"high"})"}, {"hash", HashOf(R"({"pr":"high"})")}},
         400},
        {"empty history", {{"uid", "55"}, {"history", ""}, {"hash", HashOf("")}}, 400},
        {"history of the wrong shape",
         {{"uid", "55"}, {"history", R"({"gh":{}})"}, {"hash", HashOf(R"({"gh":{}})")}},
         400},
        // One bad text refuses the whole upload, good texts included.
        {"one bad text among good ones",
         {{"uid", "55"},
          {"stats", otherStats},
          {"cursave", R"({"isSaved":1})"},
          {"hash", HashOf(std::string(R"({"isSaved":1})") + otherStats)}},
         400},
    };
    // The record is compared after each row and not once at the end, so a failure names the upload
    // that caused it.
    for (const auto& c : cases) {
        const auto answer = PostForm(c.form);
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, c.status) << c.what << ": " << answer->body;
        EXPECT_EQ(StartupInfo("55"), before) << c.what;
    }
    // The list holds player 55 alone, so the row with two uids left nothing under 56 either.
    EXPECT_EQ(Get("/php/get_leaders.php?cnt=10&"), R"({"leaderBoardContents":[{"uid":55,"r":1512}]})");
}

TEST_P(ServerTest, MultipartUploadsAreReadLikeUrlEncodedOnes) {
    const PlayerTexts texts;
    auto client = server().Client();
    // The form is put together by hand, so the hash must be too: it covers the sent texts joined
    // as data and then stats, without the uid.
    const httplib::MultipartFormDataItems items = {
        {"uid", "31", "", ""},
        {"data", texts.data, "", ""},
        {"stats", texts.stats, "", ""},
        {"hash", HashOf(texts.data + texts.stats), "", ""},
    };
    const auto answer = client.Post("/php/save_info.php?", items);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << answer->body;
    const auto record = StartupRecord(StartupInfo("31"));
    EXPECT_EQ(record.gdata, texts.data);
    EXPECT_EQ(record.stats, texts.stats);
}

TEST_P(ServerTest, OversizeBodiesAreRefusedAndNothingIsStored) {
    // Just over the limit once encoded; every character of the history needs no escaping.
    std::string history = R"({"gh":[)";
    // Whole entries are added until the text has at least 1 << 20 = 1048576 bytes. The history
    // alone then passes the limit, even in the multipart form, where nothing is escaped.
    while (history.size() < (1 << 20))
        history += R"({"pon":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},)";
    // Turns the comma after the last entry into the end of the list; a trailing comma would make
    // the JSON invalid.
    history.back() = ']';
    history += '}';
    // Shows that the text is a proper history, so size is the only ground left for refusing it.
    ASSERT_TRUE(FromJson<DravikModel::GameHistorySaveContainer>(history).ok());

    const auto urlEncoded = Save("90", {.history = history});
    ASSERT_TRUE(urlEncoded);
    EXPECT_EQ(urlEncoded->status, 413);

    // The multipart body goes through a different decoder, so the limit is checked for it as well.
    auto client = server().Client();
    const httplib::MultipartFormDataItems items = {
        {"uid", "90", "", ""}, {"history", history, "", ""}, {"hash", HashOf(history), "", ""}};
    const auto multipart = client.Post("/php/save_info.php?", items);
    ASSERT_TRUE(multipart);
    EXPECT_EQ(multipart->status, 413);

    EXPECT_NE(StartupRecord(StartupInfo("90")).status, "ok");
    // The server goes on serving.
    EXPECT_EQ(Get("/php/update_hints.php?uid=90&"), "3");
}

TEST_P(ServerTest, StatisticsAnswerSaysOkWhateverTheStoredStatus) {
    // Player 8 has sent nothing yet, so the answer must not claim statistics.
    EXPECT_NE(FromJson<DravikModel::StatsContainer>(Get("/php/get_info.php?uid=8&")).value->Status, "ok");

    DravikModel::StatsContainer sent({DravikModel::GameStats(DravikModel::DifficultyLevel::MASTER, 42.5f)},
                                     1450);
    // Stored with an empty status on purpose: the "ok" below must then come from the server, not
    // from the uploaded text.
    sent.Status = "";
    ASSERT_EQ(Save("8", {.stats = ToJson(sent)})->status, 200);

    const auto answer = FromJson<DravikModel::StatsContainer>(Get("/php/get_info.php?uid=8&"));
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer.value->Status, "ok");
    EXPECT_EQ(answer.value->PlayerRating, 1450);
    ASSERT_EQ(answer.value->Statistics.size(), 1u);
    EXPECT_EQ(answer.value->Statistics[0].Level, DravikModel::DifficultyLevel::MASTER);
    EXPECT_EQ(answer.value->Statistics[0].BestTime, 42.5f);

    // Data without statistics are not statistics.
    ASSERT_EQ(Save("9", {.data = R"({"langID":10})"})->status, 200);
    EXPECT_NE(FromJson<DravikModel::StatsContainer>(Get("/php/get_info.php?uid=9&")).value->Status, "ok");
}

TEST_P(ServerTest, BadUserIdsAreRefusedByEveryReadingEndpoint) {
    // Covers empty, non-numeric, negative and percent-encoded texts. 9223372036854775808 is 2^63,
    // one more than a signed 64-bit id can hold, and the last one is longer still; both must be
    // refused rather than wrapped or cut.
    for (const char* uid : {"", "abc", "-5", "1%20OR%201%3D1", "1%27%3B%20DROP%20TABLE%20players%3B--",
                            "9223372036854775808", "123456789012345678901"}) {
        for (const char* endpoint : {"get_startup_info", "get_info"}) {
            const std::string target = std::string("/php/") + endpoint + ".php?uid=" + uid + "&";
            const std::string body = Get(target, 400);
            // The body stays JSON with a status of its own, so a client that parses the answer can
            // tell it from a stored record.
            EXPECT_THAT(body, HasSubstr(R"("status":"bad_request")")) << target;
        }
    }
    // Two valid ids are refused as well: the server does not choose between them.
    EXPECT_EQ(Get("/php/get_info.php?uid=1&uid=2&", 400).find("\"ok\""), std::string::npos);
}

TEST_P(ServerTest, RoutesTakeTheHostPageSuffixAndKnowOnlyTheProtocol) {
    // The host page appends its own parameters to every request.
    const std::string suffix = "&api_id=51&viewer_id=12&auth_key=a1%3Db2&sign=';--";
    // A new player starts with 3 hints, so adding 1 gives 4.
    EXPECT_EQ(Get("/php/update_hints.php?uid=12&u_val=1" + suffix), "4");
    // Needs a store in which nobody has a rating yet. The hints counter made one line earlier does
    // not put player 12 on the board.
    EXPECT_EQ(Get("/php/get_leaders.php?cnt=5" + suffix), R"({"leaderBoardContents":[]})");
    const std::string stats = ToJson(DravikModel::StatsContainer({}, 1400));
    auto client = server().Client();
    // The address already ends in "?", so the suffix goes in without its leading "&".
    const auto saved = client.Post(("/php/save_info.php?" + suffix.substr(1)).c_str(),
                                   httplib::Params{{"uid", "12"}, {"stats", stats}, {"hash", HashOf(stats)}});
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200);

    // An unknown name and a known name outside /php/ both give 404, while a known path asked with
    // the wrong method gives 405, in both directions.
    Get("/php/unknown.php?uid=12&", 404);
    Get("/get_info.php?uid=12&", 404);
    Get("/php/save_info.php?uid=12&", 405);
    const auto wrongMethod = client.Post("/php/get_info.php?uid=12&", "x", "text/plain");
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(wrongMethod->status, 405);
    // Path and method are right here, so only the type of the body is left to refuse, with 415.
    const auto plainBody = client.Post("/php/save_info.php?", "uid=12", "text/plain");
    ASSERT_TRUE(plainBody);
    EXPECT_EQ(plainBody->status, 415);
}

TEST_P(ServerTest, LogHasOneLinePerRequestAndNoSentValue) {
    // Values that are unlikely to occur in a log by chance, so that finding one means it was
    // copied from a request.
    const std::string secretName = "Zanzibar-7f3e";
    const std::string data = R"({"hpon":")" + secretName + R"("})";
    ASSERT_EQ(Save("777000111", {.data = data})->status, 200);
    // The marker is a parameter the server does not know; it must stay out of the log like the
    // known ones.
    Get("/php/update_hints.php?uid=777000111&u_val=-1&marker=Quokka-91b");
    Get("/php/get_leaders.php?cnt=50&");
    Get("/php/nothing.php", 404);

    // A request's line is written after its answer is sent: stop the server so that every line is in.
    server().Stop();
    const std::string log = server().Log();
    // Path and status are logged without the query, which is where the ids and markers travel.
    EXPECT_THAT(log, HasSubstr("POST /php/save_info.php 200 "));
    EXPECT_THAT(log, HasSubstr("GET /php/update_hints.php 200 "));
    EXPECT_THAT(log, HasSubstr("GET /php/get_leaders.php 200 "));
    EXPECT_THAT(log, HasSubstr("GET /php/nothing.php 404 "));
    // The texts sent, the player's id, the salt and the upload's hash must all be absent.
    for (const std::string& secret : {secretName, std::string("777000111"), std::string("Quokka-91b"),
                                      std::string(TEST_SALT), HashOf(data)})
        EXPECT_THAT(log, Not(HasSubstr(secret)));
    int requestLines = 0;
    // Each request's line ends in its duration, so counting " ms" at line ends counts requests.
    // The search restarts one character further on, or it would find the same place for ever.
    for (std::size_t at = log.find(" ms\n"); at != std::string::npos; at = log.find(" ms\n", at + 1))
        ++requestLines;
    // One upload, one counter change, one leaderboard and one unknown path make four; a refused
    // request is logged like the others.
    EXPECT_EQ(requestLines, 4) << log;
}

}  // namespace
}  // namespace DravikServerTest
