/*
 * Puts a LeaderboardManager into the world and records how its loads end. StartManagerIn must come
 * before Manager(), which dereferences the instance; each finished load then adds its result to
 * outcomes.
 */
#pragma once

#include <string>
#include <vector>

#include "services/leaderboard/leaderboard_manager.h"
#include "services/social/bridge_fixture.h"

namespace DravikTest {

// A manager in the game screen of a social network, with the host page answering its lookups.
class LeaderboardTest : public BridgeTest {
protected:
    LeaderboardTest() { DravikGame::LeaderboardManager::ResetStatics(); }
    ~LeaderboardTest() override { DravikGame::LeaderboardManager::ResetStatics(); }

    void StartManagerIn(bool vk) {
        StartIn(vk);
        // The calls themselves answer with nothing; a test posts the players' names later as a
        // message.
        page->answers["CallVKApiCall"] = page->answers["CallOKApiCall"] = "";
        world.CreateObject(DravikGame::LeaderboardManager::OBJECT_NAME)
            .AddComponent<DravikGame::LeaderboardManager>();
        Manager().AllIsLoadedCallback = [this](bool loaded) { outcomes.push_back(loaded); };
    }
    DravikGame::LeaderboardManager& Manager() { return *DravikGame::LeaderboardManager::Instance(); }
    const RecordingHostPage::PageCall* LastCall(const std::string& function) const {
        // Searching from the back finds the latest call; the result points into page->calls, not
        // at a copy.
        for (auto call = page->calls.rbegin(); call != page->calls.rend(); ++call)
            if (call->function == function) return &*call;
        return nullptr;
    }

    std::vector<bool> outcomes;
};

}  // namespace DravikTest
