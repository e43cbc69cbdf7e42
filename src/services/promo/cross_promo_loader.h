#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/bitmap.h"
#include "engine/object/task.h"
#include "services/promo/app_promo_info.h"

namespace DravikGame {

// Keeps the list of the maker's other games to promote: restores the list saved at the previous run,
// fetches the current one once per start, merges the two, downloads the pictures it lacks (one at a
// time, in list order) and keeps list and pictures in the data folder.
//
// The list comes from a server and is not trusted: an entry whose id is not a safe file name
// (IsSafePromoId) is dropped with a warning, only http and https picture addresses are fetched, and
// lists, entries and pictures beyond the limits below are refused. An entry whose picture cannot be
// had keeps no picture; it is still offered, and the next refresh tries its picture again.
class CrossPromoLoader {
public:
    static constexpr const char* PROMO_FILE = "promo.dat";
    static constexpr const char* IMAGES_FOLDER = "PromoImages";
    static constexpr const char* PROMO_PATH = "php/cross_v2.php";
    static constexpr const char* PROMO_QUERY = "?net=gp";

    static constexpr std::size_t MAX_LIST_BYTES = 1 << 20;
    static constexpr std::size_t MAX_ENTRIES = 100;
    static constexpr std::size_t MAX_PICTURE_BYTES = 4 << 20;
    // A promotion picture is an icon; bigger ones would only cost memory.
    static constexpr int MAX_PICTURE_SIDE = 1024;

    // The current list; none before the first InitPromoLoader.
    static inline std::shared_ptr<AppPromoInfoContainer> promoAppsInfos;
    // Raised when a refresh has merged the fetched list.
    static inline std::function<void()> LoaderInitialized;

    // Restores the saved list and, when the connectivity check succeeds, starts the refresh, which
    // runs on by itself. The task ends with the check. While a load or refresh runs, a new call does
    // nothing.
    static Engine::Task<> InitPromoLoader();
    // A game to promote now in the player's language; none when there is nothing to offer.
    static std::shared_ptr<AppPromoInfo> GetRandomPromo();
    // The player answered the promotion of `appID`: it is not offered again, in any language.
    static void PromoShown(const std::string& appID);

    // The picture saved for the entry `name`, or none.
    static Engine::Task<std::shared_ptr<const Engine::Bitmap>> LoadSavedTexture(std::string name);
    static void SaveTextureAsPNG(const Engine::Bitmap& texture, const std::string& name);
    static void Save();
    // The list at `url`: none after a network error or for an empty body; a body that is not a list
    // fails the task with JsonParseError.
    static Engine::Task<std::shared_ptr<AppPromoInfoContainer>> LoadInfos(std::string url);
    // The picture at `url`, or none.
    static Engine::Task<std::shared_ptr<const Engine::Bitmap>> LoadTexture(std::string url);

    // "ru", "ua" or "en" for the player's language.
    static std::string GetLangID();
    // The "promoListUrl" setting, else the game server's base address + PROMO_PATH + PROMO_QUERY.
    static std::string GetPromoUrl();

    static bool IsBusy() { return busy > 0; }
    // Back to the state of a process that never loaded the list (a new app run in the same process).
    static void ResetStatics();

private:
    // Counts the loads and refreshes in progress; it lives in the coroutine's frame, so a refresh that
    // is torn down with the world still releases the loader.
    struct BusyScope {
        BusyScope() { ++busy; }
        ~BusyScope() { --busy; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
    };
    static Engine::Task<> Refresh();
    static void LoadSavedList();

    static inline int busy = 0;
};

}  // namespace DravikGame
