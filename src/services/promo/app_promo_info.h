#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/bitmap.h"

namespace DravikGame {

// One of the maker's other games, in one language, as the promotion list offers it.
struct AppPromoInfo {
    // Stored, in the server's answer and in the saved list.
    std::string Id;  // also the name of the picture's file
    std::string ImageUrl;
    std::string Description;
    bool IsActive = false;
    std::string Game;      // the promoted app's package name after the maker's common prefix
    std::string Lang;      // "ru", "ua" or "en"
    bool IsShown = false;  // the player has answered this promotion

    // Only while the app runs.
    std::shared_ptr<const Engine::Bitmap> ImageTexture;
    bool ImageLoaded = false;
    bool ImageNeedsSave = false;  // downloaded in this run and to be written to its file

    // Same picture address, text, flags and language; the id and the game are not compared.
    bool Equals(const AppPromoInfo& o) const {
        return ImageUrl == o.ImageUrl && Description == o.Description && IsActive == o.IsActive &&
               IsShown == o.IsShown && Lang == o.Lang;
    }
};

// The promotion list, in the server's order with new entries appended.
class AppPromoInfoContainer {
public:
    std::vector<std::shared_ptr<AppPromoInfo>> appsList;

    const std::vector<std::shared_ptr<AppPromoInfo>>& GetAllApps() const { return appsList; }
    std::vector<std::shared_ptr<AppPromoInfo>> GetAllApps(const std::string& lang) const;
    // Appends the entry unless it promotes this game itself.
    void AddApp(std::shared_ptr<AppPromoInfo> newInfo);
    // Active, not yet answered, in that language, in list order.
    std::vector<std::shared_ptr<AppPromoInfo>> GetActiveApps(const std::string& lang) const;
    // One of GetActiveApps(lang), uniformly at random; null when there is none.
    std::shared_ptr<AppPromoInfo> GetRandomApp(const std::string& lang) const;
    // Every entry has its picture (true for an empty list).
    bool IsReady() const;
};

template <class V>
void Describe(V& v, AppPromoInfo& x) {
    v("id", x.Id);
    v("imageUrl", x.ImageUrl);
    v("description", x.Description);
    v("isActive", x.IsActive);
    v("game", x.Game);
    v("lan", x.Lang);
    v("isShown", x.IsShown);
}

template <class V>
void Describe(V& v, AppPromoInfoContainer& x) {
    v("appsList", x.appsList);
}

}  // namespace DravikGame
