/*
 * Gives the tests of the player data a common ground: each test gets its own data folder path, and
 * the helpers write raw files there, load player data over them and read back what a save left.
 * NewData only ties an object to the folder, while Loaded also runs Load, so a test can put its
 * files in place first.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/storage/assets.h"
#include "engine/toolkit/localization/localization.h"
#include "model/data/gdata.h"
#include "support/fake_device.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

namespace DravikTest {

// A data folder in a fresh temporary folder (not created yet), a fake device (English, a fixed
// clock), the game's phrase tables and a log capture.
class GDataTest : public ::testing::Test {
protected:
    GDataTest() { Engine::Localization::Current().LoadTables(Engine::Assets::Path("lang")); }
    // These flags are static and outlive a test, so a test that sets one is undone here.
    ~GDataTest() override {
        DravikGame::GData::isVK = false;
        DravikGame::GData::isOK = false;
    }

    std::filesystem::path Root() const { return dir / "dravik"; }
    std::filesystem::path File(std::string_view name) const { return Root() / name; }
    bool Has(std::string_view name) const { return std::filesystem::exists(File(name)); }
    void Write(std::string_view name, const std::string& text) const { WriteFile(File(name), text); }
    std::string Read(std::string_view name) const { return ReadFile(File(name)); }

    std::unique_ptr<DravikGame::GData> NewData() const {
        return std::make_unique<DravikGame::GData>(Engine::DataFolder(Root()));
    }
    std::unique_ptr<DravikGame::GData> Loaded() const {
        auto data = NewData();
        data->Load();
        return data;
    }

    static std::string Language() { return Engine::Localization::Current().CurrentLanguage(); }

    TempDir dir;
    ScopedFakeDevice device;
    LogCapture log;
};

}  // namespace DravikTest
