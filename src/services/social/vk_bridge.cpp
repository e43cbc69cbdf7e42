/*
 * Connects the VK page to the shared loading flow and to the ads manager. A profile passed to
 * SetUserID is parsed in a coroutine, checked, stored in the player data and followed by the load
 * from the game server; once a known player's record is in, AfterServerRecord asks for both
 * counters again.
 */
#include "services/social/vk_bridge.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "game/controller/dravik_controller.h"
#include "services/ads/base_ads_manager.h"
#include "services/social/social_profiles_json.h"

namespace DravikGame {

namespace {
// The ads manager's entry point for the outcome of a rewarded advertisement.
constexpr const char* ON_VIDEO_COMPLETED = "OnVideoCompleted";
}  // namespace

void VKBridge::CallInit() {
    CallPage("CallInit", {});
    // The receiver is the ads manager's object, so the outcome does not pass through this bridge's
    // OnHostMessage.
    CallAddCallback(BaseAdsManager::OBJECT_NAME, REWARDED_AD_EVENT, ON_VIDEO_COMPLETED, 1);
}

void VKBridge::GetUserID(const std::string& goName, const std::string& functionName) {
    CallPage("GetUserID", {goName, functionName});
}

void VKBridge::CallAddCallback(const std::string& goName, const std::string& callbackName,
                               const std::string& functionName, int withParam) {
    CallPage("CallAddCallback", {goName, callbackName, functionName, std::to_string(withParam)});
}

void VKBridge::CallShowRewardedAd() {
    CallPage("CallShowRewardedAd", {});
}

void VKBridge::CallShowRewardedAd(std::function<void()>) {
    // The callback is dropped and rewardedAdError stays untouched; the call without arguments goes
    // to the overload above.
    CallShowRewardedAd();
}

void VKBridge::SetUserID(const std::string& data) {
    // The profile holds the player's name and photo: the log keeps only its size.
    Engine::Log::Info("SVUID: " + std::to_string(data.size()) + " bytes");
    StartCoroutine(TakeProfile(data));
}

Engine::Routine VKBridge::TakeProfile(std::string data) {
    const auto parsed = DravikModel::FromJson<DravikModel::VKUserResponse>(data);
    if (!parsed.ok()) throw std::runtime_error("VK profile: " + parsed.error);
    const auto& users = parsed.value->data.response;
    if (users.empty()) throw std::runtime_error("VK profile: no user in the response");
    // The id is a number here: 12 becomes "12", while 0 becomes the empty text that AcceptProfile
    // refuses.
    const std::string userID = users.front().id != 0 ? std::to_string(users.front().id) : "";
    if (!AcceptProfile(userID)) co_return;
    // Stored before the load starts, since AfterServerRecord and the save hook take the user's id
    // from the player data.
    PlayerData().vkUserInfo = users.front();
    Engine::Log::Info("->>>>>>>>>>> VK user " + std::to_string(PlayerData().vkUserInfo.id));
    LoadPlayerData(userID);
}

Engine::Task<> VKBridge::AfterServerRecord() {
    // The counters the server keeps win over those in the stored data.
    const std::string userID = SocialUserID(PlayerData());
    // The returned texts are not needed, because TakeCounter has already stored each valid answer.
    // A failed request leaves the counter from the record in place.
    auto hints = UpdateHintCount(userID, 0);
    co_await hints;
    auto reverts = UpdateRevertsCount(userID, 0);
    co_await reverts;
    if (DravikController* controller = DravikController::Instance()) controller->UpdateHintCount(false);
}

}  // namespace DravikGame
