#pragma once

#include <vector>

namespace DravikGame {

// Platform queries the game branches on.
struct Utils {
    // The phone experience (true) or the browser variant (false).
    static bool IsMobile();
    // Screen width / screen height, in pixels.
    static float GetAspectRatio();
    // Narrower than 9:16.
    static bool IsTallScreen() { return GetAspectRatio() < TALL_SCREEN_RATIO; }

    static constexpr float TALL_SCREEN_RATIO = 0.5625f;
};

// Operations on lists of integers.
struct Extensions {
    static void Replace(std::vector<int>& list, int toReplace, int replaceVal);
    // Sets the elements from start to end, both included; both must lie inside the list.
    static void ReplaceRange(std::vector<int>& list, int start, int end, int replaceVal);
};

}  // namespace DravikGame
