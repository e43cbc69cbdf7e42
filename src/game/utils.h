#pragma once

#include <string>
#include <vector>

#include "model/utils/platform.h"

// Screen queries the game branches on, beside the platform query Utils::IsMobile.
namespace DravikGame::Utils {

// Narrower than 9:16.
inline constexpr float TALL_SCREEN_RATIO = 0.5625f;

// Screen width / screen height, in pixels.
float GetAspectRatio();
inline bool IsTallScreen() {
    return GetAspectRatio() < TALL_SCREEN_RATIO;
}

// The host page's functions of the browser build: open an address in a new browser tab, flush the
// browser's file storage, apply the full-screen mode. Without a host page each only logs the
// warning "Non WebGL version!".
void OpenURLInNewTab(const std::string& url);
void JSFileSystemSync();
void UpdateScreenMode();

}  // namespace DravikGame::Utils

namespace DravikGame {

// Operations on lists of integers.
struct Extensions {
    static void Replace(std::vector<int>& list, int toReplace, int replaceVal);
    // Sets the elements from start to end, both included; a range reaching outside the list is cut
    // to it, with a warning.
    static void ReplaceRange(std::vector<int>& list, int start, int end, int replaceVal);
};

}  // namespace DravikGame
