/*
 * Copies the staged remote settings over the active ones once per fetch, with NeedUpdate as the
 * mark that RemoteSettingsUpdated sets and this code clears.
 */
#include "model/data/remote_settings_update.h"

#include "engine/base/log.h"
#include "records/record_text.h"

namespace DravikModel {

void UpdateFromRemoteSettings(GameRemoteSettings& s) {
    Engine::Log::Info("   UpdateFromRemoteSettings " + FormatBool(s.NeedUpdate));
    if (!s.NeedUpdate) return;
    // A new remote value needs a line here as well as in RemoteSettingsUpdated; without it the
    // value would be staged but never become active.
    s.RateAppEnabled = s.NewRateAppEnabled;
    s.RemindRating = s.NewRemindRating;
    s.EasyRandValue = s.NewEasyRandValue;
    s.MediumRandValue = s.NewMediumRandValue;
    s.HardRandValue = s.NewHardRandValue;
    s.MasterRandValue = s.NewMasterRandValue;
    s.OtherAppRateEnable = s.NewOtherAppRateEnable;
    s.OtherAppRemindRating = s.NewOtherAppRemindRating;
    s.AdsDelay = s.NewAdsDelay;
    s.AdsType = s.NewAdsType;
    s.RunPerPromo = s.NewRunPerPromo;
    // Without this, a later call would copy the same staged values again and undo changes made to
    // the active ones since.
    s.NeedUpdate = false;
    Engine::Log::Info("Values: " + FormatBool(s.RateAppEnabled) + " " + std::to_string(s.RemindRating) + " " +
                      FormatFloat(s.EasyRandValue) + " " + FormatFloat(s.MediumRandValue) + " " +
                      FormatFloat(s.HardRandValue) + " " + FormatFloat(s.MasterRandValue) + " " +
                      std::to_string(s.OtherAppRemindRating) + " " + FormatBool(s.OtherAppRateEnable) + " " +
                      std::to_string(s.AdsDelay) + " " + s.AdsType + " " + std::to_string(s.RunPerPromo));
}

}  // namespace DravikModel
