/*
 * Ties each record field to its JSON key, one Describe overload per record, so writing and reading
 * share a single list. JsonWriter goes through the list once per record, while JsonReader runs it
 * again for every key in the text and fills the field whose key matches. An overload should
 * therefore do nothing but pass fields to the visitor. Renaming a key makes existing texts lose
 * that value quietly: the old key is skipped as unknown and the field keeps what it had.
 */
#pragma once

// The stored keys of every game record, in declaration order (which is the key order of the
// save files and of the game server's texts). See field_io.h for how they are read and written.

#include "records/coord.h"
#include "records/dravik_cell.h"
#include "records/game_history.h"
#include "records/game_remote_settings.h"
#include "records/game_save.h"
#include "records/game_settings.h"
#include "records/game_stats.h"
#include "records/move_records.h"
#include "records/save_data_soc.h"

namespace DravikCore {

// Stands in the cell's own namespace so that argument-dependent lookup finds it from the reader
// and writer. Keys are compared exactly, so "a" and "aP" are different fields.
template <class V>
void Describe(V& v, DravikCell& x) {
    v("r", x.Row);
    v("c", x.Column);
    v("w", x.Weight);
    v("s", x.Sum);
    v("a", x.Attack);
    v("aP", x.AttackPattern);
    v("d", x.Defence);
    v("dP", x.DefencePattern);
}

}  // namespace DravikCore

namespace DravikModel {

template <class V>
void Describe(V& v, Coord& x) {
    v("r", x.r);
    v("c", x.c);
}

template <class V>
void Describe(V& v, MovePairData& x) {
    v("umr", x.UserMoveRow);
    v("umc", x.UserMoveCol);
    v("amr", x.AiMoveRow);
    v("amc", x.AiMoveCol);
}

template <class V>
void Describe(V& v, MovePairDataSave& x) {
    // The cast picks the base overload; without it this function would call itself forever. Both
    // parts go through the same visitor and land in one JSON object, so their keys must not
    // collide.
    Describe(v, static_cast<MovePairData&>(x));
    v("ps", x.PotentialSteps);
    v("ph", x.PotentialHints);
}

template <class V>
void Describe(V& v, GameMovesContainer& x) {
    v("am", x.AllMoves);
}

template <class V>
void Describe(V& v, PlayersPair& x) {
    v("pon", x.PlayerOneName);
    v("ptn", x.PlayerTwoName);
    v("pos", x.PlayerOneScore);
    v("pts", x.PlayerTwoScore);
}

template <class V>
void Describe(V& v, CurrGameSettings& x) {
    v("ia", x.IsAI);
    v("iw", x.IsWhite);
    v("dl", x.DiffLevel);
    v("pl", x.Players);
    v("gsm", x.GoodStepMultiplier);
}

template <class V>
void Describe(V& v, MoveReview& x) {
    v("m", x.Mark);
    v("k", x.KeepingColumn);
    v("vb", x.ValueBefore);
    v("va", x.ValueAfter);
}

// The last letter tells the per-player keys apart: n for name, p for pin, t for time, m for moves.
template <class V>
void Describe(V& v, GameHistorySave& x) {
    v("am", x.AllMoves);
    v("egs", x.EndGameStatus);
    v("pon", x.PlayerOneName);
    v("ptn", x.PlayerTwoName);
    v("pop", x.PlayerOnePin);
    v("ptp", x.PlayerTwoPin);
    v("gd", x.GameDate);
    v("iw", x.IsWhite);
    v("wls", x.WinLineStart);
    v("wle", x.WinLineEnd);
    v("pot", x.PlayerOneTime);
    v("ptt", x.PlayerTwoTime);
    v("pom", x.PlayerOneMoves);
    v("ptm", x.PlayerTwoMoves);
    v("rv", x.Review);
}

template <class V>
void Describe(V& v, GameHistorySaveContainer& x) {
    v("gh", x.GameHistory);
}

template <class V>
void Describe(V& v, GameSave& x) {
    v("isSaved", x.isSaved);
    v("ch", x.CurrHistory);
    v("gm", x.GameMoves);
    v("cgs", x.CurrGameSettings);
    v("ifp", x.IsFirstPlayer);
    v("ib", x.IsBlack);
    v("od", x.OnlyDraw);
}

// Keys need to be unique only within one record: "at" is AllTime here and AdsType in
// GameRemoteSettings. Of two equal keys in one list, the reader would fill only the first field.
template <class V>
void Describe(V& v, GameStats& x) {
    v("l", x.Level);
    v("c", x.GameCount);
    v("wc", x.GameWonCount);
    v("lc", x.GameLoseCount);
    v("dc", x.GameDrawCount);
    v("t", x.BestTime);
    v("at", x.AllTime);
    v("avt", x.AvgTime);
    v("awt", x.AllWinTime);
    v("adt", x.AllDrawTime);
}

template <class V>
void Describe(V& v, StatsContainer& x) {
    v("status", x.Status);
    v("st", x.Statistics);
    v("pr", x.PlayerRating);
}

template <class V>
void Describe(V& v, DravikSaveDataSoc& x) {
    v("stats", x.stats);
    v("history", x.history);
    v("curgame", x.curgame);
    v("gdata", x.gdata);
    v("status", x.status);
}

// Apart from NeedUpdate, each setting has a New counterpart whose key is the same with an "n" in
// front, as "erv" and "nerv". The two are read independently, and neither fills in for the other
// here.
template <class V>
void Describe(V& v, GameRemoteSettings& x) {
    v("nu", x.NeedUpdate);
    v("rae", x.RateAppEnabled);
    v("erv", x.EasyRandValue);
    v("mrv", x.MediumRandValue);
    v("hrv", x.HardRandValue);
    v("marv", x.MasterRandValue);
    v("rr", x.RemindRating);
    v("oare", x.OtherAppRateEnable);
    v("oarr", x.OtherAppRemindRating);
    v("ad", x.AdsDelay);
    v("at", x.AdsType);
    v("rpp", x.RunPerPromo);
    v("nrae", x.NewRateAppEnabled);
    v("nrr", x.NewRemindRating);
    v("nerv", x.NewEasyRandValue);
    v("nmrv", x.NewMediumRandValue);
    v("nhrv", x.NewHardRandValue);
    v("nmarv", x.NewMasterRandValue);
    v("noare", x.NewOtherAppRateEnable);
    v("noarr", x.NewOtherAppRemindRating);
    v("nad", x.NewAdsDelay);
    v("nat", x.NewAdsType);
    v("nrpp", x.NewRunPerPromo);
}

}  // namespace DravikModel
