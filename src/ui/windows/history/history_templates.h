#pragma once

#include "engine/object/game_object.h"

namespace DravikGame::UI {

// The saved games list (HISTORY_LIST) and the replay viewer (HISTORY_VIEW), laid out for the
// canvas they are opened on (portrait or landscape).
Engine::GameObject& HistoryListScreenTemplate(Engine::GameObject& parent);
Engine::GameObject& HistoryViewScreenTemplate(Engine::GameObject& parent);

}  // namespace DravikGame::UI
