#pragma once

#include <memory>
#include <string>

#include "engine/toolkit/widgets/input_field.h"
#include "records/game_settings.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The names window (PLAYER_SELECT) for a game between two people. It edits the names of the
// current settings in place and remembers them for next time; OK starts the game.
class HumanSelectionPopup : public SimplePopup {
public:
    // The longest name a field takes, in characters.
    static constexpr int NAME_LIMIT = 16;

    HumanSelectionPopup(Engine::Ref<Engine::InputField> pl1EditFieldText,
                        Engine::Ref<Engine::InputField> pl2EditFieldText)
        : pl1EditFieldText_(std::move(pl1EditFieldText)), pl2EditFieldText_(std::move(pl2EditFieldText)) {}

    void Init(const WindowConfig& cfg) override;
    void OnPl1NameEdit(const std::string& value);
    void OnPl2NameEdit(const std::string& value);
    void OnOKButtonClick() override;

private:
    Engine::Ref<Engine::InputField> pl1EditFieldText_, pl2EditFieldText_;
    std::shared_ptr<DravikModel::PlayersPair> pair;
};

}  // namespace DravikGame::UI
