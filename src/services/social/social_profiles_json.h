/*
 * Ties the fields of the VK and OK profile records to their JSON keys, one Describe overload per
 * record, by passing each key and a reference to its field to the visitor `v`. The bridges read
 * the page's text into these records with FromJson.
 */
#pragma once

// The keys of the profile records the VK and OK host pages send: the field names themselves.

#include "model/json/record_json.h"
#include "records/social_profiles.h"

namespace DravikModel {

template <class V>
void Describe(V& v, VKUserInfo& x) {
    v("id", x.id);
    v("first_name", x.first_name);
    v("last_name", x.last_name);
}

template <class V>
void Describe(V& v, VKUserInfoWithPhoto& x) {
    // The cast selects the base record's overload, which puts its keys on the same level as the
    // photo's. Without it the call would pick this very function again and never end.
    Describe(v, static_cast<VKUserInfo&>(x));
    v("photo_100", x.photo_100);
}

template <class V>
void Describe(V& v, VKUsersInfoContainer& x) {
    v("response", x.response);
}

template <class V>
void Describe(V& v, VKUserResponse& x) {
    v("additParam", x.additParam);
    // The users sit two levels down, as in {"data":{"response":[{"id":12}]}}, so TakeProfile reads
    // data.response.
    v("data", x.data);
}

template <class V>
void Describe(V& v, OKUserInfo& x) {
    v("uid", x.uid);
    v("first_name", x.first_name);
    v("last_name", x.last_name);
}

template <class V>
void Describe(V& v, OKUserInfoWithPhoto& x) {
    Describe(v, static_cast<OKUserInfo&>(x));
    v("pic128x128", x.pic128x128);
}

template <class V>
void Describe(V& v, OKUsersInfoContainer& x) {
    v("response", x.response);
}

template <class V>
void Describe(V& v, OKUsersResponse& x) {
    v("idx", x.idx);
    v("data", x.data);
}

}  // namespace DravikModel
