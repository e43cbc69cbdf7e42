/*
 * Pins down pausing by holds. The state stays paused while at least one hold counts, holds of the
 * same reason add up, and the listener hears a reason when its first hold arrives and again when
 * its last one goes. A hold ends by Release, by leaving its scope or by having another assigned
 * over it.
 */
#include "game/session/pause.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using DravikGame::PauseHold;
using DravikGame::PauseReason;
using DravikGame::PauseState;

TEST(Pauses, EachHoldCountsUntilItsOwnReleaseAndTheListenerHearsTheFirstAndTheLast) {
    auto state = std::make_shared<PauseState>();
    std::vector<PauseReason> told;
    state->onChanged = [&told](PauseReason reason) { told.push_back(reason); };
    EXPECT_FALSE(state->IsPaused());

    PauseHold settings(state, PauseReason::Settings);
    PauseHold again(state, PauseReason::Settings);
    PauseHold store(state, PauseReason::Store);
    EXPECT_EQ(told, (std::vector<PauseReason>{PauseReason::Settings, PauseReason::Store}));

    settings.Release();
    settings.Release();  // a second release of the same hold gives nothing back
    EXPECT_TRUE(state->IsPausedBy(PauseReason::Settings)) << "the other settings hold still counts";
    {
        // The move passes the count on without ending it, so `told` gets no entry here; the
        // Settings entry comes when `moved` goes.
        PauseHold moved = std::move(again);
        EXPECT_FALSE(again.Holds());
        EXPECT_TRUE(moved.Holds());
    }
    EXPECT_FALSE(state->IsPausedBy(PauseReason::Settings)) << "the moved hold went at the end of its scope";
    EXPECT_TRUE(state->IsPaused());
    store = PauseHold();
    EXPECT_FALSE(state->IsPaused()) << "assigning over a hold releases it";
    EXPECT_EQ(told, (std::vector<PauseReason>{PauseReason::Settings, PauseReason::Store,
                                              PauseReason::Settings, PauseReason::Store}));
}

TEST(Pauses, AHoldThatOutlivesItsStateReleasesNothing) {
    auto state = std::make_shared<PauseState>();
    PauseHold hold(state, PauseReason::Advert);
    // The hold does not keep the state alive, so its later Release has nothing to reach.
    state.reset();
    EXPECT_FALSE(hold.Holds());
    hold.Release();
}
