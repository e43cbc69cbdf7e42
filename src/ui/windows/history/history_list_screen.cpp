/*
 * Lists the saved games, keeps one of them selected and shows its details. Update runs
 * ShowRowsInView, which compares the scroll position with the one last handled and, if it changed,
 * swaps rows between the pool and the list. Rows report presses through callbacks, and these
 * change currentSave, from which UpdateInfo fills the details. After the number of records
 * changes, SetListHeight has to run before ShowRowsInView, because it also resets the remembered
 * position.
 */
#include "ui/windows/history/history_list_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/toolkit/localization/localization.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/mask.h"
#include "model/utils/composite_format.h"
#include "model/utils/text_format.h"
#include "ui/windows/frame/game_access.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/history/history_texts.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame::UI {

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Lets Records return a reference even when there is no history.
const std::vector<HistoryListScreen::Record> noRecords;

}  // namespace

void HistoryListScreen::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    GData* data = GameAccess::Data();
    gameHistory = data ? data->GameHistory() : nullptr;
    SetActive(parts_.emptyText, !gameHistory || !gameHistory->GetLastHistory());
    // The height comes first, then the rows, since the focus below needs row 0 to exist already.
    // With an empty list there is no such row and the focus is left alone.
    SetListHeight();
    ShowRowsInView();
    // The keyboard starts on the first game of the list.
    if (auto first = historyListItems.find(0); first != historyListItems.end() && first->second)
        PopupFrame::Primary(gameObject(), {first->second->gameObject().GetComponent<Engine::Button>()});
    bannerRoom_.Watch([window = Engine::Ref<HistoryListScreen>(this)] {
        if (HistoryListScreen* screen = window.get()) screen->ChangePositionIfAds();
    });
    languageChanged_ = Engine::Localization::Current().OnLanguageChanged.Subscribe([this] { UpdateInfo(); });
    Deselect();
}

// The language listener holds a bare pointer to this window, so it must be dropped before the
// window goes away.
void HistoryListScreen::OnDestroy() {
    bannerRoom_.Stop();
    languageChanged_.Reset();
}

const std::vector<HistoryListScreen::Record>& HistoryListScreen::Records() const {
    return gameHistory ? gameHistory->GameHistory : noRecords;
}

void HistoryListScreen::SetListHeight() {
    if (!parts_.listRoot) return;
    Engine::RectTransform& content = parts_.listRoot->transform();
    // The top edge stays where it is and the bottom moves down, so the scroll offset is kept: 20
    // rows of 130 make the content 2600 tall.
    content.offsetMin.y = content.offsetMax.y - parts_.rowHeight * static_cast<float>(Records().size());
    // Forces the next ShowRowsInView to choose rows again, even if nobody has scrolled since.
    shownOffset_ = -1;
}

void HistoryListScreen::Update() {
    HideUnderTheReplay();
    ShowRowsInView();
}

void HistoryListScreen::HideUnderTheReplay() {
    if (!parts_.screen) return;
    const auto* windows = WindowsManager::Instance();
    bool covered = false;
    if (windows)
        if (auto found = windows->OpenedWindows().find(WindowType::HISTORY_VIEW);
            found != windows->OpenedWindows().end() && found->second)
            if (const auto* fade = found->second->GetComponent<Engine::CanvasGroup>())
                covered = fade->alpha >= 1.0f;
    parts_.screen->SetActive(!covered);
}

void HistoryListScreen::ShowRowsInView() {
    if (!parts_.listRoot || !parts_.rows || !parts_.scrollRect || parts_.rowHeight <= 0) return;
    const float offset = parts_.listRoot->transform().offsetMax.y;
    const float height = parts_.scrollRect->transform().GetRect().height;
    // This runs from Update, so it stops here as long as neither the scroll offset nor the height
    // of the view has changed.
    if (offset == shownOffset_ && height == shownHeight_) return;
    shownOffset_ = offset;
    shownHeight_ = height;
    const auto& records = Records();
    const int count = static_cast<int>(records.size());
    // The range runs from first up to but not including last, and partly visible rows count. With
    // offset 300, height 600 and rows of 130, first is 2 and last is 7, so rows 2 to 6 are shown.
    // The limits keep the range inside the list when it is pulled past an end.
    const int first = std::max(0, static_cast<int>(std::floor(offset / parts_.rowHeight)));
    const int last = std::min(count, static_cast<int>(std::ceil((offset + height) / parts_.rowHeight)));
    // Rows that left the view go back before new ones are taken, so the same objects can serve
    // again in the loop below. Entries whose row no longer exists are dropped as well.
    for (auto it = historyListItems.begin(); it != historyListItems.end();) {
        if (it->first >= first && it->first < last && it->second) {
            ++it;
            continue;
        }
        if (HistoryListItem* row = it->second.get()) parts_.rows->ReturnObject(row->gameObject());
        it = historyListItems.erase(it);
    }
    for (int index = first; index < last; ++index) {
        // A row already in place is not filled again, so a change of the records behind the
        // indices needs ReturnAllRows first.
        if (historyListItems.count(index) > 0) continue;
        Engine::GameObject& object = parts_.rows->GetObject(*parts_.listRoot);
        auto* row = object.GetComponent<HistoryListItem>();
        if (!row) continue;
        Engine::RectTransform& t = object.transform();
        // The row spans the content's width and hangs from its top edge, where y is negative
        // downwards: row 3 runs from -390 to -520.
        t.anchorMin = {0, 1};
        t.anchorMax = {1, 1};
        t.offsetMax = {0, -parts_.rowHeight * static_cast<float>(index)};
        t.offsetMin = {0, t.offsetMax.y - parts_.rowHeight};
        row->Init(records[static_cast<std::size_t>(index)]);
        // A pooled row may still carry the highlight of its former record, so it is set either
        // way.
        row->SetSelected(currentSave && row->GetData() == currentSave);
        row->OnItemClick = [window = Engine::Ref<HistoryListScreen>(this)](HistoryListItem& item) {
            if (HistoryListScreen* screen = window.get()) screen->OnItemClick(item);
        };
        row->OnRemoveItemClick = [window = Engine::Ref<HistoryListScreen>(this)](const Record& record) {
            if (HistoryListScreen* screen = window.get()) screen->OnItemRemoveClick(record);
        };
        historyListItems.emplace(index, row);
    }
}

void HistoryListScreen::ReturnAllRows() {
    for (auto& [index, row] : historyListItems)
        if (row && parts_.rows) parts_.rows->ReturnObject(row->gameObject());
    historyListItems.clear();
}

void HistoryListScreen::ScrollTo(int index) {
    if (!parts_.listRoot || !parts_.scrollRect) return;
    const float content = parts_.listRoot->transform().GetRect().height;
    const float view = parts_.scrollRect->transform().GetRect().height;
    const float range = std::max(0.0f, content - view);
    const float offset = std::clamp(parts_.rowHeight * static_cast<float>(index), 0.0f, range);
    // The normalized position is 1 at the top and 0 at the bottom. With 2600 of content and a view
    // of 600 the range is 2000: index 5 gives offset 650 and position 0.675, while index 19 is
    // clamped to 2000 and gives 0. Content that fits the view stays at 1, which also avoids
    // dividing by zero.
    parts_.scrollRect->SetVerticalNormalizedPosition(range > 0 ? 1.0f - offset / range : 1.0f);
    // Called directly so that Rows already matches the new position, without waiting for the next
    // Update.
    ShowRowsInView();
}

void HistoryListScreen::OnItemClick(HistoryListItem& row) {
    for (auto& [index, item] : historyListItems)
        if (item) item->SetSelected(false);
    // Pressing the selected game a second time clears the selection.
    if (currentSave && row.GetData() == currentSave) {
        Deselect();
        return;
    }
    currentSave = row.GetData();
    row.SetSelected(true);
    if (parts_.viewButton) parts_.viewButton->interactable = true;
    UpdateInfo();
}

// Also sets the starting state at the end of Init, with the view button disabled and the prompt to
// select a game shown.
void HistoryListScreen::Deselect() {
    for (auto& [index, item] : historyListItems)
        if (item) item->SetSelected(false);
    currentSave = nullptr;
    if (parts_.viewButton) parts_.viewButton->interactable = false;
    UpdateInfo();
}

// Runs on a change of selection and on a change of language, so the texts are built anew from the
// record each time.
void HistoryListScreen::UpdateInfo() {
    SetActive(parts_.textsGroup, currentSave != nullptr);
    SetActive(parts_.selectGameTextGO, currentSave == nullptr);
    if (!currentSave) return;
    using HistoryTexts::Translation;
    GData* data = GameAccess::Data();
    const int language = data ? data->langID : 0;
    const std::string date = HistoryTexts::Date(*currentSave, language);
    SetText(parts_.gameTypeText, Utils::FormatComposite("{0}, {1}", {Translation("dravik"), date}));
    SetText(parts_.dateText, Translation("game_date") + " " + date);
    const int moves = currentSave->StepsCount();
    SetText(parts_.gameInfoText,
            Utils::FormatComposite(
                "{0} {1}, {2} {3}",
                {Translation("game_time_2"), Utils::GetTimeAsStringFormatted(currentSave->GameTime()),
                 std::to_string(moves), Utils::GetStepsByLang(moves, language)}));
}

void HistoryListScreen::OnItemRemoveClick(const Record& record) {
    if (!gameHistory || !record) return;
    gameHistory->Remove(record);
    // Every row after the deleted one moves up a place: the rows in view are chosen again.
    ReturnAllRows();
    SetListHeight();
    ShowRowsInView();
    // The selection is cleared whichever game was deleted, even if another one was selected.
    Deselect();
    if (!gameHistory->GetLastHistory()) SetActive(parts_.emptyText, true);
    if (GData* data = GameAccess::Data()) data->Save(false, false, false, true, false);
}

void HistoryListScreen::OnOKButtonClick() {
    if (!currentSave) return;
    GameAccess::ShowWindow(HistoryViewData{.save = currentSave});
}

void HistoryListScreen::ChangePositionIfAds() {
    if (parts_.centerGroupTrans) {
        parts_.centerGroupTrans->transform().offsetMin = {0, 90};
        parts_.centerGroupTrans->transform().offsetMax = {0, -4};
    }
    if (parts_.buttonGroupTrans) {
        parts_.buttonGroupTrans->transform().offsetMin = {0, 120};
        parts_.buttonGroupTrans->transform().offsetMax = {0, 75};
    }
}

}  // namespace DravikGame::UI
