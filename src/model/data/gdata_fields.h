/*
 * Hands each stored field of GData, with its key, to a visitor. Files already written hold these
 * keys, so a changed key no longer matches them.
 */
#pragma once

// The key layout of save.dat: the stored fields of GData in their order.

#include "model/data/gdata.h"
#include "model/json/record_json.h"

namespace DravikGame {

// Needs to be a friend of GData because cgs, rs and ns are private. Both pointers may be null when
// visited.
template <class V>
void Describe(V& v, GData& x) {
    v("langID", x.langID);
    v("lcd", x.LastClosingDay);
    v("cgs", x.cgs);
    v("rc", x.RunCount);
    v("rr", x.rr);
    v("iar", x.IsAppRated);
    v("hpon", x.HumanPlayerOneName);
    v("hptn", x.HumanPlayerTwoName);
    v("sp", x.ShowPromo);
    v("hc", x.HintCount);
    v("rec", x.RevertCount);
    v("so", x.SoundOn);
    v("smn", x.ShowMoveNumber);
    v("pop", x.PlayerOnePin);
    v("ptp", x.PlayerTwoPin);
    v("lPts", x.LastPts);
    v("rs", x.rs);
    v("gp", x.GamePlayed);
    v("ns", x.ns);
    v("notifId", x.NotifId);
    v("year", x.Year);
    v("day", x.Day);
    v("month", x.Month);
}

}  // namespace DravikGame
