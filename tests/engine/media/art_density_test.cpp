/*
 * Checks that a picture is painted once for its key and painted again into the same sprite when
 * the density changes, whether that is set directly or follows the screen. The paint function
 * counts its calls, so the tests can tell a repaint from a cached answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/device.h"
#include "engine/media/art/pictures.h"
#include "engine/world_fixture.h"

using namespace Engine;
using Engine::Art::Pictures;

namespace {

// A square picture `units` across at every density, which counts how often it was painted.
class Density : public DravikTest::WorldTest {
protected:
    // Density and screen size outlast the test, so they are put back for the next one.
    ~Density() override {
        Pictures::SetPixelsPerUnit(1.0f);
        Device::Current().SetScreenSize(1080, 1920);
    }
    SpriteRef Square(const std::string& key, float units) {
        return Pictures::Get(key, [this, units](float ppu) {
            ++painted;
            const int side = Pictures::Pixels(units, ppu);
            return Sprite::Create("square", Bitmap(side, side), ppu);
        });
    }
    int painted = 0;
};

}  // namespace

TEST_F(Density, APictureIsPaintedOnceAndPaintedAgainInPlaceForAnotherDensity) {
    const SpriteRef first = Square("density square", 100);
    EXPECT_EQ(Square("density square", 100), first) << "asked again, the same sprite";
    EXPECT_EQ(painted, 1);
    // Copied now, because the sprite behind first is changed in place.
    const std::uint64_t id = first->id;
    const auto bitmap = first->bitmap;

    Pictures::SetPixelsPerUnit(1.0f);
    EXPECT_EQ(painted, 1) << "the same density paints nothing";

    Pictures::SetPixelsPerUnit(0.5f);
    EXPECT_EQ(painted, 2);
    // 100 units at 0.5 pixels each.
    EXPECT_EQ(first->width(), 50) << "the sprite every image holds shows the new picture";
    EXPECT_FLOAT_EQ(first->pixelsPerUnit, 0.5f);
    EXPECT_NE(first->id, id) << "backends make its texture again";
    EXPECT_NE(first->bitmap, bitmap);

    EXPECT_EQ(Square("density other", 10)->width(), 5) << "a new picture is painted for the density in force";
}

TEST_F(Density, FollowingTheScreenPaintsAgainOnceTheNewSizeHasHeld) {
    world.referenceSize = {1080, 1920};
    Device::Current().SetScreenSize(1080, 1920);
    const SpriteRef square = Square("followed square", 200);
    Art::FollowScreenDensity(world);
    Frames(30);
    EXPECT_EQ(painted, 1) << "the screen fits the pictures already";

    // A window dragged through sizes, then left at half the canvas (letterboxed: the height decides).
    for (int width : {900, 800, 700}) {
        // For each of these widths the height gives the smaller scale, 960 / 1920 = 0.5, against
        // 700 / 1080 = 0.65 for the narrowest. Three frames per size are too few for it to settle.
        Device::Current().SetScreenSize(width, 960);
        Frames(3);
    }
    EXPECT_EQ(painted, 1) << "nothing is painted while the size keeps changing";
    Seconds(Art::SETTLE_SECONDS + 0.05f);
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(square->width(), 100);
    EXPECT_FLOAT_EQ(Pictures::PixelsPerUnit(), 0.5f);
    Frames(30);
    EXPECT_EQ(painted, 2);

    // A turned screen with another canvas (the other layout) keeps the density: nothing to paint.
    world.referenceSize = {1920, 1080};
    // 960 / 1920 and 540 / 1080 are both 0.5, the density already in force.
    Device::Current().SetScreenSize(960, 540);
    Seconds(1);
    EXPECT_EQ(painted, 2);
}
