#pragma once

#include <map>
#include <memory>

#include "engine/object/game_object.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/scroll_rect.h"
#include "engine/toolkit/widgets/text.h"
#include "game/items_pool.h"
#include "records/game_history.h"
#include "ui/windows/frame/banner_room.h"
#include "ui/windows/history/history_list_item.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The saved games (HISTORY_LIST): one row per game with the names and the score, the details of the
// selected game, the view button that opens the replay, and deleting after a confirmation.
//
// The history has no size limit, so the list makes rows only for the games in view: the content is
// as tall as all rows, and the rows that scroll out go back to a pool, from which the rows that
// scroll in are taken. The selection belongs to the record, so it survives a row's reuse.
class HistoryListScreen : public SimplePopup {
public:
    using Record = std::shared_ptr<DravikModel::GameHistorySave>;

    struct Parts {
        // Everything the screen shows.
        Engine::Ref<Engine::GameObject> screen;
        float rowHeight = 130;
        Engine::Ref<ItemsPool> rows;  // the pool of rows made from the row template
        Engine::Ref<Engine::ScrollRect> scrollRect;
        Engine::Ref<Engine::GameObject> listRoot;
        Engine::Ref<Engine::GameObject> textsGroup;
        Engine::Ref<Engine::GameObject> selectGameTextGO;
        Engine::Ref<Engine::Text> gameTypeText;
        Engine::Ref<Engine::Text> dateText;
        Engine::Ref<Engine::Text> gameInfoText;
        Engine::Ref<Engine::GameObject> emptyText;
        Engine::Ref<Engine::GameObject> centerGroupTrans;
        Engine::Ref<Engine::GameObject> buttonGroupTrans;
        Engine::Ref<Engine::Button> viewButton;
    };
    explicit HistoryListScreen(Parts parts) : parts_(std::move(parts)) {}

    void Init(const WindowConfig& cfg) override;
    void Update() override;
    void OnDestroy() override;

    void UpdateInfo();
    void OnItemClick(HistoryListItem& row);
    void OnItemRemoveClick(const Record& record);
    // The view button: opens the replay of the selected game over the list, without a click sound.
    void OnOKButtonClick() override;
    void ChangePositionIfAds();

    const Record& CurrentSave() const { return currentSave; }
    // The rows on screen now, by their place in the list.
    const std::map<int, Engine::Ref<HistoryListItem>>& Rows() const { return historyListItems; }
    // Brings the row of the list's `index` into view at the top (or as far as the list goes).
    void ScrollTo(int index);

private:
    const std::vector<Record>& Records() const;
    // Takes rows for the games in view from the pool and returns the others.
    void ShowRowsInView();
    void ReturnAllRows();
    // The replay covers the whole canvas once it has faded in: the list under it is not drawn
    // meanwhile, which halves the cost of the replay's frames drawn in software.
    void HideUnderTheReplay();
    void SetListHeight();
    void Deselect();

    Parts parts_;
    Record currentSave;
    std::shared_ptr<DravikModel::GameHistorySaveContainer> gameHistory;
    std::map<int, Engine::Ref<HistoryListItem>> historyListItems;
    BannerRoom bannerRoom_;
    Engine::Subscription languageChanged_;
    // What the rows in view were chosen for; -1: never.
    float shownOffset_ = -1;
    float shownHeight_ = -1;
};

}  // namespace DravikGame::UI
