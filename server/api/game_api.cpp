/*
 * Answers the game's requests from the player store. An endpoint first checks its parameters, and
 * a write also its launch signature, before the store is touched; the store is then used inside
 * Guarded, which turns a StoreError into that endpoint's own failure answer. Each answer keeps the
 * shape its endpoint has on success, so a refused record request still yields a record, with a
 * status that tells what happened.
 */
#include "api/game_api.h"

#include "api/promo_list.h"
#include "api/save_upload.h"
#include "model/json/record_json.h"
#include "ops/server_log.h"

namespace DravikServer {
namespace {

using DravikModel::DravikSaveDataSoc;
using DravikModel::StatsContainer;

constexpr const char* JSON_TYPE = "application/json; charset=utf-8";
constexpr const char* TEXT_TYPE = "text/plain; charset=utf-8";

// The record statuses; the client treats anything but "ok" as "no data".
constexpr const char* STATUS_OK = "ok";
constexpr const char* STATUS_NO_DATA = "no_data";
constexpr const char* STATUS_BAD_REQUEST = "bad_request";
constexpr const char* STATUS_ERROR = "error";

// Sent as the counter's value when a request is refused or the database fails.
constexpr const char* COUNTER_REFUSED = "-1";

ApiAnswer Json(int status, std::string body) {
    return {status, JSON_TYPE, std::move(body)};
}

ApiAnswer Text(int status, std::string body) {
    return {status, TEXT_TYPE, std::move(body)};
}

// Only the status is set; the other fields keep the record's defaults.
ApiAnswer StartupAnswer(int status, const char* recordStatus) {
    DravikSaveDataSoc record;
    record.status = recordStatus;
    return Json(status, DravikModel::ToJson(record));
}

ApiAnswer StatsAnswer(int status, const char* recordStatus) {
    StatsContainer record;
    record.Status = recordStatus;
    return Json(status, DravikModel::ToJson(record));
}

ApiAnswer LeadersAnswer(int status, const std::vector<LeaderEntry>& leaders) {
    auto contents = DravikModel::Json::array();
    for (const auto& leader : leaders)
        contents.push_back({{"uid", leader.uid}, {"r", leader.rating}});
    DravikModel::Json board = DravikModel::Json::object();
    board["leaderBoardContents"] = std::move(contents);
    return Json(status, DravikModel::DumpJson(board));
}

// A missing, a repeated and a malformed uid all come out as none.
std::optional<std::int64_t> QueryUid(const Params& query) {
    const auto uid = FindParam(query, "uid");
    return uid.one() ? ParseUid(uid.value) : std::nullopt;
}

// A write for `uid` is taken when no network's check is on, or the host page's launch parameters
// prove that this player started the game.
bool SignedIn(const LaunchSecrets& secrets, const Params& query, std::int64_t uid) {
    // With no secret set this returns before anything is logged, so the warning appears only when
    // a check was made and failed.
    if (!secrets.any() || IsSignedFor(secrets, query, uid)) return true;
    LogLine(LogLevel::Warning, "a write was refused: no valid launch signature for its player");
    return false;
}

}  // namespace

GameApi::GameApi(PlayerStore& store, ApiSettings settings, ServerMetrics& metrics)
    : store_(store), settings_(std::move(settings)), metrics_(metrics) {}

// Runs one endpoint against the store; a database failure yields `failure`.
template <class Endpoint>
ApiAnswer GameApi::Guarded(ApiAnswer failure, Endpoint&& endpoint) {
    // The failure answer is an argument, so it is built before the endpoint runs. Only StoreError
    // is caught; any other exception goes on to the caller.
    try {
        return endpoint();
    } catch (const StoreError& error) {
        metrics_.CountDatabaseError();
        LogLine(LogLevel::Error, error.what());
        return failure;
    }
}

ApiAnswer GameApi::GetStartupInfo(const Params& query) {
    const auto uid = QueryUid(query);
    if (!uid) return StartupAnswer(400, STATUS_BAD_REQUEST);
    return Guarded(StartupAnswer(500, STATUS_ERROR), [&] {
        const auto player = store_.LoadPlayer(*uid);
        if (!player) return StartupAnswer(200, STATUS_NO_DATA);
        DravikSaveDataSoc record{player->stats, player->history, player->curgame, player->gdata, STATUS_OK};
        return Json(200, DravikModel::ToJson(record));
    });
}

ApiAnswer GameApi::SaveInfo(const Params& form, const Params& query) {
    // The upload is checked first because the player's id comes from the form, while the signature
    // that must match it comes from the query.
    const auto checked = CheckUpload(form, settings_.salt);
    if (!checked.ok()) return Text(checked.status, checked.reason);
    if (!SignedIn(settings_.secrets, query, checked.uid)) return Text(403, "not signed in");
    return Guarded(Text(500, STATUS_ERROR), [&] {
        store_.SavePlayer(checked.uid, checked.upload);
        return Text(200, STATUS_OK);
    });
}

ApiAnswer GameApi::GetInfo(const Params& query) {
    const auto uid = QueryUid(query);
    if (!uid) return StatsAnswer(400, STATUS_BAD_REQUEST);
    return Guarded(StatsAnswer(500, STATUS_ERROR), [&] {
        const auto player = store_.LoadPlayer(*uid);
        // A player stored without statistics gets the same answer as an unknown one.
        if (!player || player->stats.empty()) return StatsAnswer(200, STATUS_NO_DATA);
        // The stored text was parsed when it was accepted; the answer says "ok" whatever status the
        // client wrote into it.
        auto stats = DravikModel::FromJson<StatsContainer>(player->stats);
        // Thrown inside Guarded, so text that does not parse is logged, counted as a database
        // error and answered with 500.
        if (!stats.ok()) throw StoreError("stored statistics of a player do not parse: " + stats.error);
        stats.value->Status = STATUS_OK;
        return Json(200, DravikModel::ToJson(*stats.value));
    });
}

ApiAnswer GameApi::UpdateCounter(Counter counter, const Params& query) {
    const auto uid = QueryUid(query);
    const auto change = FindParam(query, "u_val");
    // A missing u_val is a change of 0, that is, a plain read. A repeated one, or any value but
    // -1, 0 and 1, leaves no change and is refused below.
    const auto delta = change.missing() ? std::optional<std::int32_t>(0)
                       : change.one()   ? ParseCounterChange(change.value)
                                        : std::nullopt;
    if (!uid || !delta) return Text(200, COUNTER_REFUSED);
    // A change of 0 writes nothing, so the signature is asked for only with -1 and 1.
    if (*delta != 0 && !SignedIn(settings_.secrets, query, *uid)) return Text(200, COUNTER_REFUSED);
    return Guarded(Text(500, COUNTER_REFUSED), [&] {
        if (*delta == 0) return Text(200, std::to_string(store_.ReadCounter(*uid, counter)));
        const auto value = store_.ChangeCounter(*uid, counter, *delta);
        // The store may return no value for a change; the client then gets -1, as for any other
        // refusal.
        return Text(200, value ? std::to_string(*value) : COUNTER_REFUSED);
    });
}

ApiAnswer GameApi::GetLeaders(const Params& query) {
    const auto cnt = FindParam(query, "cnt");
    // A missing or repeated cnt is refused like a malformed one; there is no default count.
    const auto count = cnt.one() ? ParseLeaderCount(cnt.value) : std::nullopt;
    if (!count) return LeadersAnswer(400, {});
    return Guarded(LeadersAnswer(500, {}), [&] { return LeadersAnswer(200, store_.TopRatings(*count)); });
}

// The text is sent just as it stands in the settings, without a look at the store or the query.
ApiAnswer GameApi::GetPromoList(const Params&) {
    return Json(200, settings_.promoList);
}

ApiAnswer GameApi::Refused(Endpoint endpoint) const {
    switch (endpoint) {
        case Endpoint::StartupInfo:
            return StartupAnswer(400, STATUS_BAD_REQUEST);
        case Endpoint::Info:
            return StatsAnswer(400, STATUS_BAD_REQUEST);
        case Endpoint::UpdateHints:
        case Endpoint::UpdateReverts:
            return Text(200, COUNTER_REFUSED);
        case Endpoint::Leaders:
            return LeadersAnswer(400, {});
        case Endpoint::CrossPromo:
            return Json(400, EMPTY_PROMO_LIST);
        // An upload is answered in plain text, so it leaves the switch for the common answer
        // below.
        case Endpoint::SaveInfo:
            break;
    }
    return Text(400, "malformed request");
}

// A failed ping passes through Guarded like any other store failure, so it also adds to the count
// of database errors.
ApiAnswer GameApi::Health() {
    return Guarded(Text(503, "database unreachable"), [&] {
        store_.Ping();
        return Text(200, "ok");
    });
}

}  // namespace DravikServer
