#pragma once

#include <memory>
#include <string>

#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/input_field.h"
#include "game/localization/localized_text_mesh.h"
#include "model/data/gdata.h"
#include "records/game_settings.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The names window (PLAYER_SELECT) for a game between two people. It edits the names of the
// current settings in place and remembers them for next time; OK starts the game. The first name
// takes the side chosen in the menu: each field shows its side's disc and whether it moves first.
class HumanSelectionPopup : public SimplePopup {
public:
    // The longest name a field takes, in characters.
    static constexpr int NAME_LIMIT = 16;

    // One name's field, its side's disc and the caption saying when that side moves.
    struct NameRow {
        Engine::Ref<Engine::InputField> field;
        Engine::Ref<Engine::Image> pin;
        LocalizedTextMesh* order = nullptr;
    };

    HumanSelectionPopup(NameRow first, NameRow second)
        : first_(std::move(first)), second_(std::move(second)) {}

    void Init(const WindowConfig& cfg) override;
    void OnPl1NameEdit(const std::string& value);
    void OnPl2NameEdit(const std::string& value);
    void OnOKButtonClick() override;

private:
    // Which side each field stands for, as the names will be swapped by OK.
    void ShowSides(const GData& data, bool firstMovesSecond) const;
    NameRow first_, second_;
    std::shared_ptr<DravikModel::PlayersPair> pair;
};

}  // namespace DravikGame::UI
