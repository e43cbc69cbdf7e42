/*
 * Shows one saved game in a row and passes presses on to the list through two callbacks. Init
 * stores the record and fills the names, then FillScore writes the score and underlines the
 * winner. A press is reported at once, while a delete request first goes through an alert window
 * and is reported only on a yes.
 */
#include "ui/windows/history/history_list_item.h"

#include <algorithm>

#include "engine/object/renderer.h"
#include "ui/windows/frame/game_access.h"
#include "ui/windows/history/history_texts.h"

namespace DravikGame::UI {

using DravikCore::EndGameStatus;

void HistoryListItem::Init(Record record) {
    data = std::move(record);
    if (!data) return;
    if (parts_.playerOneName) parts_.playerOneName->SetText(data->PlayerOneName);
    if (parts_.playerTwoName) parts_.playerTwoName->SetText(data->PlayerTwoName);
    FillScore();
}

void HistoryListItem::FillScore() {
    // Without a record the row counts as a draw, so neither name is underlined.
    const EndGameStatus status = data ? data->EndGameStatus : EndGameStatus::DRAW;
    if (parts_.scoreText) parts_.scoreText->SetText(HistoryTexts::Points(status));
    Underline(parts_.playerOneUnderline.get(), parts_.playerOneName.get(),
              status == EndGameStatus::PLAYER_1_WON);
    Underline(parts_.playerTwoUnderline.get(), parts_.playerTwoName.get(),
              status == EndGameStatus::PLAYER_2_WON);
}

// The line is as wide as the name is drawn, under the side of the box the name is aligned to.
void HistoryListItem::Underline(Engine::GameObject* line, const Engine::Text* name, bool show) {
    if (!line) return;
    line->SetActive(show && name);
    if (!show || !name) return;
    const Engine::TextLayout layout = name->Layout();
    float width = 0;
    // A name may be broken into several lines, and the widest one decides the length of the
    // underline.
    for (const std::string& text : layout.lines)
        width = std::max(width, Engine::FontService::Current().Measure(text, name->face, layout.fontSize));
    Engine::RectTransform& t = line->transform();
    const float box = name->gameObject().transform().GetRect().width;
    width = std::min(width, box);
    const bool right = name->horizontalAlign == Engine::HorizontalAlign::Right;
    const float left = right                                                    ? box - width
                       : name->horizontalAlign == Engine::HorizontalAlign::Left ? 0
                                                                                : (box - width) / 2;
    // The offsets count from the left and right edges of the box, so the right one is zero or
    // negative. With a box of 300 and a name 180 wide, right alignment gives 120 and 0, left gives
    // 0 and -120, and centred gives 60 and -60.
    t.offsetMin.x = left;
    t.offsetMax.x = left + width - box;
}

void HistoryListItem::SetSelected(bool selected) {
    if (parts_.selectionImage) parts_.selectionImage->SetActive(selected);
}

bool HistoryListItem::IsSelected() const {
    return parts_.selectionImage && parts_.selectionImage->activeSelf();
}

void HistoryListItem::OnClick() {
    if (OnItemClick) OnItemClick(*this);
}

void HistoryListItem::OnRemoveClick() {
    // The confirmation names the record, not the row: the row may show another record by then.
    GameAccess::ShowWindow(AlertData{
        .text = "save_will_be_deleted", .yesCb = [row = Engine::Ref<HistoryListItem>(this), record = data] {
            // The row may be gone by the time the player answers, so the weak reference is checked
            // before the callback is used.
            if (HistoryListItem* item = row.get(); item && item->OnRemoveItemClick)
                item->OnRemoveItemClick(record);
        }});
}

}  // namespace DravikGame::UI
