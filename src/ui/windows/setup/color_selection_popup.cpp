/*
 * Fills a grid with a button for each colour the player may take and stores the one pressed. Init
 * notes the controller and whose colour is being chosen, then CreatePinButtons reads both, so that
 * order must hold. A press travels from the item through its OnClickCb to OnColorClick.
 */
#include "ui/windows/setup/color_selection_popup.h"

#include "engine/object/world.h"
#include "game/board/pins_data.h"
#include "ui/windows/frame/game_access.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/setup/color_selection_item.h"

namespace DravikGame::UI {

void ColorSelectionPopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    gInstance = GameAccess::Controller();
    isPlayerOne = cfg.Get<ColorSelData>().isPlayerOne;
    if (player_)
        if (LocalizedTextMesh* mesh = PopupFrame::PhraseOf(*player_))
            mesh->SetPhraseName(isPlayerOne ? "first_player" : "second_player");
    CreatePinButtons();
}

void ColorSelectionPopup::CreatePinButtons() {
    DravikController* game = gInstance.get();
    // Items are added without emptying the grid, so a second call would show the colours twice.
    if (!game || !game->Pins() || !gridRoot_ || !itemTemplate_) return;
    const GData& data = game->Data();
    const auto own = isPlayerOne ? data.PlayerOnePin : data.PlayerTwoPin;
    const auto other = isPlayerOne ? data.PlayerTwoPin : data.PlayerOnePin;
    for (const auto& description : game->Pins()->AllPins()) {
        // If player one has RED and player two YELLOW, player one's window leaves out YELLOW and
        // highlights RED.
        if (description.type == other) continue;
        Engine::GameObject& object = gameObject().world().Instantiate(itemTemplate_, *gridRoot_);
        // Named after what the button does, with its colour.
        object.SetName("OnColorClick(" + PinTypeName(description.type) + ")");
        auto* item = object.GetComponent<ColorSelectionItem>();
        if (!item) continue;
        item->Type = description.type;
        item->SetSprite(description.sprite);
        item->SetSelected(description.type == own);
        // The keyboard starts on the colour chosen now.
        if (description.type == own)
            if (auto* button = object.GetComponent<Engine::Button>())
                PopupFrame::Primary(gameObject(), {button});
        item->OnClickCb = [window = Engine::Ref<ColorSelectionPopup>(this)](DravikModel::PinType type) {
            if (ColorSelectionPopup* popup = window.get()) popup->OnColorClick(type);
        };
    }
}

void ColorSelectionPopup::OnColorClick(DravikModel::PinType type) {
    // Stored before closing, because the settings' close callback reads the colours again to
    // redraw their discs.
    if (GData* data = GameAccess::Data()) (isPlayerOne ? data->PlayerOnePin : data->PlayerTwoPin) = type;
    OnCloseButtonClick();
}

}  // namespace DravikGame::UI
