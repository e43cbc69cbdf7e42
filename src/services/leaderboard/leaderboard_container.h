#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/social_profiles.h"

namespace DravikGame {

// One entry of the game server's leaderboard.
struct LeaderBoardUserInfo {
    std::int64_t uid = 0;
    std::int32_t r = 0;

    std::int64_t UserID() const { return uid; }
    std::int32_t Rating() const { return r; }
};

// One row of the leaderboard window; built in code only.
struct LeaderBoardItemModel {
    int place = 0;
    std::string imageLink;
    std::string name;
    std::string lastName;
    std::int64_t uid = 0;
    int rating = 0;
};

// The board as the server sent it, best first, and its rows once the social network's names and
// photos have been merged in.
struct LeaderBoardContainer {
    std::vector<LeaderBoardUserInfo> leaderBoardContents;
    std::vector<LeaderBoardItemModel> leaderBoardItems;
    bool IsLoaded = false;

    // Appends one row per entry (places from 1, in the server's order) and yields the id list for
    // the user lookup: the uids in decimal, separated by commas, inside double quotes.
    std::string UpdateItemsFromBoardContents();
    // Every row of a profile's id takes its photo and names.
    void UpdateItemsFromVKInfo(const DravikModel::VKUsersInfoContainer& users);
    // The first row of a profile's uid takes its photo and names.
    void UpdateItemsFromOKInfo(const DravikModel::OKUsersInfoContainer& users);
};

template <class V>
void Describe(V& v, LeaderBoardUserInfo& x) {
    v("uid", x.uid);
    v("r", x.r);
}

// Only the server's entries travel; the rows and the flag are made here.
template <class V>
void Describe(V& v, LeaderBoardContainer& x) {
    v("leaderBoardContents", x.leaderBoardContents);
}

}  // namespace DravikGame
