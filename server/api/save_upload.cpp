/*
 * Turns decoded form fields into a checked upload. One table, UPLOAD_FIELDS, drives the reading of
 * the texts, the hash over them and their parse checks, so reordering its rows changes the hash. A
 * text reaches its parser only after the hash has matched, and the first failure ends the check.
 */
#include "api/save_upload.h"

#include <array>
#include <optional>

#include "model/hash/base64.h"
#include "model/hash/md5.h"
#include "model/data/gdata_fields.h"
#include "model/json/record_json.h"

namespace DravikServer {
namespace {

using DravikModel::FromJson;

// Whether the text parses as the record its field holds; the reason when it does not.
using TextCheck = std::string (*)(const std::string& text, PlayerUpload& upload);

template <class Record>
std::string ParsesAs(const std::string& text, PlayerUpload&) {
    return FromJson<Record>(text).error;
}

// The parsed stats are dropped here except for the rating, which is copied into the upload; stats
// that fail to parse leave the rating as it was.
std::string ParsesAsStats(const std::string& text, PlayerUpload& upload) {
    auto stats = FromJson<DravikModel::StatsContainer>(text);
    if (stats.ok()) upload.rating = stats.value->PlayerRating;
    return stats.error;
}

// The member pointer lets one row serve both the filling of an upload and the hashing of a const
// one.
struct UploadField {
    const char* name;
    std::optional<std::string> PlayerUpload::*text;
    TextCheck check;
};

// The texts of the form, in the order the hash covers them.
constexpr std::array<UploadField, 4> UPLOAD_FIELDS = {{
    {"data", &PlayerUpload::gdata, &ParsesAs<DravikGame::GData>},
    {"cursave", &PlayerUpload::curgame, &ParsesAs<DravikModel::GameSave>},
    {"history", &PlayerUpload::history, &ParsesAs<DravikModel::GameHistorySaveContainer>},
    {"stats", &PlayerUpload::stats, &ParsesAsStats},
}};

CheckedUpload Refuse(int status, std::string reason) {
    CheckedUpload refused;
    refused.status = status;
    refused.reason = std::move(reason);
    return refused;
}

}  // namespace

std::string UploadHash(const PlayerUpload& upload, std::string_view salt) {
    std::string covered;
    for (const auto& field : UPLOAD_FIELDS) {
        // An absent text adds nothing, so it hashes the same as an empty one.
        if (const auto& text = upload.*field.text) covered += *text;
    }
    covered += salt;
    const auto digest = DravikModel::Md5(covered);
    return DravikModel::Base64Encode(digest);
}

CheckedUpload CheckUpload(const Params& form, std::string_view salt) {
    CheckedUpload checked;
    const auto uid = FindParam(form, "uid");
    // A missing, repeated or malformed uid ends in the same refusal.
    const auto parsedUid = uid.one() ? ParseUid(uid.value) : std::nullopt;
    if (!parsedUid) return Refuse(400, "uid must be one decimal user id");
    checked.uid = *parsedUid;

    const auto hash = FindParam(form, "hash");
    if (!hash.one()) return Refuse(400, "one hash is required");

    for (const auto& field : UPLOAD_FIELDS) {
        const auto value = FindParam(form, field.name);
        if (value.kind == ParamValue::Kind::Repeated)
            return Refuse(400, std::string(field.name) + " given twice");
        // The value is a view, so it is copied into the upload. A field sent empty still counts as
        // present: it passes the check below and goes to its parser.
        if (value.one()) checked.upload.*field.text = std::string(value.value);
    }
    if (!checked.upload.gdata && !checked.upload.curgame && !checked.upload.history && !checked.upload.stats)
        return Refuse(400, "nothing to store");

    if (hash.value != UploadHash(checked.upload, salt)) return Refuse(403, "wrong hash");

    for (const auto& field : UPLOAD_FIELDS) {
        if (const auto& text = checked.upload.*field.text) {
            // The check may write the rating into the same upload that holds the text it is
            // reading; it leaves the text itself alone.
            if (auto error = field.check(*text, checked.upload); !error.empty())
                return Refuse(400, std::string(field.name) + ": " + error);
        }
    }
    return checked;
}

}  // namespace DravikServer
