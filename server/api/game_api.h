#pragma once

#include <string>

#include "api/launch_signature.h"
#include "api/request_values.h"
#include "ops/metrics.h"
#include "storage/player_store.h"

namespace DravikServer {

// One answer of the game server.
struct ApiAnswer {
    int status = 200;
    std::string contentType;
    std::string body;
};

// The endpoints under "/php/".
enum class Endpoint { StartupInfo, SaveInfo, Info, UpdateHints, UpdateReverts, Leaders, CrossPromo };

struct ApiSettings {
    std::string salt;
    LaunchSecrets secrets;
    std::string promoList;  // the JSON answer of the cross-promotion endpoint
};

// The endpoints of the game server, as functions of their decoded query or form. Extra parameters
// (the host page's suffix) are ignored. A database failure answers 500, is logged and counted.
class GameApi {
public:
    GameApi(PlayerStore& store, ApiSettings settings, ServerMetrics& metrics);

    // "php/get_startup_info.php?uid=": the player's texts as a DravikSaveDataSoc, status "ok" when
    // the server holds data for the player.
    ApiAnswer GetStartupInfo(const Params& query);
    // "php/save_info.php" (form uid, data, cursave, history, stats, hash; the query carries the host
    // page's suffix): stores the texts that were sent; a refused upload changes nothing.
    ApiAnswer SaveInfo(const Params& form, const Params& query);
    // "php/get_info.php?uid=": the player's StatsContainer, status "ok" when the server holds it.
    ApiAnswer GetInfo(const Params& query);
    // "php/update_hints.php" and "php/update_reverts.php" (uid, optional u_val): the new value as a
    // decimal integer. Every refusal answers 200 with -1: the client reads any other status as a
    // server that is down.
    ApiAnswer UpdateCounter(Counter counter, const Params& query);
    // "php/get_leaders.php?cnt=": the best-rated players, best first.
    ApiAnswer GetLeaders(const Params& query);
    // "php/cross_v2.php?net=": the cross-promotion list.
    ApiAnswer GetPromoList(const Params& query);

    // The answer of an endpoint to a request whose query or form cannot be read.
    ApiAnswer Refused(Endpoint endpoint) const;

    // "healthz": 200 when the database answers, 503 when it does not.
    ApiAnswer Health();

private:
    template <class Endpoint>
    ApiAnswer Guarded(ApiAnswer failure, Endpoint&& endpoint);

    PlayerStore& store_;
    ApiSettings settings_;
    ServerMetrics& metrics_;
};

}  // namespace DravikServer
