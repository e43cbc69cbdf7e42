// The API's parts below HTTP: form encodings, launch signatures, the promotion list, health.
#include <gtest/gtest.h>

#include <fstream>

#include "api/game_api.h"
#include "api/launch_signature.h"
#include "api/promo_list.h"
#include "api/upload_form.h"
#include "server/server_process.h"

namespace DravikServer {
namespace {

TEST(UploadForms, ContentTypeIsMatchedWithoutRegardToCase) {
    using Kind = FormEncoding::Kind;
    // The type and the parameter names ignore case, but the boundary's value is kept as sent.
    // Quotes are taken off, and a semicolon inside them does not end the value. A multipart type
    // with a missing or empty boundary cannot be split, so it counts as unsupported.
    const struct {
        const char* contentType;
        Kind kind;
        const char* boundary;
    } cases[] = {
        {"application/x-www-form-urlencoded", Kind::UrlEncoded, ""},
        {"Application/X-WWW-Form-Urlencoded; Charset=UTF-8", Kind::UrlEncoded, ""},
        {"multipart/form-data; boundary=abc123", Kind::Multipart, "abc123"},
        {"Multipart/Form-Data; BOUNDARY=\"a b;c\"", Kind::Multipart, "a b;c"},
        {"multipart/form-data", Kind::Unsupported, ""},
        {"multipart/form-data; boundary=", Kind::Unsupported, ""},
        {"text/plain", Kind::Unsupported, ""},
        {"", Kind::Unsupported, ""},
    };
    for (const auto& c : cases) {
        const auto encoding = FormEncodingOf(c.contentType);
        EXPECT_EQ(encoding.kind, c.kind) << c.contentType;
        EXPECT_EQ(encoding.boundary, c.boundary) << c.contentType;
    }
}

TEST(UploadForms, MultipartPartsKeepTheirBytes) {
    // Text before the first delimiter is dropped, header names ignore case and the file name plays
    // no part. The second value contains the beginning of the delimiter, "--Xy", which must not
    // cut it short.
    const std::string body =
        "preamble\r\n--XyZ\r\nContent-Disposition: form-data; name=\"uid\"\r\n\r\n12\r\n"
        "--XyZ\r\ncontent-disposition: form-data; name=\"data\"; filename=\"a.json\"\r\n"
        "Content-Type: application/json\r\n\r\n{\"a\":\"--Xy\\r\\n\"}\r\n--XyZ--\r\n";
    const auto form = DecodeMultipartForm(body, "XyZ");
    ASSERT_TRUE(form);
    EXPECT_EQ(*form, (Params{{"uid", "12"}, {"data", "{\"a\":\"--Xy\\r\\n\"}"}}));

    // One faulty part spoils the whole form: the result is nullopt, not the parts read so far.
    for (const char* bad : {
             "--XyZ\r\nContent-Disposition: form-data; name=\"uid\"\r\n\r\n12",  // no closing delimiter
             "--XyZ\r\nContent-Type: text/plain\r\n\r\n12\r\n--XyZ--",           // a part without a name
             "--XyZ\r\nContent-Disposition: attachment; name=\"uid\"\r\n\r\n1\r\n--XyZ--",
             "no delimiter at all",
         })
        EXPECT_EQ(DecodeMultipartForm(bad, "XyZ"), std::nullopt) << bad;

    std::string many;
    // The <= makes one part more than the limit. The body is otherwise well formed and properly
    // closed, so the count alone can be the reason for refusing it.
    for (std::size_t i = 0; i <= MAX_FORM_PARTS; ++i)
        many += "--b\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\nx\r\n";
    EXPECT_EQ(DecodeMultipartForm(many + "--b--", "b"), std::nullopt);
}

// Expected signatures made with a stock MD5 tool.
TEST(LaunchSignatures, ProveThePlayerOfEachNetwork) {
    // The order matters: the first secret belongs to the queries with auth_key, the second to
    // those with auth_sig.
    const LaunchSecrets both{"vk-test-secret", "ok-test-secret"};
    const Params vk{{"api_id", "51"}, {"viewer_id", "12"}, {"auth_key", "adcca569d8ef4e29df43756132bbfc36"}};
    const Params ok{
        {"logged_user_id", "12"}, {"session_key", "sess-abc"}, {"auth_sig", "b7447adf5e7df28cabbc178621a48ba6"}};
    // The last argument is the player being claimed. The signature has to fit the query, and the
    // viewer named in the query has to be that player.
    EXPECT_TRUE(IsSignedFor(both, vk, 12));
    EXPECT_TRUE(IsSignedFor(both, ok, 12));
    // The signature is another player's, or of another secret, or the network's check is off.
    EXPECT_FALSE(IsSignedFor(both, vk, 13));
    EXPECT_FALSE(IsSignedFor(both, ok, 13));
    EXPECT_FALSE(IsSignedFor({"other-secret", "ok-test-secret"}, vk, 12));
    // An empty secret turns that network's check off, which means refusing its queries rather than
    // accepting them.
    EXPECT_FALSE(IsSignedFor({"", "ok-test-secret"}, vk, 12));
    EXPECT_FALSE(IsSignedFor({"vk-test-secret", ""}, ok, 12));

    // Both secrets are set, so each refusal comes from the query itself. Hex digits count only in
    // lower case, a repeated viewer is ambiguous and so refused, and "12 " with its trailing space
    // is not read as 12.
    const struct {
        const char* what;
        Params query;
    } forged[] = {
        {"no signature", {{"api_id", "51"}, {"viewer_id", "12"}}},
        {"upper case",
         {{"api_id", "51"}, {"viewer_id", "12"}, {"auth_key", "ADE6FF81DC0691ED76317DA42483B2E6"}}},
        {"viewer given twice",
         {{"api_id", "51"}, {"viewer_id", "12"}, {"viewer_id", "12"}, {"auth_key", "adcca569d8ef4e29df43756132bbfc36"}}},
        {"another player's signature",
         {{"api_id", "51"}, {"viewer_id", "13"}, {"auth_key", "2f788d1f5cef843ffb48fd4448997791"}}},
        {"a viewer that is no id", {{"api_id", "51"}, {"viewer_id", "12 "}, {"auth_key", "x"}}},
    };
    for (const auto& f : forged)
        EXPECT_FALSE(IsSignedFor(both, f.query, 12)) << f.what;
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(PromoList, OnlyAListOfEntriesIsServed) {
    const DravikServerTest::TempFolder folder;
    // Writes over the same file on each call. The temporary stream is closed at the end of its
    // statement, so the text is on disk before the path is returned.
    const auto write = [&](const std::string& text) {
        const auto file = folder.path() / "promo.json";
        std::ofstream(file) << text;
        return file.string();
    };
    // The list is served in compact form: spaces and the final line break are gone, while keys and
    // values stay.
    EXPECT_EQ(ReadPromoList(write("{ \"appsList\": [ {\"id\": \"a1\", \"isActive\": true} ] }\n")),
              R"({"appsList":[{"id":"a1","isActive":true}]})");
    // An entry must be an object, appsList must be an array and the root must be an object; a
    // broken or empty text fails in the same way as the missing file below.
    for (const char* bad : {"", "{\"appsList\": [1]}", "{\"apps\": []}", "[]", "{\"appsList\": {}}", "{bad"})
        EXPECT_THROW(ReadPromoList(write(bad)), std::runtime_error) << bad;
    EXPECT_THROW(ReadPromoList((folder.path() / "missing.json").string()), std::runtime_error);
}

// Fails on every operation, so the API's answers to a dead database can be tested without one.
class UnreachableStore final : public PlayerStore {
public:
    std::optional<StoredPlayer> LoadPlayer(std::int64_t) override { throw StoreError("down"); }
    void SavePlayer(std::int64_t, const PlayerUpload&) override { throw StoreError("down"); }
    std::int32_t ReadCounter(std::int64_t, Counter) override { throw StoreError("down"); }
    std::optional<std::int32_t> ChangeCounter(std::int64_t, Counter, std::int32_t) override { throw StoreError("down"); }
    std::vector<LeaderEntry> TopRatings(int) override { throw StoreError("down"); }
    void Ping() override { throw StoreError("down"); }
};

TEST(GameApi, ADatabaseThatDoesNotAnswerIsUnhealthyAndCounted) {
    UnreachableStore store;
    ServerMetrics metrics({"healthz"});
    GameApi api(store, {}, metrics);
    // The failure becomes an answer, not an exception that reaches the caller.
    EXPECT_EQ(api.Health().status, 503);
    const auto counter = api.UpdateCounter(Counter::Hints, {{"uid", "3"}});
    EXPECT_EQ(counter.status, 500);
    // A counter endpoint answers with a bare number, so a failure is told by -1 as well as by the
    // status.
    EXPECT_EQ(counter.body, "-1");
    // One error from the health check and one from the counter make 2. The line break in the
    // search keeps a longer number from matching.
    EXPECT_NE(metrics.Render({}).find("dravik_database_errors_total 2\n"), std::string::npos);
}

}  // namespace
}  // namespace DravikServer
