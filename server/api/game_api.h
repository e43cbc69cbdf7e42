#pragma once

#include <string>

#include "api/request_values.h"
#include "storage/player_store.h"

namespace DravikServer {

// One answer of the game server.
struct ApiAnswer {
    int status = 200;
    std::string contentType;
    std::string body;
};

// The endpoints of the game server, as functions of their decoded query or form. Extra parameters
// (the host page's suffix) are ignored. A database failure answers 500 and is logged.
class GameApi {
public:
    GameApi(PlayerStore& store, std::string salt);

    // "php/get_startup_info.php?uid=": the player's texts as a DravikSaveDataSoc, status "ok" when
    // the server holds data for the player.
    ApiAnswer GetStartupInfo(const Params& query);
    // "php/save_info.php" (form uid, data, cursave, history, stats, hash): stores the texts that were
    // sent; a refused upload changes nothing.
    ApiAnswer SaveInfo(const Params& form);
    // "php/get_info.php?uid=": the player's StatsContainer, status "ok" when the server holds it.
    ApiAnswer GetInfo(const Params& query);
    // "php/update_hints.php" and "php/update_reverts.php" (uid, optional u_val): the new value as a
    // decimal integer, -1 when the change is refused.
    ApiAnswer UpdateCounter(Counter counter, const Params& query);
    // "php/get_leaders.php?cnt=": the best-rated players, best first.
    ApiAnswer GetLeaders(const Params& query);

private:
    PlayerStore& store_;
    std::string salt_;
};

}  // namespace DravikServer
