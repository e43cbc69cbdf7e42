#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/device.h"
#include "engine/platform/host/host_page.h"
#include "engine/platform/storage/data_folder.h"
#include "game/controller/dravik_controller.h"
#include "services/internet/internet_helper.h"
#include "services/social/social_bridge.h"
#include "support/network/network_test.h"
#include "support/temp_dir.h"

namespace DravikTest {

// A host page that answers the functions it is given and writes down every call with its arguments.
class RecordingHostPage final : public Engine::HostPage {
public:
    bool IsAvailable() const override { return true; }
    std::optional<std::string> Call(std::string_view function,
                                    const std::vector<std::string>& arguments) override {
        calls.push_back({std::string(function), arguments});
        const auto answer = answers.find(std::string(function));
        if (answer == answers.end()) return std::nullopt;
        return answer->second;
    }

    struct PageCall {
        std::string function;
        std::vector<std::string> arguments;
    };
    std::map<std::string, std::string> answers;
    std::vector<PageCall> calls;
};

// A game controller of the browser without a screen, with the player's data in a temporary folder, a host
// page of the test's own and the game server on a local port; the social network is chosen by the test.
class BridgeTest : public NetworkTest {
protected:
    static constexpr const char* SUFFIX = "sfx=1";

    BridgeTest() {
        // The social networks are the browser's variants.
        Engine::Device::Current().SetMobilePlatform(false);
        Engine::DataFolder::SetCurrentRoot(dir.Path());
        auto hostPage = std::make_unique<RecordingHostPage>();
        page = hostPage.get();
        page->answers = {{"GetSuffix", SUFFIX}, {"CallInit", ""}, {"GetUserID", ""}};
        Engine::HostPage::SetCurrent(std::move(hostPage));
        world.OnFrameStart.AddListener([this] { Engine::HostPage::Current().Dispatch(world); });
        ResetSingletons();
        DravikGame::GData::BaseAppUrl = server.Url("/");
    }
    ~BridgeTest() override {
        world.Quit();
        ResetSingletons();
        Engine::HostPage::SetCurrent(nullptr);
        Engine::DataFolder::SetCurrentRoot({});
        DravikGame::GData::isVK = DravikGame::GData::isOK = false;
        DravikGame::GData::BaseAppUrl.clear();
        Engine::Device::Current().SetMobilePlatform(true);
    }

    static void ResetSingletons() {
        DravikGame::DravikController::ResetStatics();
        DravikGame::SocialBridge::ResetStatics();
        DravikGame::InternetHelper::ResetStatics();
    }

    // The controller, then the bridge of the network, as the game screen makes them.
    void StartIn(bool vk) {
        DravikGame::GData::isVK = vk;
        DravikGame::GData::isOK = !vk;
        world.CreateObject("Game").AddComponent<DravikGame::DravikController>();
        DravikGame::SocialBridge::Init();
        world.Frame(FRAME);
    }
    DravikGame::SocialBridge& Bridge() { return *DravikGame::SocialBridge::Instance(); }
    DravikGame::GData& Data() { return DravikGame::DravikController::Instance()->Data(); }

    // The page calls the bridge.
    void PageCalls(const std::string& method, const std::string& argument) {
        Engine::HostPage::Current().Post({DravikGame::SocialBridge::OBJECT_NAME, method, argument});
    }

    TempDir dir;
    RecordingHostPage* page = nullptr;
};

}  // namespace DravikTest
