#pragma once

#include <cstdint>
#include <string>

namespace DravikModel {

// Tuning values from the remote configuration service. Fetched values are staged in the New…
// fields and become active at the next start, so a running game never changes its tuning.
struct GameRemoteSettings {
    bool NeedUpdate = false;
    bool RateAppEnabled = true;
    float EasyRandValue = 0.82f;
    float MediumRandValue = 0.88f;
    float HardRandValue = 0.94f;
    float MasterRandValue = 1.0f;
    std::int32_t RemindRating = 3;
    bool OtherAppRateEnable = true;
    std::int32_t OtherAppRemindRating = 10;
    std::int32_t AdsDelay = 180;
    std::string AdsType = "skippable";
    std::int32_t RunPerPromo = 10;

    bool NewRateAppEnabled = true;
    std::int32_t NewRemindRating = 3;
    float NewEasyRandValue = 0.82f;
    float NewMediumRandValue = 0.88f;
    float NewHardRandValue = 0.94f;
    float NewMasterRandValue = 1.0f;
    bool NewOtherAppRateEnable = true;
    std::int32_t NewOtherAppRemindRating = 10;
    std::int32_t NewAdsDelay = 300;
    std::string NewAdsType = "skippable";
    std::int32_t NewRunPerPromo = 10;
};

}  // namespace DravikModel
