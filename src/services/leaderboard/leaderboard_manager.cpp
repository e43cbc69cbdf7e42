/*
 * Loads the board from the game server, then asks the social network for its players' names and
 * photos, and reports the outcome through AllIsLoadedCallback. LoadData starts two coroutines that
 * meet in LoadedContainer: LoadLeadersData fills it, while CheckAllIsLoaded polls its IsLoaded
 * flag until a time limit. The players' details come back separately through OnHostMessage and
 * OnUsersGot. The loading_ flag marks a load whose result is still due, which lets Fail ignore a
 * second failure of the same load.
 */
#include "services/leaderboard/leaderboard_manager.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/object/awaitables.h"
#include "engine/object/world.h"
#include "model/data/gdata.h"
#include "model/utils/platform.h"
#include "services/internet/internet_helper.h"
#include "services/social/social_bridge.h"
#include "services/social/social_profiles_json.h"

namespace DravikGame {

using Engine::Log;

namespace {

std::string BoardUrl() {
    std::string path = LeaderboardManager::LEADERBOARDS_URL;
    // Turns "cnt={0}" into "cnt=50". The placeholder must stay in LEADERBOARDS_URL: without it
    // find returns npos and replace throws std::out_of_range.
    path.replace(path.find("{0}"), 3, std::to_string(LeaderboardManager::SIZE));
    return GData::BaseAppUrl + path + "&" + SocialBridge::GetSuffix();
}

}  // namespace

void LeaderboardManager::Awake() {
    if (Utils::IsMobile()) {
        gameObject().world().Destroy(gameObject());
        return;
    }
    // The first manager to wake stays registered; a later one does not replace it.
    if (!instance) instance = this;
}

void LeaderboardManager::LoadData() {
    LoadedContainer = nullptr;
    IsAllLoaded = false;
    // The watcher of an earlier load has to stop first, or its timeout could report false for the
    // new load.
    checkAllIsLoaded.Stop();
    // Set before either coroutine starts, because Fail does nothing while this is false.
    loading_ = true;
    checkAllIsLoaded = StartCoroutine(CheckAllIsLoaded([this] {
        IsAllLoaded = true;
        loading_ = false;
        if (AllIsLoadedCallback) AllIsLoadedCallback(true);
    }));
    StartCoroutine(LoadLeadersData());
}

Engine::Routine LeaderboardManager::CheckAllIsLoaded(std::function<void()> callback) {
    const float start = Engine::Time::time;
    while (Engine::Time::time - start < LOAD_TIMEOUT) {
        // The wait comes before the look, so even a board that is ready at once is reported one
        // step later, and a wait begun at 19.95 s still gets its look at about 20.05 s.
        co_await Engine::WaitForSeconds{CHECK_STEP};
        if (LoadedContainer && LoadedContainer->IsLoaded) {
            callback();
            co_return;
        }
    }
    Log::Warning("The leaderboard did not come in time");
    // Cleared before the callback, so that a request error arriving after the timeout is not
    // reported again.
    loading_ = false;
    if (AllIsLoadedCallback) AllIsLoadedCallback(false);
}

void LeaderboardManager::Fail() {
    // A load ends once: an error reported by the request and its empty answer are one failure.
    if (!loading_) return;
    loading_ = false;
    // Stopping the watcher keeps its timeout from reporting the same failure a second time.
    checkAllIsLoaded.Stop();
    if (AllIsLoadedCallback) AllIsLoadedCallback(false);
}

Engine::Routine LeaderboardManager::LoadLeadersData() {
    InternetHelper* helper = InternetHelper::Instance();
    if (!helper) {
        Fail();
        co_return;
    }
    try {
        auto request = helper->RequestTaskJson<LeaderBoardContainer>(
            InternetHelper::RequestType::GET, BoardUrl(), {},
            // The request may end after the manager is gone.
            [self = Engine::Ref<LeaderboardManager>(this)](const std::string& error) {
                if (self) self->LoadLeaderboardsErrorHandler(error);
            });
        LoadedContainer = co_await request;
        if (!LoadedContainer) {
            Fail();
            co_return;
        }
        const std::string ids = LoadedContainer->UpdateItemsFromBoardContents();
        // An empty board has no players to ask the network about.
        if (LoadedContainer->leaderBoardItems.empty())
            LoadedContainer->IsLoaded = true;
        else
            AskForUsers(ids);
    } catch (const std::exception& e) {
        Log::Error(std::string("The leaderboard could not be read: ") + e.what());
        Fail();
    }
}

void LeaderboardManager::LoadLeaderboardsErrorHandler(const std::string& error) {
    Log::Warning("ERR -> " + error);
    Fail();
}

void LeaderboardManager::AskForUsers(const std::string& ids) {
    SocialBridge* bridge = SocialBridge::Instance();
    // With no bridge nothing is asked, and the load is left to the watcher's time limit.
    if (!bridge) return;
    if (GData::isVK)
        bridge->CallVKApiCall("users.get", "user_ids=" + ids + "&fields=photo_100", OBJECT_NAME, ON_USERS_GOT,
                              "");
    else
        bridge->CallOKApiCall("method=users.getInfo&uids=" + ids + "&fields=first_name,last_name,pic128x128",
                              OBJECT_NAME, ON_USERS_GOT, "0");
}

// An answer that does not parse is only logged: it does not call Fail, so the watcher still
// decides how the load ends.
void LeaderboardManager::OnUsersGot(const std::string& json) {
    if (!LoadedContainer) {
        Log::Warning("The players' names came without a leaderboard");
        return;
    }
    if (GData::isVK) {
        const auto reply = DravikModel::FromJson<DravikModel::VKUserResponse>(json);
        if (reply.ok())
            LoadedContainer->UpdateItemsFromVKInfo(reply.value->data);
        else
            Log::Error("The VK players' names do not parse: " + reply.error);
    } else if (GData::isOK) {
        const auto reply = DravikModel::FromJson<DravikModel::OKUsersResponse>(json);
        if (reply.ok())
            LoadedContainer->UpdateItemsFromOKInfo(reply.value->data);
        else
            Log::Error("The OK players' names do not parse: " + reply.error);
    }
}

bool LeaderboardManager::OnHostMessage(std::string_view method, const std::string& argument) {
    if (method != ON_USERS_GOT) return false;
    OnUsersGot(argument);
    return true;
}

bool LeaderboardManager::IsImageLoaded(std::int64_t uid) const {
    const auto found = loadedImages.find(uid);
    // A uid stored with a null sprite counts as not loaded, just like an unknown uid.
    return found != loadedImages.end() && found->second;
}

Engine::SpriteRef LeaderboardManager::GetPhoto(std::int64_t uid) const {
    const auto found = loadedImages.find(uid);
    return found == loadedImages.end() ? nullptr : found->second;
}

void LeaderboardManager::SetPhoto(std::int64_t uid, Engine::SpriteRef photo) {
    if (!loadedImages.emplace(uid, std::move(photo)).second)
        Log::Warning("Photo with this key already loaded!");
}

}  // namespace DravikGame
