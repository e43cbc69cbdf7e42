#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/object/game_object.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/text.h"
#include "services/promo/app_promo_info.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame {
class GData;
}

namespace DravikGame::UI {

// The cross-promotion window (APP_PROMO): another of the maker's games with its icon and text, and
// three answers: download (its store page), later, never. The data key "data" holds the
// std::shared_ptr<AppPromoInfo> of the promoted game. Without its saved icon the window shows a
// neutral tile in its place.
class OtherGamePromoPopup : public SimplePopup {
public:
    // The common prefix of the maker's package identifiers.
    static constexpr const char* PROMO_BUNDLE_ID = "com.morvanta.";

    // Where the window finds the player data (the game controller's); none leaves it alone.
    static inline std::function<GData*()> gameData;

    Engine::Ref<Engine::Image> iconImg;
    Engine::Ref<Engine::GameObject> iconPlaceholder;
    Engine::Ref<Engine::Text> description;
    std::shared_ptr<AppPromoInfo> info;

    void Init(const WindowConfig& cfg) override;
    void OnDownloadBtnClick();
    void OnLaterBtnClick();
    void OnNeverBtnClick();

    // The promoted game's store page: the store app's address on a phone, the store's web page
    // (the "storeWebUrl" setting) elsewhere.
    std::string StoreAddress() const;

private:
    // Never offered again: the player data's ShowPromo is cleared and the loader marks it shown.
    void MarkAnswered();
    // The saved icon once it is decoded; the neutral tile until then, and when there is none.
    Engine::Routine LoadIcon(std::string id);
    void ShowIcon(std::shared_ptr<const Engine::Sprite> sprite);
};

// The window's template.
Engine::GameObject& OtherGamePromoPopupTemplate(Engine::GameObject& parent);

}  // namespace DravikGame::UI
