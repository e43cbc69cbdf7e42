/*
 * Carries the OK page's profile into the shared loading flow: SetUserID starts a coroutine that
 * parses the JSON, has AcceptProfile check the id, stores the user in the player data and then
 * starts the load from the game server. Requests to the page go out through CallPage, and their
 * results are ignored here.
 */
#include "services/social/ok_bridge.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "services/social/social_profiles_json.h"

namespace DravikGame {

void OKBridge::CallInit() {
    CallPage("CallInit", {});
}

void OKBridge::GetUserID(const std::string& goName, const std::string& functionName) {
    CallPage("GetUserID", {goName, functionName});
}

void OKBridge::CallShowRewardedAd(std::function<void()> errorCallback) {
    // Stored before the page is called, so that an error reported during the call already finds
    // it. A second request replaces the callback of the first.
    rewardedAdError = std::move(errorCallback);
    CallPage("CallShowRewardedAd", {OBJECT_NAME, REWARDED_AD_ERROR});
}

void OKBridge::SetUserID(const std::string& data) {
    StartCoroutine(TakeProfile(data));
}

void OKBridge::JSMethodCallback(const std::string& json) {
    // The answer may hold the player's name and photo: the log keeps only its size.
    Engine::Log::Info("OKBridge: JSMethodCallback result => " + std::to_string(json.size()) + " bytes");
}

Engine::Routine OKBridge::TakeProfile(std::string data) {
    const auto parsed = DravikModel::FromJson<DravikModel::OKUsersResponse>(data);
    if (!parsed.ok()) throw std::runtime_error("OK profile: " + parsed.error);
    const auto& users = parsed.value->data.response;
    if (users.empty()) throw std::runtime_error("OK profile: no user in the response");
    // The check comes before the write: a refused profile leaves okUserInfo and a running load as
    // they were.
    if (!AcceptProfile(users.front().uid)) co_return;
    PlayerData().okUserInfo = users.front();
    LoadPlayerData(users.front().uid);
}

}  // namespace DravikGame
