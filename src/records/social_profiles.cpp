/*
 * Builds one-line texts for VK profiles, the photo variant adding to the plain profile's text.
 */
#include "records/social_profiles.h"

namespace DravikModel {

std::string VKUserInfo::ToString() const {
    return "VK user: " + std::to_string(id) + " " + first_name + " " + last_name;
}

std::string VKUserInfoWithPhoto::ToString() const {
    return VKUserInfo::ToString() + " " + photo_100;
}

}  // namespace DravikModel
