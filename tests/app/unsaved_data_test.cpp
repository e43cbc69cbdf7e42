// What the player is told when their data cannot be kept: a save that fails (a full disk) and
// files that cannot be read at the start.
#include <gtest/gtest.h>

#include <atomic>

#include "app/game_scenario.h"
#include "engine/platform/storage/storage_faults.h"
#include "engine/toolkit/localization/localization.h"
#include "engine/toolkit/widgets/text.h"
#include "support/temp_dir.h"

using namespace DravikGame;
using Step = Engine::StorageFaults::Step;

namespace {

struct UnsavedData : DravikTest::GameScenario {
    // The hook is global and holds this object, so it has to go before the object does. This body
    // also runs before the scenario's own destructor, which then finds the storage working.
    ~UnsavedData() override { Engine::StorageFaults::SetHook({}); }

    // While `diskFull` holds, no file can be created in the data folder.
    void FillTheDisk() {
        // Returning true makes the step fail. The flag is read at each step, so a test frees the
        // disk by changing it, without setting the hook again; reading files still works.
        Engine::StorageFaults::SetHook([this](Step step, const std::filesystem::path&) {
            return diskFull && step == Step::CreateFile;
        });
    }
    bool NoticeShown() {
        Engine::GameObject* notice = app->world().FindObject("SaveNotice");
        const Engine::GameObject* card = notice ? notice->FindInChildren("Card") : nullptr;
        return card && card->activeInHierarchy();
    }
    std::string SaveButtonCaption() {
        Engine::GameObject* button = app->world().FindObject("OnSaveToHistoryClick");
        const Engine::GameObject* caption = button ? button->FindInChildren("Caption") : nullptr;
        return caption ? caption->GetComponent<Engine::Text>()->GetText() : "<none>";
    }
    // Falls back to the key, and follows the language in use, so the tests hold in whichever
    // language the app started.
    static std::string Phrase(const std::string& key) {
        return Engine::Localization::Current().Translate(key).value_or(key);
    }

    std::atomic<bool> diskFull{true};
};

}  // namespace

TEST_F(UnsavedData, AFailedSaveIsToldOnceAndTheResultWindowNeverSaysTheGameIsKept) {
    ASSERT_TRUE(ready);
    Load();
    FillTheDisk();
    StartVsComputer(3, true);
    // A fatal failure inside the helper would end only the helper; the macro stops the test too.
    ASSERT_NO_FATAL_FAILURE(PlayTheLeftmostColumnsUntilTheMasterWins());
    EXPECT_TRUE(NoticeShown()) << "the recorded loss could not be saved";
    EXPECT_EQ(TopWindow(), "RES_LOSE_VS_AI") << "the notice stops nothing";

    Run("press RES_LOSE_VS_AI/OnSaveToHistoryClick");
    Run("frames 2");
    EXPECT_EQ(SaveButtonCaption(), Phrase("history_not_saved"));
    // The notice has to be gone before the second attempt, or a repeated one could not be told
    // from the first.
    Run("wait 8");
    EXPECT_FALSE(NoticeShown());
    Run("press RES_LOSE_VS_AI/OnSaveToHistoryClick");
    Run("frames 2");
    EXPECT_EQ(SaveButtonCaption(), Phrase("history_not_saved")) << "a retry that fails again";
    EXPECT_FALSE(NoticeShown()) << "the player is told once a run";
    EXPECT_EQ(TopWindow(), "RES_LOSE_VS_AI") << "a failed save opens no replay";

    diskFull = false;
    Run("press RES_LOSE_VS_AI/OnSaveToHistoryClick");
    Run("frames 2");
    EXPECT_EQ(SaveButtonCaption(), Phrase("watch_history"));
    Restart();
    Load();
    // Three presses were made and two of them failed: neither may leave an extra entry.
    EXPECT_EQ(Data().GameHistory()->GameHistory.size(), 1u) << "the game is in the history once";
    EXPECT_EQ(Stats(3).GameLoseCount, 1) << "the loss kept in memory went with the next save";
}

TEST_F(UnsavedData, AFileThatCannotBeReadIsToldOnceAndLeftAsItIs) {
    ASSERT_TRUE(ready);
    Load();
    StartVsComputer(3, true);
    ASSERT_NO_FATAL_FAILURE(PlayTheLeftmostColumnsUntilTheMasterWins());
    const std::string stats = DravikTest::ReadFile(data / "stats.dat");

    // The hook is set within the restart, so that it is in force when the new run reads its files.
    // Only the statistics fail; other files are read as usual.
    Restart([] {
        Engine::StorageFaults::SetHook([](Step step, const std::filesystem::path& path) {
            return step == Step::ReadFile && path.filename() == "stats.dat";
        });
    });
    Load();
    ASSERT_EQ(TopWindow(), "INFO");
    EXPECT_EQ(WindowData("text"), "error_read_saves");
    Run("press INFO/OnCloseButtonClick");
    EXPECT_EQ(TopWindow(), "");
    // A move and the loss of focus give the app occasions to save, and it must not write over the
    // file it could not read.
    StartVsComputer(0, true);
    Play({3});
    Run("focus lost");
    EXPECT_EQ(DravikTest::ReadFile(data / "stats.dat"), stats);

    Engine::StorageFaults::SetHook({});
    Restart();
    Load();
    EXPECT_NE(TopWindow(), "INFO") << "a file that reads again needs no word";
    EXPECT_EQ(Stats(3).GameLoseCount, 1);
}
