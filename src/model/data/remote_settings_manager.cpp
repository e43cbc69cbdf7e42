#include "model/data/remote_settings_manager.h"

#include "engine/base/log.h"
#include "model/data/gdata.h"
#include "model/utils/platform.h"

namespace DravikGame {
namespace {

constexpr int HTTP_OK = 200;

// The suffix of the rate keys on this platform; none on the plain web, which reads no rate key.
const char* RateKeySuffix() {
    if (Utils::IsMobile()) return "";
    if (GData::isVK) return "VK";
    if (GData::isOK) return "OK";
    return nullptr;
}

}  // namespace

void RemoteSettingsManager::Init(GData& data, Engine::RemoteConfigService* service) {
    DeInit();
    if (service == nullptr) {
        Engine::Log::Warning("No remote configuration service: the remote settings keep their values");
        return;
    }
    data_ = &data;
    service_ = service;
    updatedHandler_ = service_->OnUpdated.Add(RemoteSettingsUpdated);
    completedHandler_ = service_->OnFetchCompleted.Add(RemoteSettingsDownloaded);
    service_->FetchNow();
}

void RemoteSettingsManager::DeInit() {
    if (service_ != nullptr) {
        service_->OnUpdated.Remove(updatedHandler_);
        service_->OnFetchCompleted.Remove(completedHandler_);
    }
    data_ = nullptr;
    service_ = nullptr;
}

void RemoteSettingsManager::RemoteSettingsDownloaded(bool fromServer, bool /*settingsChanged*/, int code) {
    if (code == HTTP_OK && fromServer) RemoteSettingsUpdated();
}

void RemoteSettingsManager::RemoteSettingsUpdated() {
    if (data_ == nullptr || service_ == nullptr) return;
    Engine::Log::Info("RemoteSettingsUpdated CALLED!");
    const auto settings = data_->RemoteSettings();
    auto& s = *settings;
    const auto& config = *service_;
    s.NeedUpdate = true;
    if (const char* suffix = RateKeySuffix()) {
        s.NewRateAppEnabled = config.GetBool(std::string("RateAppEnabled") + suffix, s.RateAppEnabled);
        s.NewOtherAppRateEnable =
            config.GetBool(std::string("OtherRateAppEnabled") + suffix, s.OtherAppRateEnable);
    }
    s.NewRemindRating = config.GetInt("RemindRating", s.RemindRating);
    s.NewEasyRandValue = config.GetFloat("EasyRandValue", s.EasyRandValue);
    s.NewMediumRandValue = config.GetFloat("MediumRandValue", s.MediumRandValue);
    s.NewHardRandValue = config.GetFloat("HardRandValue", s.HardRandValue);
    s.NewMasterRandValue = config.GetFloat("MasterRandValue", s.MasterRandValue);
    s.NewOtherAppRemindRating = config.GetInt("OtherAppRemindRating", s.OtherAppRemindRating);
    s.NewAdsDelay = config.GetInt("AdsDelay", s.AdsDelay);
    s.NewAdsType = config.GetString("AdsAfterLevelType", s.AdsType);
    s.NewRunPerPromo = config.GetInt("RunPerPromo", s.RunPerPromo);
    data_->SetRemoteSettings(settings);
    data_->Save(true, false, false, false, false);
}

}  // namespace DravikGame
