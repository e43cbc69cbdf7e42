/*
 * Carries out the steps that the promotion tests are made of: serving lists and pictures,
 * restarting the loader, and reading back what it saved. The loader, settings, language and data
 * folder are global, so the constructor points them at this test's server and folder, and the
 * destructor resets the loader and the folder. StartRun sets the list reply and hands over to
 * Restart, which waits until the loader is no longer busy, so the readers of saved files are meant
 * to be called after it.
 */
#include "services/promo/promo_fixture.h"

#include "engine/platform/picture/picture_codec.h"
#include "engine/platform/settings/settings.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/toolkit/localization/localization.h"
#include "services/internet/internet_helper.h"

namespace DravikTest {

using DravikGame::CrossPromoLoader;

PromoTest::PromoTest() {
    Engine::DataFolder::SetCurrentRoot(dir.Path());
    auto& settings = Engine::Settings::Current();
    settings.SetOverride(Engine::SettingKeys::PromoListUrl, server.Url(std::string(LIST_PATH) + "?net=gp"));
    // The loader checks the connection before it asks for the list, so this address must answer or
    // no refresh would start.
    settings.SetOverride(Engine::SettingKeys::ConnectivityCheckUrl, server.Url("/ping"));
    server.SetReply("/ping", {200, "pong", "text/plain"});
    Engine::Localization::Current().SetCurrentLanguage("English");
    DravikGame::InternetHelper::ResetStatics();
    CrossPromoLoader::ResetStatics();
}

PromoTest::~PromoTest() {
    // The loader is reset while the data folder still exists; the member dir is destroyed after
    // this body.
    CrossPromoLoader::ResetStatics();
    DravikGame::InternetHelper::ResetStatics();
    Engine::DataFolder::SetCurrentRoot({});
}

PromoTest::Json PromoTest::Entry(const std::string& id, const std::string& game, const std::string& lan,
                                 const std::string& imageUrl, bool isActive, const std::string& description) {
    return {{"id", id},
            {"imageUrl", imageUrl},
            {"description", description},
            {"isActive", isActive},
            {"game", game},
            {"lan", lan},
            {"isShown", false}};
}

PromoTest::Json PromoTest::List(std::initializer_list<Json> entries) {
    // Made an array explicitly, since a default value would be null and an empty list would be
    // served as null instead of [].
    Json apps = Json::array();
    for (const Json& entry : entries)
        apps.push_back(entry);
    return {{"appsList", std::move(apps)}};
}

void PromoTest::ServePicture(const std::string& path, std::uint8_t red) {
    Engine::Bitmap picture(4, 3);
    // Four bytes make a pixel: red goes into the first and full opacity into the fourth. PNG is
    // lossless, so SavedPictureRed reads back the exact value.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = red;
        picture.rgba[i + 3] = 255;
    }
    const auto png = Engine::EncodePng(picture);
    server.SetReply(path, {200, std::string(png.begin(), png.end()), "image/png"});
}

void PromoTest::StartRun(const std::string& listBody) {
    server.SetReply(LIST_PATH, {200, listBody});
    Restart();
}

void PromoTest::Restart() {
    // The files in dir are left alone, so the loader starts from what the previous run saved. The
    // merges counter is not reset either; a test that restarts sets it to 0 itself.
    CrossPromoLoader::ResetStatics();
    CrossPromoLoader::LoaderInitialized = [this] { ++merges; };
    Await(CrossPromoLoader::InitPromoLoader());
    RunUntil([] { return !CrossPromoLoader::IsBusy(); });
    ASSERT_FALSE(CrossPromoLoader::IsBusy());
}

std::optional<int> PromoTest::SavedPictureRed(const std::string& id) const {
    const std::string text = ReadFile(dir / ("PromoImages/" + id + ".png"));
    // No text and a picture that cannot be decoded both give none, so a test cannot tell the two
    // apart by this value.
    if (text.empty()) return std::nullopt;
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const auto picture = Engine::DecodePicture(bytes);
    if (!picture) return std::nullopt;
    return picture->rgba[0];
}

PromoTest::Json PromoTest::SavedList() const {
    return Json::parse(ReadFile(dir / "promo.dat"));
}

bool PromoTest::Saved() const {
    return std::filesystem::exists(dir / "promo.dat");
}

}  // namespace DravikTest
