#pragma once

#include <functional>
#include <memory>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/toolkit/widgets/text.h"
#include "records/game_history.h"

namespace DravikGame::UI {

// One row of the history list: the two names, the score, the winner's name underlined, the
// selection highlight and a delete button. The list hands rows out from a pool as they scroll into
// view, so one row shows different records over its life; the notifications say which record.
class HistoryListItem : public Engine::Component {
public:
    using Record = std::shared_ptr<DravikModel::GameHistorySave>;

    struct Parts {
        Engine::Ref<Engine::Text> playerOneName;
        Engine::Ref<Engine::Text> playerTwoName;
        Engine::Ref<Engine::Text> scoreText;
        Engine::Ref<Engine::GameObject> selectionImage;
        // The lines under the two names.
        Engine::Ref<Engine::GameObject> playerOneUnderline;
        Engine::Ref<Engine::GameObject> playerTwoUnderline;
    };
    explicit HistoryListItem(Parts parts) : parts_(std::move(parts)) {}

    // The row was pressed.
    std::function<void(HistoryListItem&)> OnItemClick;
    // The player confirmed deleting the row's record.
    std::function<void(const Record&)> OnRemoveItemClick;

    void Init(Record record);
    void FillScore();
    void SetSelected(bool selected);
    bool IsSelected() const;
    const Record& GetData() const { return data; }
    void OnClick();
    // Asks for a confirmation first.
    void OnRemoveClick();

private:
    static void Underline(Engine::GameObject* line, const Engine::Text* name, bool show);

    Parts parts_;
    Record data;
};

}  // namespace DravikGame::UI
