/*
 * Chains two helpers: the text's MD5 digest goes straight into the Base64 encoder.
 */
#include "model/utils/hash_text.h"

#include "model/hash/base64.h"
#include "model/hash/md5.h"

namespace DravikGame::Utils {

std::string GetHash(std::string_view text) {
    return DravikModel::Base64Encode(DravikModel::Md5(text));
}

}  // namespace DravikGame::Utils
