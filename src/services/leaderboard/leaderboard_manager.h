#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/object/routine.h"
#include "engine/object/singleton_base.h"
#include "engine/object/sprite.h"
#include "engine/platform/host/host_page.h"
#include "services/leaderboard/leaderboard_container.h"

namespace DravikGame {

// The leaderboard of the web variants: the board of the best-rated players from the game server,
// the names and photos of its players from the social network, and a cache of the photos shown.
// It lives on a scene object of the game screen and registers itself there; on phones the object
// removes itself.
//
// The names and photos are asked of the host page: inside VK with CallVKApiCall("users.get",
// "user_ids=<ids>&fields=photo_100"), inside OK with CallOKApiCall("method=users.getInfo&uids=<ids>
// &fields=first_name,last_name,pic128x128", …, "0"), where <ids> is the board's id list (the uids
// in double quotes, separated by commas). The page answers by calling "OnUsersGot" of the object
// "LeaderboardManager" with a VKUserResponse or an OKUsersResponse.
class LeaderboardManager : public Engine::SingletonBase<LeaderboardManager>,
                           public Engine::HostMessageReceiver {
public:
    static constexpr int SIZE = 50;
    static constexpr const char* LEADERBOARDS_URL = "php/get_leaders.php?cnt={0}";
    static constexpr const char* OBJECT_NAME = "LeaderboardManager";
    static constexpr const char* ON_USERS_GOT = "OnUsersGot";
    // How often the completion check looks, and how long it waits for the board and its players.
    static constexpr float CHECK_STEP = 0.1f;
    static constexpr float LOAD_TIMEOUT = 20.0f;

    // The registered manager; none is created here.
    static LeaderboardManager* Instance() { return instance; }

    bool IsAllLoaded = false;
    // Set by the leaderboard window: true once everything is loaded, false when the board failed or
    // did not come in time. Every load ends in one of the two.
    std::function<void(bool)> AllIsLoadedCallback;
    std::shared_ptr<LeaderBoardContainer> LoadedContainer;

    void Awake() override;

    // Starts a fresh load, dropping the previous board.
    void LoadData();

    bool IsImageLoaded(std::int64_t uid) const;
    Engine::SpriteRef GetPhoto(std::int64_t uid) const;
    // The first photo of a uid stays; a second one is refused with a warning.
    void SetPhoto(std::int64_t uid, Engine::SpriteRef photo);

    // The host page's answer to the user lookup.
    void OnUsersGot(const std::string& json);
    bool OnHostMessage(std::string_view method, const std::string& argument) override;

private:
    Engine::Routine CheckAllIsLoaded(std::function<void()> callback);
    Engine::Routine LoadLeadersData();
    void LoadLeaderboardsErrorHandler(const std::string& error);
    // The load is over without a board.
    void Fail();
    // Asks the host page for the names and photos of the board's players.
    static void AskForUsers(const std::string& ids);

    std::map<std::int64_t, Engine::SpriteRef> loadedImages;
    // A load was started and has not ended yet.
    bool loading_ = false;
    Engine::RoutineHandle checkAllIsLoaded;
};

}  // namespace DravikGame
