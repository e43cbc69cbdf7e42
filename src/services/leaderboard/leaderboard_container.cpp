/*
 * Builds the rows of the leaderboard window in two steps. UpdateItemsFromBoardContents must come
 * first, as it makes the rows and the id list for the profile lookup; the VK or OK method then
 * fills in names and photos by id and sets IsLoaded.
 */
#include "services/leaderboard/leaderboard_container.h"

#include <algorithm>

namespace DravikGame {

std::string LeaderBoardContainer::UpdateItemsFromBoardContents() {
    std::string ids = "\"";
    for (std::size_t i = 0; i < leaderBoardContents.size(); ++i) {
        const LeaderBoardUserInfo& entry = leaderBoardContents[i];
        leaderBoardItems.push_back({static_cast<int>(i) + 1, "", "", "", entry.UserID(), entry.Rating()});
        if (i > 0) ids += ",";
        ids += std::to_string(entry.UserID());
    }
    // The uids 5 and 17 give "5,17" with the quotes included, and an empty board gives just the
    // two quotes.
    return ids + "\"";
}

void LeaderBoardContainer::UpdateItemsFromVKInfo(const DravikModel::VKUsersInfoContainer& users) {
    for (const DravikModel::VKUserInfoWithPhoto& user : users.response)
        for (LeaderBoardItemModel& item : leaderBoardItems)
            if (item.uid == user.id) {
                item.imageLink = user.photo_100;
                item.name = user.first_name;
                item.lastName = user.last_name;
            }
    // Set even if no profile matched; rows without one keep their empty names and photo link.
    IsLoaded = true;
}

void LeaderBoardContainer::UpdateItemsFromOKInfo(const DravikModel::OKUsersInfoContainer& users) {
    for (const DravikModel::OKUserInfoWithPhoto& user : users.response) {
        // OK ids are text, so the row's number is written in decimal and compared as text: 42
        // matches "42" but not "042".
        const auto item = std::find_if(
            leaderBoardItems.begin(), leaderBoardItems.end(),
            [&](const LeaderBoardItemModel& row) { return std::to_string(row.uid) == user.uid; });
        if (item == leaderBoardItems.end()) continue;
        item->imageLink = user.pic128x128;
        item->name = user.first_name;
        item->lastName = user.last_name;
    }
    IsLoaded = true;
}

}  // namespace DravikGame
