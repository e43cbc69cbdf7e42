/*
 * Fills the promotion window from its config and carries out the player's answer. Init takes the
 * promoted game's data and starts LoadIcon, and ShowIcon swaps the placeholder for the picture
 * once it is there. The three answers all end by closing the window, but only download and never
 * go through MarkAnswered; later leaves ShowPromo as it is.
 */
#include "ui/promo/other_game_promo_popup.h"

#include "engine/base/device.h"
#include "engine/object/sprite.h"
#include "engine/platform/settings/settings.h"
#include "model/data/analytics_manager.h"
#include "model/data/gdata.h"
#include "model/utils/platform.h"
#include "services/promo/cross_promo_loader.h"

namespace DravikGame::UI {

void OtherGamePromoPopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    info = cfg.Get<AppPromoData>().data;
    // Without data the window keeps its template look, and its buttons still close it.
    if (!info) return;
    if (description) description->SetText(info->Description);
    // Shows the placeholder before loading starts, so the window is never without a picture while
    // it waits.
    ShowIcon(nullptr);
    StartCoroutine(LoadIcon(info->Id));
}

// The id is taken by value because the coroutine uses it again after the wait, when the caller's
// string may be gone.
Engine::Routine OtherGamePromoPopup::LoadIcon(std::string id) {
    auto loading = CrossPromoLoader::LoadSavedTexture(id);
    const std::shared_ptr<const Engine::Bitmap> icon = co_await loading;
    ShowIcon(icon ? Engine::Sprite::Create("promo:" + id, *icon) : nullptr);
}

void OtherGamePromoPopup::ShowIcon(std::shared_ptr<const Engine::Sprite> sprite) {
    if (iconImg) {
        iconImg->sprite = sprite;
        iconImg->gameObject().SetActive(sprite != nullptr);
    }
    if (iconPlaceholder) iconPlaceholder->SetActive(sprite == nullptr);
}

std::string OtherGamePromoPopup::StoreAddress() const {
    const std::string package = std::string(PROMO_BUNDLE_ID) + (info ? info->Game : "");
    if (Utils::IsMobile()) return "market://details?id=" + package;
    return Engine::StoreWebAddress() + "/store/apps/details?id=" + package;
}

// Callers check info first, as it is dereferenced here. The loader is told even when there is no
// player data.
void OtherGamePromoPopup::MarkAnswered() {
    if (GData* data = gameData ? gameData() : nullptr) data->ShowPromo = false;
    CrossPromoLoader::PromoShown(info->Id);
}

void OtherGamePromoPopup::OnDownloadBtnClick() {
    if (info) {
        Engine::Device::Current().OpenURL(StoreAddress());
        AnalyticsManager::ReportDownloadPromo();
        MarkAnswered();
    }
    OnCloseButtonClick();
}

void OtherGamePromoPopup::OnLaterBtnClick() {
    AnalyticsManager::ReportDownloadPromoLater();
    OnCloseButtonClick();
}

void OtherGamePromoPopup::OnNeverBtnClick() {
    if (info) MarkAnswered();
    OnCloseButtonClick();
}

}  // namespace DravikGame::UI
