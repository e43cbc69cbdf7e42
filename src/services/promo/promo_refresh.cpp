// The refresh of the cross-promotion list: the fetched list merged into the current one, and the
// pictures it lacks downloaded one at a time.
#include <map>

#include "engine/base/log.h"
#include "model/data/gdata.h"
#include "services/promo/cross_promo_loader.h"

namespace DravikGame {

using Engine::Log;

namespace {

using Entry = std::shared_ptr<AppPromoInfo>;
using Picture = std::shared_ptr<const Engine::Bitmap>;
// The pictures fetched in this pass by address; a failed download is kept as none, so that every
// address is asked for once per pass.
using PassPictures = std::map<std::string, Picture>;

Entry FindEntry(const AppPromoInfoContainer& list, const AppPromoInfo& like) {
    for (const Entry& entry : list.appsList)
        if (entry->Id == like.Id && entry->Lang == like.Lang) return entry;
    return nullptr;
}

void GivePicture(AppPromoInfo& entry, Picture picture, bool fetched) {
    entry.ImageLoaded = picture != nullptr;
    entry.ImageNeedsSave = fetched && entry.ImageLoaded;
    entry.ImageTexture = std::move(picture);
}

// Gives the entry the picture at its address: the one this pass fetched already, else a download.
// Either way the picture is written to the entry's own file at the next save, so that entries with
// different ids that share an address each find their picture in their file.
Engine::Task<> FetchPicture(Entry entry, PassPictures* pictures) {
    auto known = pictures->find(entry->ImageUrl);
    if (known == pictures->end()) {
        Picture picture = co_await CrossPromoLoader::LoadTexture(entry->ImageUrl);
        known = pictures->emplace(entry->ImageUrl, std::move(picture)).first;
    }
    GivePicture(*entry, known->second, true);
}

// The picture saved for the entry's id; when there is none (its download failed in an earlier run), a
// new download.
Engine::Task<> SavedOrFetchedPicture(Entry entry, PassPictures* pictures) {
    auto saved = CrossPromoLoader::LoadSavedTexture(entry->Id);
    GivePicture(*entry, co_await saved, false);
    if (!entry->ImageLoaded) co_await FetchPicture(entry, pictures);
}

}  // namespace

Engine::Task<> CrossPromoLoader::Refresh() {
    BusyScope scope;
    try {
        PassPictures pictures;
        bool saveNeeded = false;
        // Named first: a temporary argument inside co_await is destroyed twice by GCC 12.
        const std::string url = GetPromoUrl();
        const std::shared_ptr<AppPromoInfoContainer> fetched = co_await LoadInfos(url);
        std::vector<Entry> newApps, updates, withoutPicture;
        if (!fetched) {
            Log::Warning("SMTH WRONG IN LOAD CROSS PROMO INFOS!");
        } else {
            if (!promoAppsInfos) {
                promoAppsInfos = std::make_shared<AppPromoInfoContainer>();
                saveNeeded = true;
            }
            for (const Entry& npai : fetched->appsList) {
                if (npai->Game == GData::GAME_NAME) continue;
                const Entry current = FindEntry(*promoAppsInfos, *npai);
                if (!current) {
                    newApps.push_back(npai);
                    saveNeeded = true;
                } else if (current->Equals(*npai)) {
                    auto saved = LoadSavedTexture(current->Id);
                    GivePicture(*current, co_await saved, false);
                    if (!current->ImageLoaded) withoutPicture.push_back(current);
                } else {
                    updates.push_back(npai);
                    saveNeeded = true;
                }
            }
        }
        const std::shared_ptr<AppPromoInfoContainer> list = promoAppsInfos;
        for (const Entry& app : newApps) {
            if (list->appsList.size() >= MAX_ENTRIES) {
                Log::Warning("Cross promotion list is full; not added: " + app->Id);
                continue;
            }
            co_await FetchPicture(app, &pictures);
            list->AddApp(app);
        }
        for (const Entry& atu : updates) {
            const Entry atl = FindEntry(*list, *atu);
            atl->IsActive = atu->IsActive;
            atl->Description = atu->Description;
            if (atl->ImageUrl == atu->ImageUrl && !pictures.contains(atu->ImageUrl)) {
                co_await SavedOrFetchedPicture(atl, &pictures);
            } else {
                atl->ImageUrl = atu->ImageUrl;
                co_await FetchPicture(atl, &pictures);
            }
        }
        for (const Entry& app : withoutPicture) {
            co_await FetchPicture(app, &pictures);
            saveNeeded = saveNeeded || app->ImageLoaded;
        }
        if (LoaderInitialized) LoaderInitialized();
        if (saveNeeded) Save();
    } catch (const std::exception& e) {
        Log::Warning(std::string("Cross promotion refresh failed: ") + e.what());
    }
}

}  // namespace DravikGame
