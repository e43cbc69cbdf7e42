#pragma once

#include "engine/base/json.h"

namespace DravikModel {

// The records are read and written as the game's one JSON document type.
using Engine::DumpJson;
using Engine::Json;

}  // namespace DravikModel
