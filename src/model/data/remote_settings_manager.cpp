/*
 * Fetches the remote values and writes them into the staged New fields of the player's remote
 * settings, leaving the active fields alone. Init subscribes to the service's two events and
 * starts the fetch; both handlers lead to RemoteSettingsUpdated, which stages the values, sets
 * NeedUpdate and saves. The state is static, so one service and one GData are served at a time,
 * and both must live until DeInit.
 */
#include "model/data/remote_settings_manager.h"

#include "engine/base/log.h"
#include "model/data/gdata.h"
#include "model/data/record_checks.h"
#include "model/data/value_checks.h"
#include "model/utils/platform.h"

namespace DravikGame {
namespace {

constexpr int HTTP_OK = 200;

// The suffix of the rate keys on this platform; none on the plain web, which reads no rate key.
const char* RateKeySuffix() {
    // Mobile is asked first, so the VK and OK flags count only elsewhere. An empty suffix means
    // the plain key names are read, while null means the rate keys are not read at all.
    if (Utils::IsMobile()) return "";
    if (GData::isVK) return "VK";
    if (GData::isOK) return "OK";
    return nullptr;
}

// A fetched number outside the range the game uses (an infinity included) is ignored: the staged
// value is then the fallback, as for a key the service does not have.
template <class T>
T Checked(const std::string& key, T value, T min, T max, T fallback) {
    if (InRange(value, min, max)) return value;
    Engine::Log::Warning("Remote setting " + key + " = " + NumberText(value) + " ignored (outside " +
                         NumberText(min) + " to " + NumberText(max) + ")");
    return fallback;
}

// The fallback serves twice: for a key the service lacks and for a number out of range. A fetched
// 1.5 is above the limit of 1.0, so the fallback is staged.
float Multiplier(const Engine::RemoteConfigService& config, const std::string& key, float fallback) {
    return Checked(key, config.GetFloat(key, fallback), RemoteLimits::MIN_MULTIPLIER,
                   RemoteLimits::MAX_MULTIPLIER, fallback);
}

int Count(const Engine::RemoteConfigService& config, const std::string& key, int fallback, int max) {
    return Checked(key, config.GetInt(key, fallback), 0, max, fallback);
}

}  // namespace

void RemoteSettingsManager::Init(GData& data, Engine::RemoteConfigService* service) {
    // Drops the subscriptions of an earlier Init, so that calling it again does not handle each
    // event twice.
    DeInit();
    if (service == nullptr) {
        Engine::Log::Warning("No remote configuration service: the remote settings keep their values");
        return;
    }
    data_ = &data;
    service_ = service;
    updated_ = service_->OnUpdated.Subscribe(RemoteSettingsUpdated);
    completed_ = service_->OnFetchCompleted.Subscribe(RemoteSettingsDownloaded);
    // Comes last, so that data_, service_ and the subscriptions are in place for whatever the
    // fetch reports.
    service_->FetchNow();
}

void RemoteSettingsManager::DeInit() {
    updated_.Reset();
    completed_.Reset();
    data_ = nullptr;
    service_ = nullptr;
}

void RemoteSettingsManager::RemoteSettingsDownloaded(bool fromServer, bool /*settingsChanged*/, int code) {
    // Other answers, such as one that did not come from the server, leave the staged values as
    // they are.
    if (code == HTTP_OK && fromServer) RemoteSettingsUpdated();
}

void RemoteSettingsManager::RemoteSettingsUpdated() {
    if (data_ == nullptr || service_ == nullptr) return;
    Engine::Log::Info("RemoteSettingsUpdated CALLED!");
    const auto settings = data_->RemoteSettings();
    auto& s = *settings;
    const auto& config = *service_;
    // Tells UpdateFromRemoteSettings that there are staged values to take over. Each fallback
    // below is the active value, so a missing key stages no change.
    s.NeedUpdate = true;
    if (const char* suffix = RateKeySuffix()) {
        s.NewRateAppEnabled = config.GetBool(std::string("RateAppEnabled") + suffix, s.RateAppEnabled);
        s.NewOtherAppRateEnable =
            config.GetBool(std::string("OtherRateAppEnabled") + suffix, s.OtherAppRateEnable);
    }
    s.NewRemindRating = Count(config, "RemindRating", s.RemindRating, RemoteLimits::MAX_RUNS);
    s.NewEasyRandValue = Multiplier(config, "EasyRandValue", s.EasyRandValue);
    s.NewMediumRandValue = Multiplier(config, "MediumRandValue", s.MediumRandValue);
    s.NewHardRandValue = Multiplier(config, "HardRandValue", s.HardRandValue);
    s.NewMasterRandValue = Multiplier(config, "MasterRandValue", s.MasterRandValue);
    s.NewOtherAppRemindRating =
        Count(config, "OtherAppRemindRating", s.OtherAppRemindRating, RemoteLimits::MAX_RUNS);
    s.NewAdsDelay = Count(config, "AdsDelay", s.AdsDelay, RemoteLimits::MAX_ADS_DELAY);
    // The service's key has another name than the field.
    s.NewAdsType = config.GetString("AdsAfterLevelType", s.AdsType);
    s.NewRunPerPromo = Count(config, "RunPerPromo", s.RunPerPromo, RemoteLimits::MAX_RUNS);
    // The settings are handed back before Save, so that the saved data holds the staged values.
    data_->SetRemoteSettings(settings);
    data_->Save(true, false, false, false, false);
}

}  // namespace DravikGame
