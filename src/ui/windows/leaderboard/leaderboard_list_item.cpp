/*
 * Fills one leaderboard row and gets its photo when the row comes into view. Init copies the
 * player's data and resets the state, so it has to run before SetVisible, which picks the cached
 * photo, a substitute icon or a download by LoadPhoto. A substitute or a downloaded picture goes
 * through CacheAndShow into the manager's cache. The flags isLoading and isTextureLoaded keep a
 * row from starting a second download, and attempt counts the tries across calls.
 */
#include "ui/windows/leaderboard/leaderboard_list_item.h"

#include <span>

#include "engine/base/log.h"
#include "engine/platform/net/http.h"
#include "engine/platform/picture/picture_codec.h"
#include "engine/platform/picture/picture_decoder.h"
#include "game/utils.h"
#include "model/data/analytics_manager.h"
#include "model/data/gdata.h"
#include "services/internet/internet_helper.h"
#include "services/leaderboard/leaderboard_manager.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame {

using Engine::Log;

namespace {

// The networks' profile pages, without a scheme so that the page's own one is used.
constexpr const char* VK_PROFILE = "//vk.com/id";
constexpr const char* OK_PROFILE = "//ok.ru/profile/";

}  // namespace

// No download starts here. IsVisible goes back to false so that a row already inside the list's
// view still counts as a change and gets its SetVisible call.
void LeaderboardListItem::Init(const LeaderBoardItemModel& row) {
    data = row;
    if (placeText) placeText->SetText(std::to_string(data.place));
    if (nameText) nameText->SetText(data.name + " " + data.lastName);
    if (ratingText) ratingText->SetText(std::to_string(data.rating));
    IsVisible = isTextureLoaded = isLoading = false;
    attempt = 0;
    if (photoImage) photoImage->SetSprite(loadingIcon);
    Spin(false);
}

void LeaderboardListItem::SetVisible(bool visible) {
    IsVisible = visible;
    if (!visible || isTextureLoaded || isLoading) return;
    LeaderboardManager* manager = LeaderboardManager::Instance();
    if (manager && manager->IsImageLoaded(data.uid)) {
        isTextureLoaded = true;
        ShowCached();
        return;
    }
    if (Engine::SpriteRef icon = SubstituteIcon()) {
        CacheAndShow(icon);
        Spin(false);
        return;
    }
    StartCoroutine(LoadPhoto());
    Spin(true);
}

// Looks for a marker anywhere in the address; the first match wins. An address without a marker,
// even an empty one, gives null and so leads to a download.
Engine::SpriteRef LeaderboardListItem::SubstituteIcon() const {
    const std::string& link = data.imageLink;
    if (link.find("deactivated_") != std::string::npos) return vkDeletedIcon;
    if (link.find("camera_") != std::string::npos) return vkCameraIcon;
    if (link.find("stub_128") != std::string::npos) return okEmptyIcon;
    return nullptr;
}

void LeaderboardListItem::ShowCached() {
    LeaderboardManager* manager = LeaderboardManager::Instance();
    if (manager && photoImage) photoImage->SetSprite(manager->GetPhoto(data.uid));
}

// The cache is served before the sprite is moved into the image, as `photo` must not be used after
// the move. Setting isTextureLoaded ends the row's search for a picture.
void LeaderboardListItem::CacheAndShow(Engine::SpriteRef photo) {
    if (LeaderboardManager* manager = LeaderboardManager::Instance()) manager->SetPhoto(data.uid, photo);
    if (photoImage) photoImage->SetSprite(std::move(photo));
    isTextureLoaded = true;
}

void LeaderboardListItem::Spin(bool on) {
    if (!spinner) return;
    // A spinner that stands still is not shown.
    spinner->gameObject().SetActive(on);
    if (on)
        spinner->StartRotation();
    else
        spinner->StopRotation();
}

// Runs across frames: it waits for the request, then for the decoder. Clearing isLoading is what
// allows another try, and that happens on a network failure alone.
Engine::Routine LeaderboardListItem::LoadPhoto() {
    try {
        ++attempt;
        isLoading = true;
        // The request is a named task: a temporary inside the awaited expression would not
        // outlive the suspension safely with this compiler.
        auto request = Engine::HttpClient::Current().Send(
            {Engine::HttpMethod::GET, data.imageLink, {}, Engine::HttpBody::Picture});
        const Engine::HttpResponse response = co_await request;
        // The spinner covers the request, not the decoding, and stops whether the request failed
        // or not.
        Spin(false);
        if (IsNetworkFailure(response)) {
            Log::Warning("Http/network error: " + response.error);
            Log::Warning("Attempt: " + std::to_string(attempt) + " " + std::to_string(data.uid));
            isLoading = false;
            if (attempt >= DOWNLOAD_ATTEMPTS) CacheAndShow(GData::isVK ? vkCameraIcon : okEmptyIcon);
            co_return;
        }
        auto decoding = Engine::PictureDecoder::Current().Decode(
            std::vector<std::uint8_t>(response.body.begin(), response.body.end()));
        auto picture = co_await decoding;
        if (!picture) {
            // The row keeps its loading state, so that it does not try again.
            // The photo's address names the player: the log keeps the uid only.
            Log::Error("UNKNOWND ERR: " + std::to_string(data.uid));
            co_return;
        }
        CacheAndShow(Engine::Sprite::Create("photo " + std::to_string(data.uid), std::move(*picture)));
    } catch (const std::exception& e) {
        // isLoading is not cleared here, so an error during the request or the decoding is not
        // followed by another try.
        Log::Error(std::string("The photo could not be shown: ") + e.what());
    }
}

void LeaderboardListItem::OnClick() {
    AnalyticsManager::ReportShowStats(false);
    UI::Windows::Show(UI::StatsData{.diff = DravikModel::DifficultyLevel::EASY,
                                    .withReset = false,
                                    .fromLeaderboards = true,
                                    .uid = std::to_string(data.uid)});
}

// The uid is appended directly, so each prefix must end where the number begins. Outside the two
// networks a tap does nothing.
void LeaderboardListItem::OnAvatarClick() {
    if (GData::isVK)
        Utils::OpenURLInNewTab(VK_PROFILE + std::to_string(data.uid));
    else if (GData::isOK)
        Utils::OpenURLInNewTab(OK_PROFILE + std::to_string(data.uid));
}

}  // namespace DravikGame
