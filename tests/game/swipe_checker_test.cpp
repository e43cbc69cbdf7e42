/*
 * Feeds pointer input through the world's queue and notes which events the swipe area sends back.
 * A drag counts as a swipe only if it is both long and quick enough, and a tap gives a click. The
 * fixture's listeners store the events in its fields for the tests to compare; input is given in
 * canvas points, while the area reports points from its own corner.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/toolkit/widgets/image.h"
#include "engine/world_fixture.h"
#include "game/input/ui_swipe_checker.h"

using namespace DravikGame;
using Engine::Vector2;

namespace {

// A touch area of 600 x 400 whose local origin is its lower-left corner, at canvas (100, 200).
class TouchArea : public DravikTest::WorldTest {
protected:
    TouchArea() {
        Engine::GameObject& object = world.CreateObject("area");
        object.transform().Place({0, 0}, {600, 400}, {100, 200}, {0, 0});
        object.AddComponent<Engine::Image>();
        area = &object.AddComponent<UISwipeChecker>();
        area->SwipeProceedEvent.AddListener([this](SwipeType type, Vector2) { swipes.push_back(type); });
        area->ClickEvent.AddListener([this](Vector2 at) { clicks.push_back(at); });
        area->SwipeStartEvent.AddListener([this](Vector2 at) { start = at; });
        area->SwipeEndEvent.AddListener([this] { ++ends; });
        Frames(1);
    }
    // Presses at `from`, moves to `to` in equal steps over `seconds`, releases (canvas points).
    void Drag(Vector2 from, Vector2 to, float seconds) {
        // Rounded to whole frames, one move in each: 0.3 s at 60 frames a second gives 18 moves,
        // so the drag takes that long in game time.
        const int steps = static_cast<int>(seconds / FRAME + 0.5f);
        std::vector<Engine::InputEvent> moves;
        for (int i = 1; i <= steps; ++i)
            moves.emplace_back(Engine::PointerMove{
                from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))});
        // No frame runs between the press and the first move, so both arrive in the same one.
        world.QueueInput(Engine::PointerDown{from});
        for (const Engine::InputEvent& move : moves) {
            world.QueueInput(move);
            Frames(1);
        }
        world.QueueInput(Engine::PointerUp{to});
        Frames(1);
    }

    UISwipeChecker* area = nullptr;
    std::vector<SwipeType> swipes;
    std::vector<Vector2> clicks;
    std::optional<Vector2> start;
    int ends = 0;
};

}  // namespace

TEST_F(TouchArea, AQuickLongEnoughDragIsASwipeOfItsDirection) {
    struct Case {
        Vector2 from, to;
        float seconds;
        std::optional<SwipeType> swipe;
    };
    // Half the area is 300 across and 200 up. (Half the diagonal is never reached by a drag that
    // stays below both, so the area never reports BOTH.)
    const Case cases[] = {
        {{150, 400}, {500, 400}, 0.3f, SwipeType::HORIZONTAL},
        {{150, 400}, {500, 400}, 0.6f, std::nullopt},  // too slow
        {{400, 250}, {400, 480}, 0.2f, SwipeType::VERTICAL},
        {{200, 300}, {350, 380}, 0.2f, std::nullopt},  // too short
    };
    // The first drag goes 350 across, over the limit of 300, and the third 230 up, over 200. The
    // last goes 150 across and 80 up, short of both.
    for (const Case& c : cases) {
        swipes.clear();
        Drag(c.from, c.to, c.seconds);
        if (c.swipe) {
            ASSERT_EQ(swipes.size(), 1u) << c.from.x << "," << c.from.y << " " << c.seconds;
            EXPECT_EQ(swipes[0], *c.swipe);
        } else {
            EXPECT_TRUE(swipes.empty()) << c.from.x << "," << c.from.y << " " << c.seconds;
        }
    }
    // `ends` is not cleared between the cases: each of the four drags ends once, whether or not it
    // was a swipe.
    EXPECT_EQ(ends, 4);
    EXPECT_TRUE(clicks.empty()) << "a released drag is no click";
}

TEST_F(TouchArea, PointsAreInTheAreasOwnCoordinates) {
    Drag({160, 260}, {400, 260}, 0.1f);
    ASSERT_TRUE(start.has_value());
    // Canvas (160, 260) less the corner (100, 200).
    EXPECT_EQ(*start, (Vector2{60, 60})) << "the drag starts where it was pressed";
    Tap({130, 590});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (Vector2{30, 390}));
    // x = 50 lies left of the area, which begins at 100, so the count of clicks stays at one.
    Tap({50, 300});
    EXPECT_EQ(clicks.size(), 1u) << "outside the area";
}
