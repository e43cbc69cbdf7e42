/*
 * Loads the promotion list and checks its shape before writing it out again as compact JSON.
 */
#include "api/promo_list.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "model/json/json.h"

namespace DravikServer {

std::string ReadPromoList(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) throw std::runtime_error("cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns the parser's exceptions off; bad input yields a discarded value
    // instead.
    const auto list = DravikModel::Json::parse(text.str(), nullptr, false);
    if (list.is_discarded()) throw std::runtime_error("the file is not JSON");
    // Anything but an object gets end(), so one test below covers it and a missing key.
    const auto apps = list.is_object() ? list.find("appsList") : list.end();
    if (apps == list.end() || !apps->is_array())
        throw std::runtime_error("the file is not an object with an \"appsList\" array");
    for (const auto& entry : *apps) {
        if (!entry.is_object()) throw std::runtime_error("an entry of \"appsList\" is not an object");
    }
    return DravikModel::DumpJson(list);
}

}  // namespace DravikServer
