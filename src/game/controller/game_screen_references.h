#pragma once

#include <functional>
#include <memory>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/sprite.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/text.h"
#include "game/board/pins_data.h"
#include "game/board/win_line.h"
#include "game/input/ui_swipe_checker.h"

namespace DravikGame {

// The parts of the game screen the controller works with, made by the scene that builds the
// screen. The pointer object carries a DropPointer.
struct GameScreenReferences {
    std::shared_ptr<const PinsData> pinsData;
    Engine::Ref<Engine::GameObject> boardFieldRoot;
    Engine::Template boardCellTemplate;
    Engine::Ref<WinLine> winLine;
    Engine::Ref<Engine::GameObject> fieldPointer;
    Engine::Ref<UISwipeChecker> swipeChecker;
    Engine::Ref<Engine::GameObject> playerNamesGO, statsPanelGO, sessionScoreGO, startGameTextGO;
    Engine::Ref<Engine::Text> playerOneTimeTxt, playerTwoTimeTxt;
    Engine::Ref<Engine::Text> playerOneName, playerTwoName;
    Engine::Ref<Engine::Text> playerOneStepsTxt, playerTwoStepsTxt;
    Engine::Ref<Engine::Text> sessionCounter;
    Engine::Ref<Engine::GameObject> playerOneMark, playerTwoMark;
    Engine::Ref<Engine::Image> playerOnePin, playerTwoPin;
    Engine::Ref<Engine::Image> menuButtonIcon;
    Engine::SpriteRef menuButtonSprite, pauseButtonSprite;
    Engine::Ref<Engine::GameObject> hintButtonGO, revertMoveButtonGO;
    Engine::Ref<Engine::Text> hintCountText, revertCountText;
    Engine::Ref<Engine::GameObject> storeButton, newGameButton, settingsBtn, leaderboardsBtn, downloadGpBtn;
    Engine::Ref<Engine::Image> fullScreenBtnImg;
    Engine::Ref<Engine::GameObject> adsBottomBar;
    // Starts the cross-promotion loader, which belongs to the services above the game.
    std::function<void()> initPromoLoader;
};

}  // namespace DravikGame
