#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace DravikModel {

// The player's profile as the VK host page sends it.
struct VKUserInfo {
    std::int64_t id = 0;
    std::string first_name;
    std::string last_name;

    // "VK user: " + id + " " + first name + " " + last name.
    std::string ToString() const;
};

// A profile with the address of the user's 100-pixel photo (the leaderboard's user lookup).
struct VKUserInfoWithPhoto : VKUserInfo {
    std::string photo_100;

    // The profile's text followed by " " + the photo's address.
    std::string ToString() const;
};

struct VKUsersInfoContainer {
    std::vector<VKUserInfoWithPhoto> response;
};

// A VK host page's answer: the profiles, with the text the game handed to the page.
struct VKUserResponse {
    std::string additParam;
    VKUsersInfoContainer data;
};

// The player's profile as the OK host page sends it; OK's user ids are texts.
struct OKUserInfo {
    std::string uid;
    std::string first_name;
    std::string last_name;
};

// A profile with the address of the user's 128 x 128 photo.
struct OKUserInfoWithPhoto : OKUserInfo {
    std::string pic128x128;
};

struct OKUsersInfoContainer {
    std::vector<OKUserInfoWithPhoto> response;
};

struct OKUsersResponse {
    std::int32_t idx = 0;
    OKUsersInfoContainer data;
};

}  // namespace DravikModel
