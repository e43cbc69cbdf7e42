#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/routine.h"
#include "engine/object/singleton_base.h"
#include "engine/object/task.h"
#include "engine/platform/host/host_page.h"
#include "game/controller/social_bridge_api.h"
#include "records/game_stats.h"
#include "services/ads/ads_host.h"
#include "services/internet/internet_helper.h"
#include "services/social/server_requests.h"

namespace DravikGame {

// The game's one link to the outside in the web variants inside VK and OK: the host page's
// functions and calls in on one side, the game's own server on the other. The bridge is abstract;
// VKBridge and OKBridge supply what differs between the two networks. Without a host page (the phone
// app) every host call is inert: it does nothing and yields an empty or false value.
//
// The host page calls in by object and method name: "SocialBridge" takes "SetUserID" (the player's
// profile), "JSMethodCallback" (the page's generic reply) and "OnRewardedAdError" (the page has no
// rewarded advertisement to show).
class SocialBridge : public Engine::SingletonBase<SocialBridge>,
                     public Engine::HostMessageReceiver,
                     public ISocialBridge,
                     public AdsHost {
public:
    static constexpr const char* OBJECT_NAME = "SocialBridge";
    // The methods the host page calls.
    static constexpr const char* SET_USER_ID = "SetUserID";
    static constexpr const char* JS_METHOD_CALLBACK = "JSMethodCallback";
    static constexpr const char* REWARDED_AD_ERROR = "OnRewardedAdError";
    // The first and the longest wait before the player's data are asked for again.
    static constexpr float FIRST_RETRY_SECONDS = 2.0f;
    static constexpr float LAST_RETRY_SECONDS = 60.0f;

    // The bridge, created on first use inside VK (a VKBridge) or OK (an OKBridge); none elsewhere,
    // and none (after a warning) once it is shutting down.
    static SocialBridge* Instance();
    static void Init();
    static void ResetStatics();

    // --- The host page ---

    // The server's base address as the page knows it.
    static std::string CallGetBaseAppUrl();
    // Extra query parameters the page wants on every server request.
    static std::string GetSuffix();
    // Whether the page's advertisement scripts have loaded.
    bool CallIsAdsScriptsLoaded() override;
    // Initialises the page's social-network interface.
    virtual void CallInit() = 0;
    // Asks the page for the player's profile; the page answers by calling `functionName` of `goName`
    // with the profile's JSON.
    virtual void GetUserID(const std::string& goName, const std::string& functionName) = 0;
    // Has the page forward its event `callbackName` to `functionName` of `goName`, with the event's
    // argument when `withParam` is 1.
    virtual void CallAddCallback(const std::string& goName, const std::string& callbackName,
                                 const std::string& functionName, int withParam);
    // Asks the page to show a rewarded advertisement (VK).
    virtual void CallShowRewardedAd();
    // The same, running `errorCallback` when the page has no advertisement (OK); the ads managers'
    // request.
    void CallShowRewardedAd(std::function<void()> errorCallback) override;
    // Has the page call an API method of its network; the reply goes to `functionName` of `goName`,
    // with `additParam` handed back.
    void CallVKApiCall(const std::string& method, const std::string& cParams, const std::string& goName,
                       const std::string& functionName, const std::string& additParam);
    void CallOKApiCall(const std::string& parameters, const std::string& goName,
                       const std::string& functionName, const std::string& additParam);
    // The page's call with the player's profile as JSON; returns at once, the work goes on by itself.
    virtual void SetUserID(const std::string& data) = 0;

    bool OnHostMessage(std::string_view method, const std::string& argument) override;
    // The ads managers and the store lose their host with the bridge.
    void OnDestroy() override;
    // Once the game controller holds the player's data: has every save sent to the server,
    // initialises the page's interface and asks for the profile.
    void Start() override;

    // --- The game server ---

    // Sends the player's four texts (as in their files) to the server; started and not awaited, the
    // answer is not examined and a failed upload is lost.
    void UploadSaveData(const std::string& userID, const std::string& jsonGData,
                        const std::string& jsonCurrSave, const std::string& jsonHistory,
                        const std::string& jsonStats);

    // The player's data: none when the request failed or the body was empty; a body that is not JSON
    // of T fails the task.
    template <DravikModel::DescribedRecord T>
    static Engine::Task<std::shared_ptr<T>> GetSaveData(std::string userID) {
        InternetHelper* helper = InternetHelper::Instance();
        if (!helper) co_return nullptr;
        const std::string url = GameServer::GetUrl(GData::BaseAppUrl, GameServer::STARTUP_INFO,
                                                   {{"uid", std::move(userID)}}, GetSuffix());
        auto request = helper->RequestTaskJson<T>(InternetHelper::RequestType::GET, url, {}, {});
        co_return co_await request;
    }

    // Another player's statistics; `onError` runs when the request fails, and the task then yields none.
    static Engine::Task<std::shared_ptr<DravikModel::StatsContainer>> GetUserStats(
        std::string userID, InternetHelper::ErrorHandler onError);

    Engine::Task<std::optional<std::string>> UpdateHintCount(std::string userID, int updateVal) override;
    Engine::Task<std::optional<std::string>> UpdateRevertsCount(std::string userID, int updateVal) override;

protected:
    // The page's generic reply.
    virtual void JSMethodCallback(const std::string& json);

    // Calls the page's function; none without a page or when the page has no such function.
    static std::optional<std::string> CallPage(std::string_view function,
                                               const std::vector<std::string>& arguments);

    Engine::Routine StartOnceTheDataExist();
    // Every save of the controller's player data is sent on to the server as well, once the server's
    // data have been taken: until then saves stay on this device, so that a start without them can
    // never replace the player's record on the server.
    static void SendSavesToServer();
    // The player data of the game controller; throws when there is none.
    static GData& PlayerData();
    // The page's profile is the one of this run: false, with a log line, for a profile without an
    // id or with an id other than the one taken before.
    bool AcceptProfile(const std::string& userID);
    // Loads the player's data for `userID` from the server, asking again with growing waits until an
    // answer comes; a later profile of the same player starts the load afresh.
    void LoadPlayerData(std::string userID);
    // After a known player's data were filled from the server's record.
    virtual Engine::Task<> AfterServerRecord();

    // The callback of the rewarded advertisement last asked for with an error action.
    std::function<void()> rewardedAdError;

private:
    Engine::Routine LoadUntilAnswered(std::string userID);
    // One load: filled from the server's record, or a new player (saved at once) when the server
    // holds none. False when no record came (the request failed, the body was empty or not a record).
    Engine::Task<bool> TakeStartupData(std::string userID);

    std::string profileId_;
    Engine::RoutineHandle load_;
    // The server's data (or its word that the player is new) have been taken.
    bool serverDataTaken_ = false;
    bool toldSavesStayLocal_ = false;
};

}  // namespace DravikGame
