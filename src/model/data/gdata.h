#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ai_constants.h"
#include "engine/base/device.h"
#include "model/data/history_file.h"
#include "model/data/save_store.h"
#include "records/enums.h"
#include "records/game_history.h"
#include "records/game_remote_settings.h"
#include "records/game_save.h"
#include "records/game_settings.h"
#include "records/game_stats.h"
#include "records/save_data_soc.h"
#include "records/social_profiles.h"

namespace DravikGame {

// The texts of the records at one Save, each in the form of its file; "" for a record that is null.
struct SavedTexts {
    std::string gdata;
    std::string curgame;
    std::string history;
    std::string stats;
};

// The player's persistent data: settings, counters, the current game's settings, the statistics and
// rating, the game history and the unfinished game, in four files of the data folder (save.dat holds
// this object itself). One object per process, created and owned by the game controller.
class GData {
public:
    // The board and the computer opponent's constants belong to the rules engine.
    static constexpr std::int32_t FIELD_SIZE_X = DravikCore::AiConstants::FIELD_SIZE_X;
    static constexpr std::int32_t FIELD_SIZE_Y = DravikCore::AiConstants::FIELD_SIZE_Y;
    static constexpr std::int32_t WIN_LINE_LEN = DravikCore::AiConstants::WIN_LINE_LEN;
    static constexpr float ATTACK_MULT = DravikCore::AiConstants::ATTACK_MULT;
    static constexpr std::int32_t CURRENT_PATTERN = DravikCore::AiConstants::CURRENT_PATTERN;
    static inline const std::string GAME_NAME = "dravik";

    // Process-wide switches, never stored.
    static inline bool isVK = false;  // the web variant inside VK
    static inline bool isOK = false;  // the web variant inside OK
    static inline DravikModel::ScreenMode screenMode = DravikModel::ScreenMode::NON_FULLSCREEN;
    // The game server's base address; the app sets it from the build's settings.
    static inline std::string BaseAppUrl;

    static constexpr std::int32_t INITIAL_RATING = 1400;

    // Uses the app's data folder.
    GData();
    explicit GData(Engine::DataFolder folder, SaveStore::Access access = SaveStore::Access::ReadWrite);

    // The data of this object have been loaded or initialised: later Load calls do nothing.
    bool IsDataLoaded = false;

    // Stored in save.dat (the key order is that of gdata_fields.h).
    std::int32_t langID = Engine::SystemLanguage::English;
    std::int64_t LastClosingDay = 0;  // UTC file time of the latest Save
    std::int32_t RunCount = 0;        // stored main data loaded since the data were created
    std::int32_t rr = 3;              // kept in the file; nothing reads it
    bool IsAppRated = false;
    std::string HumanPlayerOneName;
    std::string HumanPlayerTwoName;
    bool ShowPromo = true;
    std::int32_t HintCount = 3;
    std::int32_t RevertCount = 3;
    bool SoundOn = true;
    bool ShowMoveNumber = true;
    DravikModel::PinType PlayerOnePin = DravikModel::PinType::RED;
    DravikModel::PinType PlayerTwoPin = DravikModel::PinType::YELLOW;
    std::int32_t LastPts = 0;     // rating change of the latest finished game
    std::int32_t GamePlayed = 0;  // finished games whose result window was shown
    std::int32_t NotifId = -1;    // the scheduled reminder notification and its date
    std::int32_t Year = -1;
    std::int32_t Day = -1;
    std::int32_t Month = -1;

    // Kept in the other files: stats.dat (st, PlayerRating), currGame.dat (CurrGameSave); the history's
    // accessors are below. A record that is null is not written.
    std::optional<std::vector<DravikModel::GameStats>> st;
    std::int32_t PlayerRating = INITIAL_RATING;
    std::shared_ptr<DravikModel::GameSave> CurrGameSave;

    // The player's profile in the web variants inside VK or OK, set by the social bridge; never stored.
    DravikModel::VKUserInfo vkUserInfo;
    DravikModel::OKUserInfo okUserInfo;

    // Told the texts of every record at every Save: the web variants inside a social network send
    // them on to the game server.
    std::function<void(const SavedTexts&)> OnSaved;

    // The current game's settings, created (with a warning) when there are none.
    const std::shared_ptr<DravikModel::CurrGameSettings>& CurrGameSettings();
    void SetCurrGameSettings(std::shared_ptr<DravikModel::CurrGameSettings> settings) {
        cgs = std::move(settings);
    }
    bool IsCurrGameSettingsNull() const { return cgs == nullptr; }

    // The saved games, created (with a warning) when there are none.
    const std::shared_ptr<DravikModel::GameHistorySaveContainer>& GameHistory();
    bool IsGameHistoryNull() const { return gameHistory == nullptr; }

    // The remote tuning values, created with their defaults when there are none.
    const std::shared_ptr<DravikModel::GameRemoteSettings>& RemoteSettings();
    void SetRemoteSettings(std::shared_ptr<DravikModel::GameRemoteSettings> settings) {
        rs = std::move(settings);
    }

    // The screen sleep setting (-1 never sleep, -2 the system's); setting it hands it to the device.
    std::int32_t NeverSleep() const { return ns; }
    void SetNeverSleep(std::int32_t value);

    // Loading and saving.
    void Load(const std::function<void()>& onLoaded = {});
    // Writes the parts the flags name (gData: save.dat, stats: stats.dat, currGame: currGame.dat,
    // history: history.dat), and any other part whose record changed since it was last written or
    // whose last save failed, as one commit; a part whose record is null keeps its file. The disk is
    // written off the frame where the storage layer has a writer thread; with `onClose` (the app may be
    // about to end) the save has reached the disk, or failed, when Save returns.
    void Save(bool gData = true, bool stats = true, bool currGame = true, bool history = true,
              bool onClose = false);

    // Where the latest save stands. A failed save keeps the data in memory, and the next Save writes
    // them again; "saved" may be shown to the player only for Saved.
    enum class SaveOutcome { Saved, Pending, Failed };
    SaveOutcome LastSaveOutcome();
    // Blocks until every save so far has ended; true when the last one reached the disk.
    bool WaitForSaves();
    // A save failed in this run and the player has not been told of it: the game tells once per run.
    bool SaveFailureToTell();
    void SaveFailureTold() { saveFailureTold_ = true; }

    // What loading found wrong with the files (files that could not be read, were set aside or were
    // used without some entries), and the files that exist but could not be read: those are left as
    // they are and never written in this run, and the game runs on defaults for them.
    const std::vector<SaveProblem>& LoadProblems() const { return store_.Problems(); }
    std::vector<std::string> UnreadableFiles() const { return store_.UnreadableFiles(); }

    // The parsers, also fed by the web variant. Each returns whether the text held its record.
    bool FillGDataFromSave(std::string_view json, bool withLang, int hintCnt, int revertCnt);
    bool FillStatsFromSave(std::string_view json);
    bool FillHistoryFromSave(std::string_view json);
    bool FillCurrGameFromSave(std::string_view json);
    void FillGData(const GData& data, int hintCnt, int revertCnt);
    void FillGDataFromSaveSoc(const DravikModel::DravikSaveDataSoc& save);

    void MakeBasicInit(bool firstStart);
    void InitLanguage();

    // Statistics and rating.
    void InitStatistics();
    void SetGameStarted();
    void SetGameResults(float time, DravikModel::GameResult gameResult);
    void RemoveLastLose(float time, float pOneScore, float pTwoScore);
    DravikModel::GameStats* GetCurrentGameStats(DravikModel::DifficultyLevel diff);
    DravikModel::StatsContainer GetAllStatistics() const;
    void ResetGameStats();
    void UpdateDifficulty();

private:
    template <class V>
    friend void Describe(V& v, GData& x);

    // A save on its way to the disk and the files it writes.
    struct SaveInFlight {
        std::shared_ptr<const Engine::CommitWriter::Ticket> ticket;
        std::vector<std::string> files;
    };

    // Takes the statistics of a parsed file; completes a list that lacks a level, so that the
    // operations above always find the entry of a valid level.
    void TakeStatistics(std::vector<DravikModel::GameStats> statistics);
    // Reads one of the secondary files at start; a file whose text was rejected is set aside.
    void LoadFile(std::string_view name, bool (GData::*parse)(std::string_view));
    // Puts stored values outside their ranges back to their defaults.
    void CheckStoredValues();
    // Adds the file to the commit when the caller changed it or its text differs from the file's.
    void AddIfChanged(std::vector<Engine::FileChange>& files, std::string_view name, bool changed,
                      std::string text);
    // Takes in the saves that have ended: a failed one makes its files be written again.
    void CollectSaveOutcomes();
    void TellSaved();

    std::shared_ptr<DravikModel::CurrGameSettings> cgs;
    std::shared_ptr<DravikModel::GameRemoteSettings> rs;
    std::int32_t ns = Engine::SleepTimeout::SystemSetting;
    std::shared_ptr<DravikModel::GameHistorySaveContainer> gameHistory;
    SaveStore store_;

    // The text each small file was last given, by name; a file missing here is written at the next Save.
    std::map<std::string, std::string, std::less<>> writtenTexts_;
    HistoryFile historyFile_;
    std::size_t historySkipped_ = 0;  // games the last history text held that could not be used
    std::deque<SaveInFlight> savesInFlight_;
    SaveOutcome lastOutcome_ = SaveOutcome::Saved;
    bool saveFailed_ = false;
    bool saveFailureTold_ = false;
};

}  // namespace DravikGame
