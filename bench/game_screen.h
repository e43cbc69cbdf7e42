#pragma once

#include <filesystem>
#include <sstream>
#include <string>

#include "app/desktop/dravik_app.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/base/log.h"
#include "engine/platform/storage/data_folder.h"
#include "ui/windows/windows_manager.h"

namespace DravikBench {

// The game screen after the loading screen on the headless backend (portrait, 1080 x 1920), with a
// data folder of its own that goes with it, and nothing open over it.
struct GameScreen {
    explicit GameScreen(DravikGame::App::Variant variant = DravikGame::App::Variant::Mobile)
        : folder(MakeFolder()), app(Options(variant, folder)) {
        Engine::Log::SetConsoleEnabled(false);
        app.OpenHeadless(out);
        Frames(30);
        // The new folder makes a first run, whose tutorial would cover the screen measured.
        if (auto* windows = DravikGame::UI::WindowsManager::Instance())
            windows->HideWindow(DravikGame::UI::WindowType::TUTORIAL);
        Frames(1);
    }
    ~GameScreen() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        Engine::DataFolder::SetCurrentRoot({});
    }
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            app.headless().Frame(app.world());
    }
    void Frame() { app.headless().Frame(app.world()); }
    void Paint() { app.headless().Paint(app.world()); }

    static std::filesystem::path MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dravik-bench-XXXXXX").string();
        return mkdtemp(pattern.data()) ? std::filesystem::path(pattern)
                                       : std::filesystem::temp_directory_path();
    }
    static DravikGame::App::AppOptions Options(DravikGame::App::Variant variant,
                                               const std::filesystem::path& dir) {
        DravikGame::App::AppOptions options;
        options.headless = true;
        options.variant = variant;
        options.dataDir = dir.string();
        return options;
    }

    std::filesystem::path folder;
    std::ostringstream out;
    DravikGame::App::DravikApp app;
};

}  // namespace DravikBench
