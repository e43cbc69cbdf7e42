#pragma once

#include "records/game_remote_settings.h"

namespace DravikModel {

// Makes the values staged by the last fetch active, when there are any (NeedUpdate). Called once per
// start that loads stored data, so that a running game never changes its tuning.
void UpdateFromRemoteSettings(GameRemoteSettings& settings);

}  // namespace DravikModel
