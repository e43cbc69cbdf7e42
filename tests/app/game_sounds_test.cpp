#include "app/game_sounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/media/synth/music.h"
#include "engine/platform/storage/clip_file.h"
#include "engine/world_fixture.h"
#include "support/test_support.h"

using namespace DravikGame;

// The game reads the music its build made (the build tree has the installed tree's layout); a loop
// whose file cannot be used is made by code instead, with a warning, and sounds the same.
class GameSounds : public DravikTest::WorldTest {};

TEST_F(GameSounds, MusicComesFromTheBuildsFilesAndADamagedOneIsMadeInstead) {
    const std::filesystem::path built = App::BuiltMusicFolder();
    ASSERT_FALSE(built.empty()) << "the build made no music beside its binaries";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("dravik-music-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(folder);
    std::filesystem::copy(built, folder);
    std::ofstream(folder / Engine::Synth::MusicLoopFileName(1), std::ios::trunc) << std::string(64, 'x');

    SoundsManager& sounds = world.CreateObject("Sounds").AddComponent<SoundsManager>();
    App::FillSounds(sounds, folder);
    ASSERT_TRUE(sounds.musicFromFiles);
    ASSERT_EQ(sounds.backSounds.size(), static_cast<std::size_t>(Engine::Synth::kMusicLoopCount));
    DravikTest::LogCapture log;
    for (int loop = 0; loop < Engine::Synth::kMusicLoopCount; ++loop) {
        const Engine::ClipFileRead shipped = Engine::ReadClipFile(built / Engine::Synth::MusicLoopFileName(loop));
        ASSERT_TRUE(shipped.clip) << shipped.error;
        EXPECT_EQ(sounds.backSounds[static_cast<std::size_t>(loop)]->Clip().samples, shipped.clip->samples) << loop;
    }
    EXPECT_EQ(log.Count("cannot be used: it is not a clip file; the loop is made instead"), 1);
    std::filesystem::remove_all(folder);
}
