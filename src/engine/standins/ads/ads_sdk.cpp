/*
 * Keeps the installed SDK in CurrentService and checks application keys by form alone.
 */
#include "engine/standins/ads/ads_sdk.h"

#include <algorithm>

#include "engine/base/current_service.h"

namespace Engine {

AdsSdk* AdsSdk::Current() {
    return CurrentService<AdsSdk>::Get();
}

std::unique_ptr<AdsSdk> AdsSdk::SetCurrent(std::unique_ptr<AdsSdk> sdk) {
    return CurrentService<AdsSdk>::Set(std::move(sdk));
}

bool IsValidAdsKey(std::string_view key) {
    constexpr std::size_t KEY_LENGTH = 48;
    // The length is compared first; uppercase A to F is refused.
    return key.size() == KEY_LENGTH && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace Engine
