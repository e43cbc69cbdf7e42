/*
 * Runs the cross promotion loader against a local list and picture server and checks what it holds
 * in memory, what it writes to promo.dat and PromoImages, and which requests it sends. The first
 * two tests need no server; the others take PromoTest, register replies and let StartRun serve a
 * list and wait for the refresh to end. The data folder lasts for the whole test, so a second
 * StartRun behaves like a restart over the files the first one left. Server request counts add up
 * over such runs, so an expected count of 1 after two runs means that the second run asked for
 * nothing.
 */
#include "services/promo/cross_promo_loader.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/platform/picture/picture_codec.h"
#include "engine/platform/settings/settings.h"
#include "engine/toolkit/localization/localization.h"
#include "services/promo/promo_fixture.h"

namespace DravikGame {
namespace {

using DravikTest::PromoTest;
using DravikTest::ReadFile;
using DravikTest::WriteFile;

// Ukrainian maps to "ua", the code the list uses, and German stands for a language without entries
// of its own, which falls back to "en". The current language is global state and stays at German
// after this test; the PromoTest constructor sets it to English again.
TEST(CrossPromoLanguage, FollowsThePlayersLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"Russian", "ru"}, {"Ukrainian", "ua"}, {"English", "en"}, {"German", "en"}};
    for (const auto& [language, id] : cases) {
        Engine::Localization::Current().SetCurrentLanguage(language);
        EXPECT_EQ(CrossPromoLoader::GetLangID(), id) << language;
    }
}

TEST(CrossPromoContainer, OffersOnlyActiveUnansweredEntriesOfTheLanguage) {
    AppPromoInfoContainer list;
    // The default game "other" makes an entry foreign to this game. Passing "dravik" makes it the
    // game's own, which AddApp leaves out.
    const auto add = [&](std::string id, std::string lang, bool active, bool shown,
                         std::string game = "other") {
        auto entry = std::make_shared<AppPromoInfo>();
        entry->Id = std::move(id);
        entry->Lang = std::move(lang);
        entry->IsActive = active;
        entry->IsShown = shown;
        entry->Game = std::move(game);
        list.AddApp(entry);
    };
    add("inactive", "en", false, false);
    add("answered", "en", true, true);
    add("russian", "ru", true, false);
    add("self", "en", true, false, "dravik");
    // Four entries were added and "self" was dropped, so three remain. None of them can be offered
    // in English: one is inactive, one is already answered and one is Russian, so the random pick
    // returns null instead of falling back to another language.
    EXPECT_EQ(list.appsList.size(), 3u) << "the game's own entry is never kept";
    EXPECT_EQ(list.GetRandomApp("en"), nullptr);

    add("one", "en", true, false);
    add("two", "en", true, false);
    std::set<std::string> offered;
    // A fixed seed makes the 50 draws repeatable. With two candidates both must turn up in that
    // many draws, and comparing the whole set also shows that no inactive, answered or Russian
    // entry slips in.
    Engine::Random::InitState(7);
    for (int i = 0; i < 50; ++i)
        offered.insert(list.GetRandomApp("en")->Id);
    EXPECT_EQ(offered, (std::set<std::string>{"one", "two"}));
    EXPECT_EQ(list.GetAllApps("ru").size(), 1u);
    // The entries were built by hand and had no picture loaded, so the list is not ready, while a
    // list without entries has nothing to wait for.
    EXPECT_FALSE(list.IsReady());
    EXPECT_TRUE(AppPromoInfoContainer{}.IsReady());
}

// The Russian and English entries of "a" share an id and an address, and the game's own entry uses
// the same address as "b", so this one list covers both the sharing of downloads and the dropping
// of entries.
TEST_F(PromoTest, FirstRefreshKeepsTheListAndOnePicturePerAddress) {
    ServePicture("/a.png", 10);
    ServePicture("/b.png", 20);
    StartRun(List({Entry("a", "chess", "en", PictureUrl("/a.png")),
                   Entry("a", "chess", "ru", PictureUrl("/a.png")),
                   Entry("self", "dravik", "en", PictureUrl("/b.png")),
                   Entry("b", "draughts", "en", PictureUrl("/b.png"))}));

    // The fixture counts runs of the LoaderInitialized callback in merges; one refresh must run it
    // once.
    EXPECT_EQ(merges, 1);
    const Json saved = SavedList();
    // Four entries were served and the own game's entry is not saved. The rest keep the server's
    // order: "a" in English, "a" in Russian, then "b".
    ASSERT_EQ(saved["appsList"].size(), 3u);
    // Comparing the whole object checks every field, so a field that the save drops, renames or
    // adds fails here as well.
    EXPECT_EQ(saved["appsList"][0], Entry("a", "chess", "en", PictureUrl("/a.png")));
    EXPECT_EQ(saved["appsList"][1]["lan"], "ru");
    EXPECT_EQ(saved["appsList"][2]["id"], "b");
    EXPECT_EQ(ReadFile(dir / "promo.dat").back(), '\n');
    // Each served picture has its own red value, which tells whose picture ended up in which file.
    EXPECT_EQ(SavedPictureRed("a"), 10);
    EXPECT_EQ(SavedPictureRed("b"), 20);
    EXPECT_EQ(server.Count("/a.png"), 1) << "both languages share one download";
    EXPECT_EQ(server.Count("/b.png"), 1) << "the game's own entry fetches nothing";
    EXPECT_TRUE(log.Contains("Http request success: " + server.Url("/php/cross_v2.php?net=gp")));
    EXPECT_TRUE(CrossPromoLoader::promoAppsInfos->IsReady());
    // The offer follows the language at the time of the call, without another refresh. In Russian
    // the one candidate is the second entry of "a".
    Engine::Localization::Current().SetCurrentLanguage("Russian");
    const auto offered = CrossPromoLoader::GetRandomPromo();
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->Lang, "ru") << "the player's language";
}

TEST_F(PromoTest, AnUnchangedEntryIsNeitherSavedNorFetchedAgain) {
    ServePicture("/a.png", 10);
    const Json list = List({Entry("a", "chess", "en", PictureUrl("/a.png"))});
    StartRun(list);
    // A key the list does not have marks the file: a save would drop it.
    Json marked = SavedList();
    marked["marker"] = 1;
    WriteFile(dir / "promo.dat", marked.dump() + "\n");

    // The same list comes again, so nothing differs from the saved one. The marker survives
    // because promo.dat is not rewritten, and the picture's request count stays at 1 over both
    // runs.
    StartRun(list);
    EXPECT_EQ(SavedList()["marker"], 1);
    EXPECT_EQ(server.Count("/a.png"), 1);
    const auto& entry = CrossPromoLoader::promoAppsInfos->appsList.at(0);
    EXPECT_TRUE(entry->ImageLoaded);
    ASSERT_NE(entry->ImageTexture, nullptr);
    EXPECT_EQ(entry->ImageTexture->rgba[0], 10) << "the picture comes from its file";
    // A picture read back from its own file has nothing left to write.
    EXPECT_FALSE(entry->ImageNeedsSave);
}

TEST_F(PromoTest, AChangedEntryIsUpdatedAndAnAnsweredOneStaysAnswered) {
    ServePicture("/a.png", 10);
    ServePicture("/b.png", 20);
    ServePicture("/b2.png", 30);
    StartRun(List({Entry("a", "chess", "en", PictureUrl("/a.png")),
                   Entry("a", "chess", "ua", PictureUrl("/a.png")),
                   Entry("b", "draughts", "en", PictureUrl("/b.png"))}));
    // The answer is given by id, so it covers the English and the Ukrainian entry of "a" but not
    // "b". The saved list is read straight afterwards without running a frame, so PromoShown must
    // have written it before returning.
    CrossPromoLoader::PromoShown("a");
    const Json afterAnswer = SavedList();
    for (const auto& entry : afterAnswer["appsList"])
        EXPECT_EQ(entry["isShown"], entry["id"] == "a") << "every language of the answered promotion";

    // This list changes the text and activity of the English "a", leaves out the Ukrainian one,
    // and gives "b" another game, address, text and an unanswered state. Entry sends isShown as
    // false, so the true values checked below come from the saved list.
    StartRun(List({Entry("a", "chess", "en", PictureUrl("/a.png"), false, "New text"),
                   Entry("b", "renamed", "en", PictureUrl("/b2.png"), true, "Better")}));
    // Updating keeps the positions: index 0 is the English "a", 1 the Ukrainian "a" and 2 is "b".
    const Json saved = SavedList()["appsList"];
    EXPECT_EQ(saved[0]["description"], "New text");
    EXPECT_EQ(saved[0]["isActive"], false);
    EXPECT_EQ(saved[0]["isShown"], true) << "an answer is never undone by the server";
    EXPECT_EQ(saved[1]["isShown"], true) << "an entry the server no longer lists keeps its values";
    EXPECT_EQ(saved[2]["imageUrl"], PictureUrl("/b2.png"));
    EXPECT_EQ(saved[2]["game"], "draughts") << "the game of an entry stays";
    // A changed address replaces the picture in the same file, from red 20 to 30. The changed text
    // of "a" with an unchanged address causes no new download.
    EXPECT_EQ(SavedPictureRed("b"), 30);
    EXPECT_EQ(server.Count("/a.png"), 1);
}

// Downloads go by address but files are named after ids, so one answer has to be written once for
// each id that uses it.
TEST_F(PromoTest, EntriesOfDifferentIdsSharingAPictureEachGetTheirFile) {
    ServePicture("/shared.png", 40);
    StartRun(List({Entry("x", "chess", "en", PictureUrl("/shared.png")),
                   Entry("y", "draughts", "en", PictureUrl("/shared.png"))}));
    EXPECT_EQ(server.Count("/shared.png"), 1);
    EXPECT_EQ(SavedPictureRed("x"), 40);
    EXPECT_EQ(SavedPictureRed("y"), 40);

    // One entry moves to a picture another entry already has: it gets that picture, in its own file.
    ServePicture("/other.png", 50);
    // "x" and "y" replace their saved red 40 with 50 and "z" gets its first file, all three from a
    // single request.
    StartRun(List({Entry("x", "chess", "en", PictureUrl("/other.png")),
                   Entry("z", "go", "en", PictureUrl("/other.png")),
                   Entry("y", "draughts", "en", PictureUrl("/other.png"))}));
    EXPECT_EQ(server.Count("/other.png"), 1);
    EXPECT_EQ(SavedPictureRed("x"), 50);
    EXPECT_EQ(SavedPictureRed("y"), 50);
    EXPECT_EQ(SavedPictureRed("z"), 50);
}

TEST_F(PromoTest, APictureThatCannotBeHadLeavesTheEntryWithoutOneUntilTheNextRun) {
    // The two entries fail in different ways: /broken.png arrives with status 200 but cannot be
    // decoded, while /missing.png has no reply set and its request fails, which gives the network
    // error checked below.
    server.SetReply("/broken.png", {200, "not a picture", "image/png"});
    const Json list = List({Entry("a", "chess", "en", PictureUrl("/broken.png")),
                            Entry("b", "go", "en", PictureUrl("/missing.png"))});
    StartRun(list);
    ASSERT_EQ(CrossPromoLoader::promoAppsInfos->appsList.size(), 2u);
    for (const auto& entry : CrossPromoLoader::promoAppsInfos->appsList) {
        EXPECT_FALSE(entry->ImageLoaded) << entry->Id;
        EXPECT_EQ(SavedPictureRed(entry->Id), std::nullopt);
    }
    EXPECT_NE(CrossPromoLoader::GetRandomPromo(), nullptr) << "still offered, without its picture";
    EXPECT_TRUE(log.Contains("Network error: "));

    ServePicture("/broken.png", 60);
    StartRun(list);
    EXPECT_EQ(SavedPictureRed("a"), 60) << "the next run tries again";
    // One request in each run: a failed picture is not asked for again within a run, and the
    // failure is not remembered for the next one.
    EXPECT_EQ(server.Count("/broken.png"), 2);
}

TEST_F(PromoTest, AFailedOrEmptyListChangesNothing) {
    ServePicture("/a.png", 10);
    StartRun(List({Entry("a", "chess", "en", PictureUrl("/a.png"))}));
    const std::string before = ReadFile(dir / "promo.dat");
    struct Case {
        std::string name;
        int status;
        std::string body;
        bool networkError;
    };
    // A 404 is a failed request and logs a network error. An empty or blank body arrives with
    // status 200, so there is no network error, yet it counts as a missing list just the same.
    const Case cases[] = {
        {"404", 404, "", true}, {"empty body", 200, "", false}, {"blank body", 200, " \n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        merges = 0;
        server.SetReply(LIST_PATH, {c.status, c.body});
        // Restart is used here because StartRun would replace the failing reply with a good one.
        Restart();
        EXPECT_EQ(log.Count("SMTH WRONG IN LOAD CROSS PROMO INFOS!"), 1);
        EXPECT_EQ(log.Count("Network error: "), c.networkError ? 1 : 0);
        // The callback still runs when the list cannot be had, unlike without a connection or with
        // a malformed list, where the tests below expect 0.
        EXPECT_EQ(merges, 1);
        EXPECT_EQ(ReadFile(dir / "promo.dat"), before);
        EXPECT_EQ(CrossPromoLoader::promoAppsInfos->appsList.size(), 1u) << "the saved list is used";
    }
}

TEST_F(PromoTest, WithoutAConnectionTheSavedListIsUsedAndNothingIsAsked) {
    ServePicture("/a.png", 10);
    StartRun(List({Entry("a", "chess", "en", PictureUrl("/a.png"))}));
    // Nothing listens at this address, so the connectivity check fails while the list server
    // itself stays reachable. That makes the unchanged list count below proof that the loader did
    // not even try.
    Engine::Settings::Current().SetOverride(Engine::SettingKeys::ConnectivityCheckUrl,
                                            DravikTest::TestHttpServer::RefusedUrl("/"));
    merges = 0;
    Restart();
    EXPECT_EQ(server.Count(LIST_PATH), 1);
    EXPECT_EQ(merges, 0);
    EXPECT_EQ(log.Count("WARNING! PLEASE CHECK YOUR INTERNET CONNECTION!"), 1);
    ASSERT_EQ(CrossPromoLoader::promoAppsInfos->appsList.size(), 1u);
    EXPECT_EQ(CrossPromoLoader::GetRandomPromo()->Id, "a");
}

TEST_F(PromoTest, AMalformedListEndsTheRefreshWithoutMergingOrSaving) {
    // In order: a field of the wrong type, a text cut off in the middle, an object where the array
    // belongs, and an array at the top level. The first, third and fourth are valid JSON, so
    // parsing alone does not catch them.
    for (const std::string body : {R"({"appsList": [{"id": "a", "isActive": "yes"}]})", R"({"appsList": [)",
                                   R"({"appsList": {"id": "a"}})", "[1, 2, 3]"}) {
        SCOPED_TRACE(body);
        log.Clear();
        merges = 0;
        StartRun(body);
        EXPECT_EQ(merges, 0);
        // The cases share one data folder and none may save, so promo.dat must still be absent
        // after the last one.
        EXPECT_FALSE(Saved());
        EXPECT_EQ(log.Count("Cross promotion refresh failed: "), 1);
        EXPECT_FALSE(CrossPromoLoader::IsBusy()) << "a failed refresh releases the loader";
    }
}

TEST_F(PromoTest, AnUnreadableSavedListIsSetAsideAndTheListFetchedAfresh) {
    WriteFile(dir / "promo.dat", "{\"appsList\": [oops\n");
    ServePicture("/a.png", 10);
    StartRun(List({Entry("a", "chess", "en", PictureUrl("/a.png"))}));
    EXPECT_TRUE(log.Contains("Saved cross promotion list cannot be read"));
    EXPECT_EQ(SavedList()["appsList"].size(), 1u);
    // Counts the files whose name starts with the prefix; rfind with position 0 matches only at
    // the start. The unreadable list is kept under a new name, while promo.dat holds the fetched
    // one.
    int asides = 0;
    for (const auto& file : std::filesystem::directory_iterator(dir.Path()))
        asides += file.path().filename().string().rfind("promo.dat.corrupt-", 0) == 0;
    EXPECT_EQ(asides, 1);
}

TEST_F(PromoTest, AGameAnsweredWhileTheRefreshRunsIsSavedInThatState) {
    ServePicture("/a.png", 10);
    StartRun(List({Entry("a", "chess", "en", PictureUrl("/a.png"))}));
    ServePicture("/b.png", 20);
    server.SetReply(LIST_PATH, {200, List({Entry("a", "chess", "en", PictureUrl("/a.png")),
                                           Entry("b", "go", "en", PictureUrl("/b.png"))})
                                         .dump()});
    // These are the steps of Restart without the waiting, so that the test can act while the
    // refresh is still running.
    CrossPromoLoader::ResetStatics();
    const auto init = CrossPromoLoader::InitPromoLoader();
    // The answer is given before the fetched list is merged. That list says "a" is unanswered, so
    // the merge and the final save must keep the state set here.
    CrossPromoLoader::PromoShown("a");
    EXPECT_TRUE(CrossPromoLoader::IsBusy());
    // A second start during a refresh ends by itself with a log line and leaves the first one
    // running.
    Await(CrossPromoLoader::InitPromoLoader());
    EXPECT_TRUE(log.Contains("Cross promotion list is already being loaded"));
    Await(init);
    RunUntil([] { return !CrossPromoLoader::IsBusy(); });
    const Json saved = SavedList()["appsList"];
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]["isShown"], true);
    // One request belongs to StartRun and one to the refresh started by hand.
    EXPECT_EQ(server.Count(LIST_PATH), 2) << "the call made during the refresh fetched nothing";
}

}  // namespace
}  // namespace DravikGame
