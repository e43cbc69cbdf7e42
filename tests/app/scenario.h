#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/app_options.h"
#include "app/desktop/dravik_app.h"
#include "engine/backends/headless/script_runner.h"
#include "engine/base/device.h"
#include "engine/base/log.h"
#include "engine/platform/storage/data_folder.h"
#include "model/data/save_store.h"
#include "support/temp_dir.h"

namespace DravikTest {

// The app on the headless backend, with a data folder of its own that outlives restarts of the app.
class Scenario : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;
    using Variant = DravikGame::App::Variant;

    // Which run of the game the fixture starts on its fresh data folder: the very first one opens
    // the first-run tutorial over the game screen, a later one (the usual case) the bare screen.
    enum class Start { Later, FirstRun };

    explicit Scenario(Variant variant = Variant::Mobile, Start start = Start::Later) : variant_(variant) {
        // The player data of an earlier run, whose player has rated the app already: no rate prompt
        // comes between a test and the game.
        if (start == Start::Later)
            std::ofstream(data.Path() / DravikGame::SaveStore::MAIN_FILE) << R"({"rc":0,"iar":true})" << '\n';
        Open();
    }
    ~Scenario() override {
        Close();
        Engine::DataFolder::SetCurrentRoot({});
    }

    // Quits the app and starts it again on the same data folder; `beforeStart` runs in between,
    // when the device of the next start can be installed.
    void Restart(const std::function<void()>& beforeStart = {}) {
        Close();
        if (beforeStart) beforeStart();
        Open();
    }

    void Run(const std::string& line) {
        std::string error;
        ASSERT_TRUE(app->script().Execute(line, error)) << line << ": " << error;
    }
    // Runs `state` and returns the line it printed.
    Json State() {
        out.str("");
        Run("state");
        return Json::parse(out.str());
    }

    TempDir data;
    std::ostringstream out;
    std::unique_ptr<DravikGame::App::DravikApp> app;
    bool ready = false;

private:
    void Open() {
        DravikGame::App::AppOptions options;
        options.headless = true;
        options.variant = variant_;
        options.dataDir = data.Path().string();
        app = std::make_unique<DravikGame::App::DravikApp>(options);
        ready = app->OpenHeadless(out);
        Engine::Log::SetConsoleEnabled(false);
    }
    void Close() {
        app.reset();
        Engine::Log::SetConsoleEnabled(true);
        Engine::Device::SetCurrent(nullptr);
    }

    Variant variant_;
};

}  // namespace DravikTest
