#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/bitmap.h"

namespace DravikTest {

// Writes the screen as `name`.png into the folder DRAVIK_SCREENSHOT_DIR names (created when
// missing), for people to look at; nothing when it is unset.
void WriteScreenshot(const Engine::Bitmap& screen, const std::string& name);

// Screens show dates in UTC, so that they look the same in every time zone.
void ShowDatesInUtc();

// Each block of `factor` x `factor` pixels becomes one, their average; the picture's last rows and
// columns that make no whole block are dropped.
Engine::Bitmap ScaleDown(const Engine::Bitmap& picture, int factor);

// Screens compared with stored reference pictures, below the tests' source folder: the screen is
// scaled down by SCALE, its colours rounded to 16 steps a channel, and may differ from its
// reference by up to COLOUR_TOLERANCE in a channel, and by more in at most MAX_DIFFERING_SHARE of
// its pixels, so that a changed layout, colour or text fails while a rounding of the rasterizer's
// edges does not. On a mismatch the scaled screen and a picture of its differences (in red, over a
// faded copy of the reference) go into a temporary folder that the failure names. With
// DRAVIK_UPDATE_REFERENCES set, every screen is written as its new reference instead: review the
// pictures before committing them.
class ReferencePictures {
public:
    static constexpr int SCALE = 4;
    static constexpr int COLOUR_TOLERANCE = 24;
    static constexpr double MAX_DIFFERING_SHARE = 0.002;

    // `folder` is below tests/, as "ui/windows/references".
    explicit ReferencePictures(std::string folder) : folder_(std::move(folder)) {}

    static bool Updating();

    // The screen against the reference `name`.png in the folder.
    ::testing::AssertionResult Matches(const Engine::Bitmap& screen, const std::string& name) const;

private:
    std::string folder_;
};

}  // namespace DravikTest
