/*
 * Tests the small helpers that views rely on: the object pool, the screen shape checks and layout
 * fixers, the spinner, and the list functions. Most tests add a component to an object in a test
 * world, run frames where the component needs them, and read the object's state back. The screen
 * size belongs to the global device, so the tests that change it share a fixture that puts it
 * back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/device.h"
#include "engine/world_fixture.h"
#include "game/items_pool.h"
#include "game/utils.h"
#include "game/view_helpers.h"
#include "support/test_support.h"

using namespace DravikGame;
using Engine::GameObject;

using Pool = DravikTest::WorldTest;

TEST_F(Pool, ReturnedObjectsAreParkedAndHandedOutAgain) {
    auto& pool = world.CreateObject("pool").AddComponent<ItemsPool>();
    int built = 0;
    // Counts real constructions, so the test can tell a reused object from a new one.
    pool.itemTemplate = [&built](GameObject& parent) -> GameObject& {
        ++built;
        return parent.world().CreateObject("item", &parent);
    };
    GameObject& list = world.CreateObject("list");
    GameObject& first = pool.GetObject(list);
    GameObject& second = pool.GetObject(list);
    EXPECT_EQ(first.name(), "0");
    EXPECT_EQ(second.name(), "1");

    pool.ReturnObject(first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(first.parent(), &pool.gameObject());
    // The second way back: a pooled object finds its pool through its own PooledObject component.
    second.GetComponent<PooledObject>()->Return();

    // The first object was parked before the second, so the second comes out. It is active again
    // and moved from the pool to the list, and the build count stays at 2.
    GameObject& again = pool.GetObject(list);
    EXPECT_EQ(&again, &second) << "the last parked object comes out first";
    EXPECT_TRUE(again.activeSelf());
    EXPECT_EQ(again.parent(), &list);
    EXPECT_EQ(built, 2);
}

TEST_F(Pool, ReturningAForeignObjectOnlyWarns) {
    DravikTest::LogCapture log;
    auto& pool = world.CreateObject("pool").AddComponent<ItemsPool>();
    GameObject& stranger = world.CreateObject("stranger");
    // The stranger has no PooledObject component, so the pool logs a warning and neither parks nor
    // hides it.
    pool.ReturnObject(stranger);
    EXPECT_TRUE(log.Contains("stranger was returned to a pool is not pooledObject!"));
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_EQ(pool.Parked(), 0u);
}

namespace {

class Screen : public DravikTest::WorldTest {
protected:
    void Resize(int width, int height) { Engine::Device::Current().SetScreenSize(width, height); }
    // The device outlives the test, so later tests would otherwise inherit the last size set here.
    ~Screen() override { Resize(1080, 1920); }
};

}  // namespace

TEST_F(Screen, TallScreensAreNarrowerThanNineBySixteen) {
    struct Case {
        int width, height;
        bool tall;
    };
    // 9:16 is 0.5625. 1080x2340 gives about 0.46 and is tall, 1080x1920 gives exactly 0.5625 and
    // is not, so the comparison is strict.
    for (const Case c : {Case{1080, 2340, true}, Case{1080, 1920, false}, Case{1920, 1080, false}}) {
        Resize(c.width, c.height);
        EXPECT_EQ(Utils::IsTallScreen(), c.tall) << c.width << "x" << c.height;
    }
}

TEST_F(Screen, TallScreenFixersMoveTheirRectangles) {
    Resize(1000, 2500);
    GameObject& top = world.CreateObject("top");
    auto& byPercent = top.AddComponent<UnibrowFixerPercent>();
    GameObject& bar = world.CreateObject("bar");
    auto& byPoints = bar.AddComponent<UnibrowFixerPercent>();
    // The mode and the list of rectangles are set after the component was added but before the
    // first frame, which is when the fixers act.
    byPoints.byPercent = false;
    GameObject& moved = world.CreateObject("moved");
    moved.transform().offsetMin = {0, 10};
    moved.transform().offsetMax = {0, 110};
    byPoints.transforms = {&moved};
    GameObject& notch = world.CreateObject("notch");
    world.CreateObject("fixer").AddComponent<UnibrowFixer>().unibrowFixer = &notch;
    (void)byPercent;
    Frames(1);
    EXPECT_EQ(top.transform().offsetMax, (Engine::Vector2{0, -100})) << "4 % of 2500 pixels";
    // Both edges drop by 50, from 10 to -40 and from 110 to 60, so the rectangle moves and keeps
    // its height of 100.
    EXPECT_EQ(moved.transform().offsetMin.y, -40);
    EXPECT_EQ(moved.transform().offsetMax.y, 60);
    EXPECT_TRUE(notch.activeSelf());
}

TEST_F(Screen, BannerPanelIsTheLargestWholeBannerMultiple) {
    Resize(1080, 1920);
    GameObject& panel = world.CreateObject("banner");
    panel.AddComponent<AdsPanelResizer>();
    // No frame has run, so the size is set while the component is added. 711.1 by 111.1 keeps a
    // ratio of 6.4 to 1.
    const auto size = panel.transform().SizeDelta();
    EXPECT_NEAR(size.x, 711.1f, 0.05f);
    EXPECT_NEAR(size.y, 111.1f, 0.05f);
}

using ViewHelpers = DravikTest::WorldTest;

TEST_F(ViewHelpers, RotatorTurnsTwelveDegreesPerFrameAndStopResets) {
    GameObject& spinner = world.CreateObject("spinner");
    auto& rotator = spinner.AddComponent<Rotator>();
    // Stopping a spinner that was not started must do no harm.
    rotator.StopRotation();
    EXPECT_EQ(spinner.transform().rotation, 0);
    rotator.StartRotation();
    // A second start must not add a second routine: three frames at 12 degrees give 36, and two
    // routines would give 72.
    rotator.StartRotation();
    Frames(3);
    EXPECT_FLOAT_EQ(spinner.transform().rotation, 36) << "one spin routine only";
    rotator.StopRotation();
    // The extra frames show that no routine goes on turning after the reset.
    Frames(2);
    EXPECT_EQ(spinner.transform().rotation, 0);
}

TEST_F(ViewHelpers, HideOnDeviceHidesAtOnce) {
    GameObject& o = world.CreateObject("o");
    o.AddComponent<HideOnDevice>();
    // Checked without running a frame, so the object has to be hidden while the component is being
    // added.
    EXPECT_FALSE(o.activeSelf());
}

TEST(ExtensionsTest, ReplaceAndReplaceRange) {
    std::vector<int> list = {1, 2, 1, 3};
    Extensions::Replace(list, 1, 9);
    EXPECT_EQ(list, (std::vector<int>{9, 2, 9, 3}));
    // Positions 1 and 2 are overwritten and the rest of the list stays.
    Extensions::ReplaceRange(list, 1, 2, 0);
    EXPECT_EQ(list, (std::vector<int>{9, 0, 0, 3}));
    // Created after the first two calls, so the single line counted below belongs to the range
    // that runs past the end.
    DravikTest::LogCapture log;
    Extensions::ReplaceRange(list, 2, 10, 5);
    EXPECT_EQ(list, (std::vector<int>{9, 0, 5, 5})) << "a range past the end is cut to the list";
    EXPECT_EQ(log.Lines().size(), 1u);
}
