#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "api/request_values.h"
#include "storage/player_store.h"

namespace DravikServer {

// The form of one upload after its checks: either a player's texts to store, or why nothing may be
// stored (an HTTP status and a short reason that quotes no sent value).
struct CheckedUpload {
    int status = 200;
    std::string reason;
    std::int64_t uid = 0;
    PlayerUpload upload;

    bool ok() const { return status == 200; }
};

// Checks the form of an upload: the uid, the hash over the texts that were sent and the salt, and
// that each text parses as its record, so the server never hands a client what its parsers reject.
CheckedUpload CheckUpload(const Params& form, std::string_view salt);

// What the client puts in "hash": the MD5 digest of the texts it sent (data, cursave, history, stats,
// in this order, without separators) followed by the salt, in Base64.
std::string UploadHash(const PlayerUpload& upload, std::string_view salt);

}  // namespace DravikServer
