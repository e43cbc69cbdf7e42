/*
 * These tests check the toolkit's geometry, with y pointing up. The first ones build objects in a
 * world, set anchors, offsets, pivot, rotation or a layout group, and read back rectangles and
 * positions. The text tests call the layout functions directly and compare the lines or the chosen
 * font size. Their widths are worked out from an estimated character width of 0.55 times the font
 * size, so they do not depend on a real font.
 */
#include <gtest/gtest.h>

#include "engine/object/world.h"
#include "engine/toolkit/widgets/layout_group.h"
#include "engine/toolkit/widgets/text_layout.h"
#include "engine/world_fixture.h"

using namespace Engine;
using DravikTest::WorldTest;

using RectLayout = WorldTest;

TEST_F(RectLayout, AnchorsOffsetsAndPivotPlaceTheRectangle) {
    GameObject& panel = world.CreateObject("panel");
    panel.transform().Place({0, 0}, {1000, 800}, {40, 100}, {0, 0});  // lower-left corner at (40, 100)
    GameObject& child = world.CreateObject("child", &panel);
    // The anchors span the parent's whole top edge and the offsets move inwards from it. The width
    // is 1000 - 10 - 10 = 980, and the height is -10 - (-210) = 200.
    child.transform().anchorMin = {0, 1};
    child.transform().anchorMax = {1, 1};
    child.transform().offsetMin = {10, -210};
    child.transform().offsetMax = {-10, -10};
    child.transform().pivot = {0.5f, 0.5f};

    const Rect rect = child.transform().GetRect();
    EXPECT_FLOAT_EQ(rect.width, 980);
    EXPECT_FLOAT_EQ(rect.height, 200);
    // The pivot is the child's centre. Across, it is 500 from the panel's left edge; down, it is
    // 110 below the top, midway between 10 and 210.
    EXPECT_EQ(child.transform().WorldPosition(), (Vector2{40 + 500, 100 + 800 - 110}));

    child.transform().SetLocalPosition({0, 0});
    EXPECT_EQ(child.transform().WorldPosition(), (Vector2{40, 100})) << "local (0, 0) is the parent's pivot";
    EXPECT_FLOAT_EQ(child.transform().GetRect().width, 980) << "moving keeps the size";
}

TEST_F(RectLayout, WorldToLocalUndoesRotationAndScale) {
    GameObject& spinner = world.CreateObject("spinner");
    spinner.transform().Place({0, 0}, {100, 50}, {500, 500});
    spinner.transform().rotation = 90;
    spinner.transform().scale = {2, 2};
    // Scale comes first, then rotation: (10, 5) becomes (20, 10), turned by 90 degrees (-10, 20),
    // and added to the position (490, 520).
    const Vector2 world_point = spinner.transform().LocalToWorld({10, 5});
    // The rotation goes through floating-point sine and cosine, so the results are compared with a
    // tolerance.
    EXPECT_NEAR(world_point.x, 500 - 10, 1e-3);
    EXPECT_NEAR(world_point.y, 500 + 20, 1e-3);
    const Vector2 back = spinner.transform().WorldToLocal(world_point);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 5, 1e-3);
}

TEST_F(RectLayout, VerticalAndGridGroupsStackFromTheTopAndFitTheirHeight) {
    GameObject& content = world.CreateObject("content");
    // The pivot is the top-left corner at height 1000, so the top stays there when Rebuild
    // replaces the height of 10.
    content.transform().Place({0, 0}, {600, 10}, {0, 1000}, {0, 1});
    auto& list = content.AddComponent<VerticalLayoutGroup>();
    list.spacing = 10;
    for (float h : {100.0f, 50.0f}) {
        GameObject& row = world.CreateObject("row", &content);
        row.transform().SetSize({0, h});
    }
    GameObject& hiddenRow = world.CreateObject("hidden", &content);
    hiddenRow.transform().SetSize({0, 500});
    hiddenRow.SetActive(false);
    list.Rebuild();
    // The visible rows and one gap give 100 + 10 + 50 = 160; neither the hidden row's 500 nor a
    // second gap is added.
    EXPECT_FLOAT_EQ(content.transform().GetRect().height, 160) << "hidden rows take no room";
    // The second row begins 110 below the top, after the first row and the gap, and its centre is
    // half of its 50 lower.
    EXPECT_FLOAT_EQ(content.children()[1]->transform().WorldPosition().y, 1000 - 110 - 25);

    GameObject& grid = world.CreateObject("grid");
    grid.transform().Place({0, 0}, {600, 10}, {0, 1000}, {0, 1});
    auto& cells = grid.AddComponent<GridLayoutGroup>();
    cells.cellSize = {100, 100};
    cells.spacing = {20, 20};
    cells.columns = 3;
    for (int i = 0; i < 4; ++i)
        world.CreateObject("cell", &grid);
    cells.Rebuild();
    // Four cells in three columns need two rows: 2 * 100 + 20 = 220.
    EXPECT_FLOAT_EQ(grid.transform().GetRect().height, 220);
    // The fourth cell opens the second row, which begins 120 below the top, so its centre is at x
    // 50 and 170 below the top.
    EXPECT_EQ(grid.children()[3]->transform().WorldPosition(), (Vector2{50, 1000 - 120 - 50}));
}

// The estimated font (tests open no font) is 0.55 em per character for the regular face.
TEST(TextLayoutTest, WrapsBetweenWordsAndKeepsExplicitBreaks) {
    // At size 20 a character is 11 wide, so eight fit. "one two" takes seven, while adding "three"
    // would need 13.
    const TextLayout layout = LayoutText("one two three\nfour", FontFace::Regular, 20, 11 * 8, true);
    EXPECT_EQ(layout.lines, (std::vector<std::string>{"one two", "three", "four"}));
    // The width of 10 is less than one character, yet without wrapping the text stays on one line.
    const TextLayout unwrapped = LayoutText("one two three", FontFace::Regular, 20, 10, false);
    EXPECT_EQ(unwrapped.lines.size(), 1u);
}

TEST(TextLayoutTest, AWrappedParagraphDoesNotEndInOneWordWhenTheLineBeforeCanGiveItOne) {
    struct Case {
        const char* text;
        float characters;  // the width, in characters of 11 units
        std::vector<std::string> lines;
    };
    // In the first case, filling lines greedily would give "one two three" and "four"; "three"
    // moves down because "three four" has 10 of the 15 characters allowed. The second case shows
    // that the rule applies to each paragraph by itself.
    const Case cases[] = {
        {"one two three four", 15, {"one two", "three four"}},
        {"one two three\nfour five six seven", 15, {"one two three", "four five", "six seven"}},
        {"one two three", 8, {"one two", "three"}},  // "two three" would not fit
        {"alpha beta", 6, {"alpha", "beta"}},        // no line has a word to give
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LayoutText(c.text, FontFace::Regular, 20, c.characters * 11, true).lines, c.lines);
    }
}

TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFitsAndFallsBackToTheMinimum) {
    // Ten characters at size s are 5.5 s wide: 550 wide fits size 100 on one line.
    EXPECT_EQ(LayoutBestFit("abcdefghij", FontFace::Regular, 10, 100, {550, 200}, false).fontSize, 100);
    // Ten characters at size 50 are exactly 275 wide, so a size that just fits is accepted.
    EXPECT_EQ(LayoutBestFit("abcdefghij", FontFace::Regular, 10, 100, {275, 200}, false).fontSize, 50);
    // Even the minimum size of 10 needs a width of 55, so the result may be larger than the box.
    EXPECT_EQ(LayoutBestFit("abcdefghij", FontFace::Regular, 10, 100, {5, 5}, false).fontSize, 10);
}
