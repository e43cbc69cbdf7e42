#pragma once

#include "model/data/gdata.h"
#include "model/utils/platform.h"

// Which build of the game runs: the phone app, or the browser's plain web page or its variants
// inside the VK and OK social networks.
namespace DravikGame::Variant {

inline bool InSocialNetwork() {
    return GData::isVK || GData::isOK;
}

inline bool PlainWeb() {
    return !Utils::IsMobile() && !InSocialNetwork();
}

}  // namespace DravikGame::Variant
