#pragma once

#include "services/social/social_bridge.h"

namespace DravikGame {

// The bridge inside VK. The page's profile becomes GData.vkUserInfo; after the player's data came
// from the server, the server's hint and cancel counters are read again.
class VKBridge final : public SocialBridge {
public:
    // The page's event with the outcome of a rewarded advertisement (0 or 1), which the page forwards
    // to the ads manager's OnVideoCompleted.
    static constexpr const char* REWARDED_AD_EVENT = "rewardedAdResult";

    // Also has the page forward its rewarded advertisement's outcome to the ads manager.
    void CallInit() override;
    void GetUserID(const std::string& goName, const std::string& functionName) override;
    void CallAddCallback(const std::string& goName, const std::string& callbackName,
                         const std::string& functionName, int withParam) override;
    void CallShowRewardedAd() override;
    // The ads managers' request: VK tells the outcome through its event, so there is no error action.
    void CallShowRewardedAd(std::function<void()> errorCallback) override;
    // `data` is a VKUserResponse; the first user of its response is the player.
    void SetUserID(const std::string& data) override;

protected:
    // The server's counters are read again.
    Engine::Task<> AfterServerRecord() override;

private:
    Engine::Routine TakeProfile(std::string data);
};

}  // namespace DravikGame
