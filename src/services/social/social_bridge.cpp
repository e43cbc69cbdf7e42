/*
 * Creates the bridge for the current network and runs the player's data through it. Start waits
 * for the game controller, hooks uploads onto its saves and asks the page for the profile; the
 * page answers through OnHostMessage, and the network's own class checks the profile with
 * AcceptProfile and calls LoadPlayerData. That load repeats until the game server answers, and
 * serverDataTaken_ then opens the way for uploads. The hint and revert counters have their own
 * requests, which write straight into the controller's data.
 */
#include "services/social/social_bridge.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "engine/base/log.h"
#include "engine/object/awaitables.h"
#include "engine/object/world.h"
#include "game/controller/dravik_controller.h"
#include "game/session/variant.h"
#include "services/social/ok_bridge.h"
#include "services/social/vk_bridge.h"

namespace DravikGame {

using Engine::Log;
using RequestType = InternetHelper::RequestType;

namespace {

// One of the two counters the server keeps: where it is asked for, and where the game keeps and
// shows it.
struct ServerCounter {
    std::string_view path;
    // Pointers to members let one TakeCounter serve both counters: HINTS and REVERTS each name the
    // field to write and the controller method that shows it.
    std::int32_t GData::*count;
    void (DravikController::*refresh)(bool withDecrease);
};

constexpr ServerCounter HINTS{GameServer::UPDATE_HINTS, &GData::HintCount,
                              &DravikController::UpdateHintCount};
constexpr ServerCounter REVERTS{GameServer::UPDATE_REVERTS, &GData::RevertCount,
                                &DravikController::UpdateRevertCount};

// The whole text as a 32-bit integer; blanks around it are allowed.
std::optional<std::int32_t> ParseCounter(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    std::int32_t value = 0;
    // from_chars skips no blanks and stops at the first character it cannot use, hence the
    // trimming above and the check of the end below. " 12\n" gives 12; "12a", "+5" and 3000000000
    // (too large for 32 bits) give none.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The server's answer becomes the player's counter, shown without using one.
void TakeCounter(const ServerCounter& counter, const std::string& answer) {
    const auto value = ParseCounter(answer);
    if (!value) {
        Log::Error("The game server's counter answer is not a number");
        return;
    }
    // An answer of -1 is refused and the counter keeps its old value, though UpdateCounter still
    // returns the text to its caller.
    if (*value == -1) {
        Log::Error("Update hint count! Smth wrong!");
        return;
    }
    // Looked up only now that the answer is here, since the controller may have gone while the
    // request was running.
    DravikController* controller = DravikController::Instance();
    if (!controller) return;
    controller->Data().*counter.count = *value;
    (controller->*counter.refresh)(false);
}

Engine::Task<std::optional<std::string>> UpdateCounter(ServerCounter counter, std::string userID,
                                                       int updateVal) {
    InternetHelper* helper = InternetHelper::Instance();
    if (!helper) co_return std::nullopt;
    GameServer::QueryValues values{{"uid", std::move(userID)}};
    // Zero leaves u_val out, which is how VKBridge reads a counter without changing it. For user
    // 12 a value of 3 asks with "uid=12&u_val=3".
    if (updateVal != 0) values.emplace_back("u_val", std::to_string(updateVal));
    const std::string url =
        GameServer::GetUrl(GData::BaseAppUrl, counter.path, values, SocialBridge::GetSuffix());
    auto request = helper->RequestTaskVal(RequestType::GET, url, {}, {});
    std::optional<std::string> answer = co_await request;
    if (answer) TakeCounter(counter, *answer);
    co_return answer;
}

// The address and the form are taken by value: UploadSaveData does not wait for the task, so the
// coroutine must own what it sends.
Engine::Task<> Upload(std::string url, InternetHelper::Form form) {
    InternetHelper* helper = InternetHelper::Instance();
    if (!helper) co_return;
    auto request = helper->RequestTaskVal(RequestType::POST, std::move(url), std::move(form), {});
    co_await request;
}

}  // namespace

SocialBridge* SocialBridge::Instance() {
    // Tested before Init, because a late call during shutdown could otherwise create the bridge
    // anew. Callers must expect null, here and outside the social networks.
    if (isShuttingDown) {
        Log::Warning("Social bridge is shutting down");
        return nullptr;
    }
    Init();
    return instance;
}

void SocialBridge::Init() {
    if (instance || !Variant::InSocialNetwork()) return;
    Engine::GameObject& object = Engine::World::Current().CreateObject(OBJECT_NAME);
    if (GData::isVK)
        instance = &object.AddComponent<VKBridge>();
    else
        instance = &object.AddComponent<OKBridge>();
    // The locator calls Instance each time instead of keeping the pointer, so its users also get
    // null during shutdown.
    ISocialBridge::SetLocator([]() -> ISocialBridge* { return Instance(); });
    AdsHost::SetCurrent(instance);
}

// Withdraws what Init registered besides the singleton itself. A locator left in place could
// create a new bridge the next time it is used.
void SocialBridge::ResetStatics() {
    SingletonBase::ResetStatics();
    ISocialBridge::SetLocator({});
    AdsHost::SetCurrent(nullptr);
}

void SocialBridge::OnDestroy() {
    SingletonBase::OnDestroy();
    // Another host may have been set in the meantime; only this bridge's own registration is
    // withdrawn.
    if (AdsHost::Current() == this) AdsHost::SetCurrent(nullptr);
}

std::optional<std::string> SocialBridge::CallPage(std::string_view function,
                                                  const std::vector<std::string>& arguments) {
    Engine::HostPage& page = Engine::HostPage::Current();
    // A missing page is an ordinary case and passes without a log line, while a page that lacks
    // the function is worth a warning.
    if (!page.IsAvailable()) return std::nullopt;
    auto result = page.Call(function, arguments);
    if (!result) Log::Warning("The host page has no " + std::string(function));
    return result;
}

std::string SocialBridge::CallGetBaseAppUrl() {
    // CallPage would also yield nothing without a page, but silently; the test is repeated here
    // for the sake of the warning.
    if (!Engine::HostPage::Current().IsAvailable()) {
        Log::Warning("Its not webgl version or run in editor!");
        return "";
    }
    return CallPage("CallGetBaseAppUrl", {}).value_or("");
}

std::string SocialBridge::GetSuffix() {
    return CallPage("GetSuffix", {}).value_or("");
}

bool SocialBridge::CallIsAdsScriptsLoaded() {
    // Only the exact text "true" counts. Without a page or without the function the empty text
    // compares unequal and the result is false.
    return CallPage("CallIsAdsScriptsLoaded", {}).value_or("") == "true";
}

// This and the two functions below do nothing unless a network overrides them: VKBridge overrides
// all three, OKBridge only the one that takes a callback.
void SocialBridge::CallAddCallback(const std::string&, const std::string&, const std::string&, int) {}

void SocialBridge::CallShowRewardedAd() {}

void SocialBridge::CallShowRewardedAd(std::function<void()>) {}

void SocialBridge::CallVKApiCall(const std::string& method, const std::string& cParams,
                                 const std::string& goName, const std::string& functionName,
                                 const std::string& additParam) {
    CallPage("CallVKApiCall", {method, cParams, goName, functionName, additParam});
}

void SocialBridge::CallOKApiCall(const std::string& parameters, const std::string& goName,
                                 const std::string& functionName, const std::string& additParam) {
    CallPage("CallOKApiCall", {parameters, goName, functionName, additParam});
}

void SocialBridge::JSMethodCallback(const std::string&) {}

void SocialBridge::Start() {
    StartCoroutine(StartOnceTheDataExist());
}

Engine::Routine SocialBridge::StartOnceTheDataExist() {
    // The bridge may come before the game screen (the ads managers need the page from the start);
    // the profile is asked for only once there are player data to fill with it.
    for (;;) {
        DravikController* controller = DravikController::Instance();
        if (controller) break;
        co_await Engine::NextFrame{};
    }
    // The hook goes in before the profile is asked for, so it is already there when
    // TakeStartupData saves a new player's data.
    SendSavesToServer();
    CallInit();
    // The page is given this object and method as the address of its answer, which comes back
    // through OnHostMessage.
    GetUserID(OBJECT_NAME, SET_USER_ID);
}

void SocialBridge::SendSavesToServer() {
    DravikController* controller = DravikController::Instance();
    if (!controller) return;
    // The hook lives inside the data it reads, so the reference cannot outlive it.
    GData& data = controller->Data();
    data.OnSaved = [&data](const SavedTexts& texts) {
        // Looked up at each save and not captured, so the hook holds no pointer to a bridge that
        // may be gone; without one the save is simply not sent.
        SocialBridge* bridge = Instance();
        if (!bridge) return;
        if (!bridge->serverDataTaken_) {
            // exchange returns the flag's old value, so the warning appears once per bridge and
            // not at every save.
            if (!std::exchange(bridge->toldSavesStayLocal_, true))
                Log::Warning("The player's data are saved on this device only until the game server's "
                             "data have been loaded");
            return;
        }
        bridge->UploadSaveData(SocialUserID(data), texts.gdata, texts.curgame, texts.history, texts.stats);
    };
}

GData& SocialBridge::PlayerData() {
    DravikController* controller = DravikController::Instance();
    if (!controller) throw std::runtime_error("there is no player data to fill");
    return controller->Data();
}

bool SocialBridge::AcceptProfile(const std::string& userID) {
    // Both spellings of a missing id are refused: VKBridge turns a numeric 0 into an empty text,
    // and a text id may arrive as "0".
    if (userID.empty() || userID == "0") {
        Log::Error("The host page sent a profile without an id; it is refused");
        return false;
    }
    // An empty profileId_ means that no profile has been taken yet. After "12", another "12"
    // passes and restarts the load, while "13" is refused.
    if (!profileId_.empty() && profileId_ != userID) {
        Log::Error("The host page sent the profile of " + userID + " after that of " + profileId_ +
                   "; it is refused: one run of the game keeps one player");
        return false;
    }
    profileId_ = userID;
    return true;
}

void SocialBridge::LoadPlayerData(std::string userID) {
    // The earlier load is stopped first, so that two of them never fill the same player data side
    // by side.
    load_.Stop();
    load_ = StartCoroutine(LoadUntilAnswered(std::move(userID)));
}

Engine::Routine SocialBridge::LoadUntilAnswered(std::string userID) {
    // The waits are 2, 4, 8, 16 and 32 seconds, then 60 each time, because doubling 32 gives 64
    // and the limit cuts it.
    for (float wait = FIRST_RETRY_SECONDS;; wait = std::min(2 * wait, LAST_RETRY_SECONDS)) {
        // The message is carried out of the handler because C++ does not allow co_await inside a
        // catch block; the waiting happens after it.
        std::string failure;
        try {
            auto startup = TakeStartupData(userID);
            // False means a new player: the routine ends and AfterServerRecord is skipped. An
            // exception, also the one PlayerData throws without a controller, leads to another
            // try.
            if (!co_await startup) co_return;
            break;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        Log::Warning("Could not load the player's data from the game server (" + failure +
                     "); trying again in " + std::to_string(static_cast<int>(wait)) + " s");
        co_await Engine::WaitForSeconds{wait};
    }
    // Kept outside the try block, so a failure in this step does not load the record again.
    auto after = AfterServerRecord();
    co_await after;
}

Engine::Task<> SocialBridge::AfterServerRecord() {
    co_return;
}

Engine::Task<bool> SocialBridge::TakeStartupData(std::string userID) {
    auto request = GetSaveData<DravikModel::DravikSaveDataSoc>(std::move(userID));
    const std::shared_ptr<DravikModel::DravikSaveDataSoc> record = co_await request;
    // Throwing turns a missing record into a retry by LoadUntilAnswered. It also comes before the
    // flag is set, so uploads stay closed.
    if (!record) throw std::runtime_error("the game server sent no startup data");
    GData& data = PlayerData();
    // Set before the branches below, because the save hook sends nothing while this is false and a
    // new player's Save must find it open. PlayerData is called earlier, so its exception leaves
    // the flag alone.
    serverDataTaken_ = true;
    if (record->status != "ok") {
        // A new player: what this device holds so far goes to the server.
        if (data.IsDataLoaded)
            data.Save();
        else
            data.MakeBasicInit(true);
        co_return false;
    }
    // The server's record wins over a fresh start made while it could not be had.
    data.FillGDataFromSaveSoc(*record);
    if (DravikController* controller = DravikController::Instance()) {
        controller->UpdateHintCount(false);
        controller->UpdateRevertCount(false);
    }
    co_return true;
}

bool SocialBridge::OnHostMessage(std::string_view method, const std::string& argument) {
    if (method == SET_USER_ID) {
        SetUserID(argument);
    } else if (method == JS_METHOD_CALLBACK) {
        JSMethodCallback(argument);
    } else if (method == REWARDED_AD_ERROR) {
        // The callback is moved out before it runs. A repeated error message then runs nothing,
        // and a callback that asks for another advertisement can store a new one without losing
        // it.
        if (auto callback = std::exchange(rewardedAdError, {})) callback();
    } else {
        return false;
    }
    return true;
}

void SocialBridge::UploadSaveData(const std::string& userID, const std::string& jsonGData,
                                  const std::string& jsonCurrSave, const std::string& jsonHistory,
                                  const std::string& jsonStats) {
    Upload(GameServer::UploadUrl(GData::BaseAppUrl, GetSuffix()),
           GameServer::UploadForm(userID, jsonGData, jsonCurrSave, jsonHistory, jsonStats,
                                  GameServer::UploadSalt()));
}

Engine::Task<std::shared_ptr<DravikModel::StatsContainer>> SocialBridge::GetUserStats(
    std::string userID, InternetHelper::ErrorHandler onError) {
    InternetHelper* helper = InternetHelper::Instance();
    if (!helper) co_return nullptr;
    const std::string url = GameServer::GetUrl(GData::BaseAppUrl, GameServer::GET_INFO,
                                               {{"uid", std::move(userID)}}, GetSuffix());
    auto request =
        helper->RequestTaskJson<DravikModel::StatsContainer>(RequestType::GET, url, {}, std::move(onError));
    co_return co_await request;
}

// Not a coroutine itself: it hands on the task of UpdateCounter, which uses no member of this
// bridge object.
Engine::Task<std::optional<std::string>> SocialBridge::UpdateHintCount(std::string userID, int updateVal) {
    return UpdateCounter(HINTS, std::move(userID), updateVal);
}

Engine::Task<std::optional<std::string>> SocialBridge::UpdateRevertsCount(std::string userID, int updateVal) {
    return UpdateCounter(REVERTS, std::move(userID), updateVal);
}

}  // namespace DravikGame
