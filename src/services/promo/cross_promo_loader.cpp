/*
 * Restores the promotion list from disk, fetches lists and pictures over HTTP and writes both
 * back. InitPromoLoader reads the saved list first and hands Refresh to the connectivity check;
 * Refresh then uses LoadInfos, LoadTexture and LoadSavedTexture and ends in Save when something
 * changed. They all work on the static promoAppsInfos, and the busy counter keeps a second start
 * from replacing that list midway. Ids and sizes are checked here, before an entry joins the list
 * or a picture reaches a file.
 */
#include "services/promo/cross_promo_loader.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/base/log.h"
#include "engine/platform/net/http.h"
#include "engine/platform/picture/picture_codec.h"
#include "engine/platform/picture/picture_decoder.h"
#include "engine/platform/settings/settings.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/toolkit/localization/localization.h"
#include "model/data/gdata.h"
#include "model/json/record_json.h"
#include "services/internet/internet_helper.h"
#include "services/promo/promo_id.h"

namespace DravikGame {

using Engine::Log;

namespace {

// Id "abc" gives "PromoImages/abc.png". The id goes in unaltered, so callers pass it through
// IsSafePictureName first.
std::string PictureName(const std::string& id) {
    return std::string(CrossPromoLoader::IMAGES_FOLDER) + "/" + id + ".png";
}

// Picture files are named after promotion ids; any other name stays out of the picture folder.
bool IsSafePictureName(const std::string& name) {
    if (IsSafePromoId(name)) return true;
    Log::Warning("No promotion picture file for the unsafe name \"" + PrintablePromoId(name) + "\"");
    return false;
}

bool IsWebAddress(const std::string& url) {
    const auto starts = [&](std::string_view prefix) {
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return starts("http://") || starts("https://");
}

// Drops the entries whose id is not a safe file name, and the entries beyond the list's limit.
void KeepSafeEntries(AppPromoInfoContainer& list, const std::string& source) {
    auto& apps = list.appsList;
    const auto unsafe =
        std::find_if(apps.begin(), apps.end(), [](const auto& app) { return !IsSafePromoId(app->Id); });
    if (unsafe != apps.end()) {
        // Copied before the erase, which invalidates the iterator and may free the entry.
        const std::string first = PrintablePromoId((*unsafe)->Id);
        const auto removed = std::erase_if(apps, [](const auto& app) { return !IsSafePromoId(app->Id); });
        Log::Warning(source + ": ignored " + std::to_string(removed) +
                     " entries whose id is not a safe file name (first: \"" + first + "\")");
    }
    // The limit applies after the filter, so dropped entries take up no places: 120 entries with
    // 30 bad ids leave 90 and nothing is cut, while 130 with 10 bad leave 120 and the last 20 go.
    if (apps.size() > CrossPromoLoader::MAX_ENTRIES) {
        Log::Warning(source + ": ignored the " + std::to_string(apps.size() - CrossPromoLoader::MAX_ENTRIES) +
                     " entries beyond the first " + std::to_string(CrossPromoLoader::MAX_ENTRIES));
        apps.resize(CrossPromoLoader::MAX_ENTRIES);
    }
}

}  // namespace

// The result is compared with the Lang of the entries, so these codes must match the ones the list
// uses. Any other language gets the English promotions.
std::string CrossPromoLoader::GetLangID() {
    const std::string& language = Engine::Localization::Current().CurrentLanguage();
    if (language == "Russian") return "ru";
    if (language == "Ukrainian") return "ua";
    return "en";
}

std::string CrossPromoLoader::GetPromoUrl() {
    return Engine::Settings::Current().GetString(Engine::SettingKeys::PromoListUrl,
                                                 GData::BaseAppUrl + PROMO_PATH + PROMO_QUERY);
}

// The busy counter is left alone: a coroutine frame that is still alive lowers it in its own
// destructor, and zeroing it here would take it to -1.
void CrossPromoLoader::ResetStatics() {
    promoAppsInfos.reset();
    LoaderInitialized = nullptr;
}

Engine::Task<> CrossPromoLoader::InitPromoLoader() {
    if (IsBusy()) {
        Log::Info("Cross promotion list is already being loaded");
        co_return;
    }
    // Opened after the IsBusy test, which would otherwise count this very call. It covers the
    // restore and the check; Refresh counts itself with a scope of its own.
    BusyScope scope;
    // Done before the connectivity check, so that a start without a network still has the saved
    // promotions to offer.
    LoadSavedList();
    InternetHelper* helper = InternetHelper::Instance();
    if (!helper) co_return;
    // Named first: a temporary argument inside co_await is destroyed twice by GCC 12.
    std::function<void()> refresh = [] { Refresh(); };
    co_await helper->CheckInternetConnection(refresh);
}

void CrossPromoLoader::LoadSavedList() {
    Engine::DataFolder folder = Engine::DataFolder::Current();
    // An empty list is put in place first, so every return below leaves promoAppsInfos non-null.
    promoAppsInfos = std::make_shared<AppPromoInfoContainer>();
    if (!folder.Exists(PROMO_FILE)) return;
    const std::string line = folder.ReadFirstLine(PROMO_FILE).value_or("");
    auto parsed = DravikModel::FromJson<AppPromoInfoContainer>(line);
    if (!parsed.ok()) {
        // Kept aside for the player's sake; the list is fetched again anyway.
        Log::Warning(std::string("Saved cross promotion list cannot be read: ") + parsed.error);
        folder.MoveAside(PROMO_FILE, "corrupt");
        return;
    }
    *promoAppsInfos = std::move(*parsed.value);
    // Saved ids name picture files too, so they pass the same filter as fetched ones. Restored
    // entries have no picture yet, because Describe does not store the picture fields.
    KeepSafeEntries(*promoAppsInfos, "Saved cross promotion list");
}

std::shared_ptr<AppPromoInfo> CrossPromoLoader::GetRandomPromo() {
    return promoAppsInfos ? promoAppsInfos->GetRandomApp(GetLangID()) : nullptr;
}

void CrossPromoLoader::PromoShown(const std::string& appID) {
    if (!promoAppsInfos) return;
    // The loop does not stop at the first match, because the same id may appear once per language.
    // Saving at once keeps the answer across a restart.
    for (const auto& app : promoAppsInfos->appsList)
        if (app->Id == appID) app->IsShown = true;
    Save();
}

// The name is taken by value so that the coroutine's frame owns it across the suspension. Null
// covers every failure here, and the refresh answers it with a download.
Engine::Task<std::shared_ptr<const Engine::Bitmap>> CrossPromoLoader::LoadSavedTexture(std::string name) {
    if (!IsSafePictureName(name)) co_return nullptr;
    const Engine::DataFolder folder = Engine::DataFolder::Current();
    if (!folder.Exists(PictureName(name))) co_return nullptr;
    auto bytes = folder.ReadBytes(PictureName(name));
    if (!bytes) co_return nullptr;
    auto decoding = Engine::PictureDecoder::Current().Decode(std::move(*bytes));
    auto picture = co_await decoding;
    co_return picture ? std::make_shared<const Engine::Bitmap>(std::move(*picture)) : nullptr;
}

void CrossPromoLoader::SaveTextureAsPNG(const Engine::Bitmap& texture, const std::string& name) {
    if (!IsSafePictureName(name)) return;
    Engine::DataFolder folder = Engine::DataFolder::Current();
    folder.CreateDirectory(IMAGES_FOLDER);
    const std::vector<std::uint8_t> png = Engine::EncodePng(texture);
    // An encoding that yields no bytes writes nothing, so a picture file already there is kept.
    if (!png.empty()) folder.WriteBytes(PictureName(name), png);
}

void CrossPromoLoader::Save() {
    if (!promoAppsInfos) return;
    Engine::DataFolder folder = Engine::DataFolder::Current();
    folder.WriteLine(PROMO_FILE, DravikModel::ToJson(*promoAppsInfos));
    // Only pictures downloaded in this run are written; one that was read from its file has
    // ImageNeedsSave false.
    for (const auto& app : promoAppsInfos->appsList)
        if (app->ImageNeedsSave && app->ImageTexture) SaveTextureAsPNG(*app->ImageTexture, app->Id);
}

Engine::Task<std::shared_ptr<AppPromoInfoContainer>> CrossPromoLoader::LoadInfos(std::string url) {
    Engine::HttpRequest request{Engine::HttpMethod::GET, url, {}};
    const Engine::HttpResponse response = co_await Engine::HttpClient::Current().Send(request);
    if (IsNetworkFailure(response)) {
        Log::Warning("Network error: " + response.error + " " + url);
        co_return nullptr;
    }
    Log::Warning("Http request success: " + url);
    // The client stops reading a body beyond its limit; the loader's own limit is the same.
    if (response.result == Engine::HttpResult::DataProcessingError) {
        Log::Warning("Cross promotion list refused: " + response.error);
        co_return nullptr;
    }
    // The limit itself is accepted: 1048576 bytes pass, one more is refused.
    if (response.body.size() > MAX_LIST_BYTES) {
        Log::Warning("Cross promotion list refused: " + std::to_string(response.body.size()) + " bytes");
        co_return nullptr;
    }
    // A body of blanks alone counts as no list and never reaches the parser, whose errors leave
    // this task as an exception that Refresh catches.
    if (response.body.find_first_not_of(" \t\r\n") == std::string::npos) co_return nullptr;
    auto parsed = DravikModel::FromJson<AppPromoInfoContainer>(response.body);
    if (!parsed.ok()) throw JsonParseError("Cross promotion list: " + parsed.error);
    auto list = std::make_shared<AppPromoInfoContainer>(std::move(*parsed.value));
    KeepSafeEntries(*list, "Cross promotion list");
    co_return list;
}

Engine::Task<std::shared_ptr<const Engine::Bitmap>> CrossPromoLoader::LoadTexture(std::string url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Cross promotion picture not fetched from a non-web address: " + url);
        co_return nullptr;
    }
    // Exceptions become a null picture here, so one bad download does not end the refresh for the
    // entries after it.
    try {
        Engine::HttpRequest request{Engine::HttpMethod::GET, url, {}, Engine::HttpBody::Picture};
        const Engine::HttpResponse response = co_await Engine::HttpClient::Current().Send(request);
        if (IsNetworkFailure(response)) {
            Log::Warning("Network error: " + response.error + " " + url);
            co_return nullptr;
        }
        // Either the client or the size test may refuse the body; the log shows the client's error
        // text when there is one, else the byte count.
        if (response.result == Engine::HttpResult::DataProcessingError || response.body.size() > MAX_PICTURE_BYTES) {
            Log::Warning("Cross promotion picture refused: " +
                         (response.error.empty() ? std::to_string(response.body.size()) + " bytes" : response.error) +
                         " " + url);
            co_return nullptr;
        }
        auto decoding = Engine::PictureDecoder::Current().Decode(
            std::vector<std::uint8_t>(response.body.begin(), response.body.end()));
        auto picture = co_await decoding;
        if (!picture) co_return nullptr;
        // The byte limit says little about the decoded dimensions, so they are tested separately:
        // 1024 x 1024 passes, 1025 x 10 does not.
        if (picture->width > MAX_PICTURE_SIDE || picture->height > MAX_PICTURE_SIDE) {
            Log::Warning("Cross promotion picture refused: " + std::to_string(picture->width) + " x " +
                         std::to_string(picture->height) + " " + url);
            co_return nullptr;
        }
        co_return std::make_shared<const Engine::Bitmap>(std::move(*picture));
    } catch (const std::exception& e) {
        Log::Warning("Cross promotion picture failed: " + std::string(e.what()) + " " + url);
    }
    co_return nullptr;
}

}  // namespace DravikGame
