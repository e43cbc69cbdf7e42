#pragma once

#include <string>

namespace DravikModel {

// A whole player data set as the game server returns it; each part is the JSON text of its file.
struct DravikSaveDataSoc {
    std::string stats;
    std::string history;
    std::string curgame;
    std::string gdata;
    std::string status;
};

}  // namespace DravikModel
