#pragma once

#include "services/social/social_bridge.h"

namespace DravikGame {

// The bridge inside OK. The page's profile becomes GData.okUserInfo; the counters come with the
// player's data.
class OKBridge final : public SocialBridge {
public:
    void CallInit() override;
    void GetUserID(const std::string& goName, const std::string& functionName) override;
    using SocialBridge::CallShowRewardedAd;
    // The page calls the bridge's OnRewardedAdError when it has no advertisement; that runs
    // `errorCallback`.
    void CallShowRewardedAd(std::function<void()> errorCallback) override;
    // `data` is an OKUsersResponse; the first user of its response is the player.
    void SetUserID(const std::string& data) override;

protected:
    void JSMethodCallback(const std::string& json) override;

private:
    Engine::Routine TakeProfile(std::string data);
};

}  // namespace DravikGame
