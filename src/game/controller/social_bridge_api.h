#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/object/task.h"
#include "model/data/gdata.h"

namespace DravikGame {

// What the game and its windows ask of the social bridge: the hint and cancel counters the game
// server keeps for the player in the web variants inside VK and OK. The bridge belongs to the
// services layer, which builds on the game, so the game reaches it through this interface: the bridge
// installs a locator when it is created; outside the social networks there is none.
class ISocialBridge {
public:
    virtual ~ISocialBridge() = default;

    // Change the server's counter by `updateVal` (0 reads it). The server's answer becomes the player's
    // counter and is shown; the task yields the answer's text, none when the request failed.
    virtual Engine::Task<std::optional<std::string>> UpdateHintCount(std::string userID, int updateVal) = 0;
    virtual Engine::Task<std::optional<std::string>> UpdateRevertsCount(std::string userID,
                                                                        int updateVal) = 0;
    // Either of the two.
    using CounterUpdate = Engine::Task<std::optional<std::string>> (ISocialBridge::*)(std::string userID,
                                                                                      int updateVal);

    // The bridge, or none.
    static ISocialBridge* Instance() { return locator_ ? locator_() : nullptr; }
    static void SetLocator(std::function<ISocialBridge*()> locator) { locator_ = std::move(locator); }

private:
    static inline std::function<ISocialBridge*()> locator_;
};

// The player's id on the game server: the VK id in decimal inside VK, the OK uid inside OK; "" elsewhere
// and while the host page has not sent the profile.
inline std::string SocialUserID(const GData& data) {
    if (GData::isVK) return data.vkUserInfo.id != 0 ? std::to_string(data.vkUserInfo.id) : "";
    if (GData::isOK) return data.okUserInfo.uid;
    return "";
}

}  // namespace DravikGame
