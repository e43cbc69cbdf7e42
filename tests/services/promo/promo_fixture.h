#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/base/bitmap.h"
#include "services/promo/cross_promo_loader.h"
#include "support/network/network_test.h"
#include "support/temp_dir.h"

namespace DravikTest {

// The loader against a local list server, with the data folder in a fresh temporary folder.
class PromoTest : public NetworkTest {
protected:
    using Json = nlohmann::ordered_json;
    static constexpr const char* LIST_PATH = "/php/cross_v2.php";

    PromoTest();
    ~PromoTest() override;

    static Json Entry(const std::string& id, const std::string& game, const std::string& lan,
                      const std::string& imageUrl, bool isActive = true,
                      const std::string& description = "Play it");
    static Json List(std::initializer_list<Json> entries);
    // A small picture of one colour, served at `path` as PNG.
    void ServePicture(const std::string& path, std::uint8_t red);
    std::string PictureUrl(const std::string& path) const { return server.Url(path); }

    // Serves the list and starts the loader as a new start of the app would; returns once the
    // refresh is over.
    void StartRun(const std::string& listBody);
    void StartRun(const Json& list) { StartRun(list.dump()); }
    void Restart();

    // The red value of the picture saved for `id`, or none.
    std::optional<int> SavedPictureRed(const std::string& id) const;
    Json SavedList() const;
    bool Saved() const;

    TempDir dir;
    int merges = 0;
};

}  // namespace DravikTest
