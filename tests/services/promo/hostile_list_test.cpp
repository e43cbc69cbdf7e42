// The list comes from a server: whatever it holds, the loader stays inside its picture folder, keeps
// its memory bounded and does not crash.
#include <gtest/gtest.h>

#include "engine/platform/picture/picture_codec.h"
#include "services/promo/cross_promo_loader.h"
#include "services/promo/promo_fixture.h"
#include "services/promo/promo_id.h"

namespace DravikGame {
namespace {

using DravikTest::PromoTest;
using DravikTest::ReadFile;
using DravikTest::WriteFile;

// Ids become file names. The cases accept ASCII letters, digits, hyphen, underscore and inner
// dots, and set the length limit: 64 characters pass and 65 do not.
TEST(PromoIdTest, OnlyPlainFileNamesAreSafe) {
    for (const std::string& id :
         {std::string("a"), std::string("chess-2"), std::string("Go_3.1"), std::string(64, 'x')})
        EXPECT_TRUE(IsSafePromoId(id)) << id;
    // The id with a zero byte is built with an explicit length, since a plain literal would end at
    // that byte and become the valid id "a". The list also refuses an empty id, both kinds of
    // slash, a leading dot, a space and bytes outside ASCII.
    for (const std::string& id : {std::string(), std::string("a/b"), std::string("..\\x"), std::string(".."),
                                  std::string(".hidden"), std::string("/etc/passwd"), std::string("a\0b", 3),
                                  std::string("a b"), std::string("caf\xC3\xA9"), std::string(65, 'x')})
        EXPECT_FALSE(IsSafePromoId(id)) << PrintablePromoId(id);
    // Control bytes turn into \x and two hex digits, so an id cannot break a log line or cut it
    // short; the slash is printable and stays as it is.
    EXPECT_EQ(PrintablePromoId(std::string("a\0/\n", 4)), "a\\x00/\\x0A");
}

// Every file the loader wrote, relative to the data folder.
std::set<std::string> FilesIn(const std::filesystem::path& root) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), root).string());
    return files;
}

TEST_F(PromoTest, EntriesWithUnsafeIdsAreDroppedAndNothingIsWrittenOutsideThePictureFolder) {
    ServePicture("/p.png", 10);
    const std::string url = PictureUrl("/p.png");
    // Each refused id has a picture that can be fetched, so a missing file is due to the id and
    // not to a failed download. The length 8 keeps the zero byte inside "nul\0.png".
    Json list = List({Entry("../escape", "a", "en", url), Entry("sub/dir", "b", "en", url),
                      Entry("..", "c", "en", url), Entry(std::string("nul\0.png", 8), "d", "en", url),
                      Entry("/abs", "e", "en", url), Entry("good", "f", "en", url),
                      Entry(".hidden", "g", "en", url)});
    // A null element has no id at all. It is counted with the six refused ids, which gives the 7
    // in the log line.
    list["appsList"].push_back(nullptr);
    StartRun(list);

    // "../escape" seen from PromoImages would land beside promo.dat, still inside the data folder,
    // so this exact set of files would show it.
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"promo.dat", "PromoImages/good.png"}));
    ASSERT_EQ(SavedList()["appsList"].size(), 1u);
    EXPECT_EQ(SavedList()["appsList"][0]["id"], "good");
    EXPECT_TRUE(log.Contains("ignored 7 entries whose id is not a safe file name"));
    // Reading checks the id as well: this one would lead out of the picture folder, and the answer
    // is null without running a frame.
    EXPECT_EQ(CrossPromoLoader::LoadSavedTexture("../promo").Result(), nullptr);
}

TEST_F(PromoTest, ATamperedSavedListIsFilteredLikeAFetchedOne) {
    WriteFile(dir / "promo.dat",
              List({Entry("../../x", "a", "en", "http://127.0.0.1:1/x.png")}).dump() + "\n");
    // With the server's list failing, the loader falls back on the saved one, so an empty result
    // shows that the entry was dropped while reading the file.
    server.SetReply(LIST_PATH, {404, ""});
    Restart();
    EXPECT_TRUE(CrossPromoLoader::promoAppsInfos->appsList.empty());
    EXPECT_EQ(CrossPromoLoader::GetRandomPromo(), nullptr);
}

TEST_F(PromoTest, OnlyWebPictureAddressesAreFetched) {
    // The addresses are a local file, another protocol and an empty text. The entries themselves
    // stay in the list, and only their pictures are left out, with one log line for each.
    StartRun(List({Entry("local", "a", "en", "file:///etc/hostname"),
                   Entry("ftp", "b", "en", "ftp://127.0.0.1/x.png"), Entry("empty", "c", "en", "")}));
    ASSERT_EQ(CrossPromoLoader::promoAppsInfos->appsList.size(), 3u);
    for (const auto& entry : CrossPromoLoader::promoAppsInfos->appsList)
        EXPECT_FALSE(entry->ImageLoaded) << entry->Id;
    EXPECT_EQ(log.Count("Cross promotion picture not fetched from a non-web address"), 3);
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"promo.dat"}));
}

TEST_F(PromoTest, HugeAndDeeplyNestedListsAreRefused) {
    struct Case {
        std::string name;
        std::string body;
        std::string warning;
    };
    // 200000 levels of nesting: code that called itself once for each level would run out of stack
    // here.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // The padding alone is as long as the limit, so the text around it pushes the body over. An
    // empty warning means that either outcome is accepted, ignoring the extra value or refusing
    // the list, as long as the loader is released and holds no entries.
    const Case cases[] = {
        {"over a megabyte",
         "{\"appsList\": [], \"pad\": \"" + std::string(CrossPromoLoader::MAX_LIST_BYTES, 'x') + "\"}",
         "Cross promotion list refused: "},
        {"deeply nested value", "{\"appsList\": [], \"extra\": " + deep + "}", ""},
        {"deeply nested entry", "{\"appsList\": [" + deep + "]}", "Cross promotion refresh failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        StartRun(c.body);
        EXPECT_FALSE(CrossPromoLoader::IsBusy());
        if (!c.warning.empty()) {
            EXPECT_TRUE(log.Contains(c.warning));
        }
        EXPECT_TRUE(CrossPromoLoader::promoAppsInfos->appsList.empty());
    }
}

TEST_F(PromoTest, ALongListIsCutToItsLimitAndOversizedPicturesAreRefused) {
    Json list = List({});
    // The ids are the numbers from 0 upwards, all valid and different, so the 20 entries over the
    // limit are dropped for their position alone.
    for (std::size_t i = 0; i < CrossPromoLoader::MAX_ENTRIES + 20; ++i)
        list["appsList"].push_back(Entry(std::to_string(i), "x", "en", PictureUrl("/big.png")));
    // One pixel wider than allowed and otherwise a valid PNG, so its size is the one reason to
    // refuse it. The refusal holds for every entry that shares the address, without further
    // requests.
    Engine::Bitmap big(CrossPromoLoader::MAX_PICTURE_SIDE + 1, 2);
    const auto png = Engine::EncodePng(big);
    server.SetReply("/big.png", {200, std::string(png.begin(), png.end()), "image/png"});
    StartRun(list);
    EXPECT_EQ(CrossPromoLoader::promoAppsInfos->appsList.size(), CrossPromoLoader::MAX_ENTRIES);
    EXPECT_TRUE(log.Contains("ignored the 20 entries beyond the first"));
    EXPECT_EQ(server.Count("/big.png"), 1) << "one address, one download";
    EXPECT_TRUE(log.Contains("Cross promotion picture refused: "));
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"promo.dat"}));
}

}  // namespace
}  // namespace DravikGame
