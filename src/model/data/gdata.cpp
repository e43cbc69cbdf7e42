/*
 * Brings the player's data from the store's files into one object at start and sends changed parts
 * back on every save. Load reads the main text first and the other files after it, each through a
 * Fill method that parses its text, checks the values and replaces the record. Save turns the
 * records into texts again, compares them with the ones last handed over and commits the differing
 * files together. The commit's ticket then waits in a queue until CollectSaveOutcomes learns how
 * it ended; a failure there makes the same files due again at the next Save.
 */
#include "model/data/gdata.h"

#include <limits>

#include "engine/base/file_time.h"
#include "engine/base/log.h"
#include "engine/toolkit/localization/localization.h"
#include "model/data/gdata_fields.h"
#include "model/data/record_checks.h"
#include "model/data/value_checks.h"
#include "model/data/remote_settings_update.h"
#include "model/utils/text_format.h"

namespace DravikGame {
namespace {

// Numbers that did not fit their fields do not fail the parse; they are only reported here, one
// warning for each path.
void WarnIgnored(std::string_view file, const std::vector<std::string>& ignored) {
    for (const std::string& path : ignored)
        Engine::Log::Warning(std::string(file) + ": ignored " + path + ", a number beyond the range of its field");
}

// Parses an optional record: null for empty text, and for text that does not parse (with a warning).
template <class Record>
bool ParseOptional(std::string_view json, std::shared_ptr<Record>& target, std::string_view what) {
    // Cleared before anything can fail, so a rejected text leaves null and never the record of an
    // earlier load.
    target = nullptr;
    if (json.empty()) return false;
    auto parsed = DravikModel::FromJson<Record>(json);
    if (!parsed.ok()) {
        Engine::Log::Warning(std::string(what) + " json incorrect: " + parsed.error);
        return false;
    }
    WarnIgnored(what, parsed.ignored);
    target = std::make_shared<Record>(std::move(*parsed.value));
    return true;
}

}  // namespace

GData::GData() : GData(Engine::DataFolder::Current()) {}

// A fresh object counts as closed now, not at the declared 0, until a loaded save brings its own
// closing day.
GData::GData(Engine::DataFolder folder, SaveStore::Access access)
    : LastClosingDay(Engine::ToFileTime(Engine::Device::Current().Now())),
      store_(std::move(folder), access) {}

// Returns a reference to the member itself, so a later SetCurrGameSettings or load changes what
// the caller's reference points to. Copy the pointer to hold on to the settings.
const std::shared_ptr<DravikModel::CurrGameSettings>& GData::CurrGameSettings() {
    if (!cgs) {
        Engine::Log::Warning("Curr game settings == null! Initializing...");
        cgs = std::make_shared<DravikModel::CurrGameSettings>();
    }
    return cgs;
}

const std::shared_ptr<DravikModel::GameHistorySaveContainer>& GData::GameHistory() {
    if (!gameHistory) {
        Engine::Log::Warning("Game history == null! Initializing...");
        gameHistory = std::make_shared<DravikModel::GameHistorySaveContainer>();
    }
    return gameHistory;
}

// Creates the defaults silently, unlike the two accessors above. Once created they are part of the
// main record, so the text of save.dat changes too.
const std::shared_ptr<DravikModel::GameRemoteSettings>& GData::RemoteSettings() {
    if (!rs) rs = std::make_shared<DravikModel::GameRemoteSettings>();
    return rs;
}

void GData::SetNeverSleep(std::int32_t value) {
    ns = value;
    Engine::Device::Current().SetSleepTimeout(value);
}

// Runs once per object: IsDataLoaded guards it, and MakeBasicInit or FillGDataFromSaveSoc called
// earlier also turns it into a no-op, in which case onLoaded is not called either.
void GData::Load(const std::function<void()>& onLoaded) {
    if (IsDataLoaded) return;
    store_.Recover();
    // A first run writes its fresh data only after the other files have been read: a save.dat that
    // is missing or empty must not cost the player the statistics kept in stats.dat.
    bool firstRun = false;
    // No value and an empty text both count as a first run. MakeBasicInit gets false so that it
    // does not save by itself, which would come before the other files are read.
    const auto main = store_.Read(SaveStore::MAIN_FILE);
    if (!main) {
        Engine::Log::Warning("No save at this time!");
        MakeBasicInit(false);
        firstRun = true;
    } else if (main->empty()) {
        MakeBasicInit(false);
        firstRun = true;
    } else if (!FillGDataFromSave(*main, true, -1, -1)) {
        // The object keeps its defaults here and firstRun stays false, so this start does not
        // write a new save.dat by itself; a later Save does that.
        store_.Reject(SaveStore::MAIN_FILE, "its text does not parse");
    }
    LoadFile(SaveStore::STATS_FILE, &GData::FillStatsFromSave);
    LoadFile(SaveStore::HISTORY_FILE, &GData::FillHistoryFromSave);
    // The count is set by FillHistoryFromSave, so this must follow the history's LoadFile. It
    // concerns a history that was used without some of its games.
    if (historySkipped_ > 0)
        store_.Salvaged(SaveStore::HISTORY_FILE, std::to_string(historySkipped_) + " saved game(s) left out");
    LoadFile(SaveStore::CURR_GAME_FILE, &GData::FillCurrGameFromSave);
    if (firstRun) Save(true, true, true, true, false);

    // Set before the callback, so a Load called from inside onLoaded returns at once. The language
    // comes last and therefore sees any langID or RunCount the callback has changed.
    IsDataLoaded = true;
    if (onLoaded) onLoaded();
    InitLanguage();
}

// The parser also runs on the empty text of a missing file, because it must still put its record
// into a defined state: the statistics, for example, start with fresh entries. Only a text that
// was there and failed is rejected.
void GData::LoadFile(std::string_view name, bool (GData::*parse)(std::string_view)) {
    const std::string text = store_.Read(name).value_or("");
    if (!(this->*parse)(text) && !text.empty()) store_.Reject(name, "its text does not parse");
}

// A file is skipped only if the caller did not flag it and its text equals the one last handed
// over. The remembered text has no final line break while the file gets one, so comparisons must
// use the bare text. It is remembered before the write has ended; CollectSaveOutcomes erases it
// again if the write fails.
void GData::AddIfChanged(std::vector<Engine::FileChange>& files, std::string_view name, bool changed,
                         std::string text) {
    const auto written = writtenTexts_.find(name);
    if (!changed && written != writtenTexts_.end() && written->second == text) return;
    Engine::TextRope rope(text);
    rope.Append(std::string("\n"));
    files.push_back({std::string(name), std::move(rope)});
    writtenTexts_.insert_or_assign(std::string(name), std::move(text));
}

void GData::Save(bool gData, bool stats, bool currGame, bool history, bool onClose) {
    // Must come before the comparisons: a save that failed meanwhile drops its remembered texts
    // here, and that makes this call write those files again.
    CollectSaveOutcomes();
    std::vector<Engine::FileChange> files;
    {
        // The closing day is part of the compared text, so the comparison is made with the old day
        // still in place. Stamping the time first would make the text differ at each call and
        // save.dat would be written every time, even with gData false and nothing changed.
        const auto written = writtenTexts_.find(SaveStore::MAIN_FILE);
        // The closing day is the time of the latest save of the main data.
        if (gData || written == writtenTexts_.end() || written->second != DravikModel::ToJson(*this))
            LastClosingDay = Engine::ToFileTime(Engine::Device::Current().Now());
        AddIfChanged(files, SaveStore::MAIN_FILE, gData, DravikModel::ToJson(*this));
    }
    if (st) {
        AddIfChanged(files, SaveStore::STATS_FILE, stats,
                     DravikModel::ToJson(DravikModel::StatsContainer(*st, PlayerRating)));
    } else if (stats) {
        Engine::Log::Warning("STATS is null!!!");
    }
    if (gameHistory) {
        // The history is compared by HistoryFile and not through writtenTexts_, which is why a
        // failed save has to call Forget for it.
        if (history || historyFile_.Changed(*gameHistory))
            files.push_back({std::string(SaveStore::HISTORY_FILE), historyFile_.Text(*gameHistory)});
    } else if (history) {
        Engine::Log::Warning("GS is null!!!");
    }
    if (CurrGameSave) {
        AddIfChanged(files, SaveStore::CURR_GAME_FILE, currGame, DravikModel::ToJson(*CurrGameSave));
    } else if (currGame) {
        Engine::Log::Warning("CGS is null!!!");
    }

    // The names are copied out before the files are moved into Commit; they are needed later to
    // know what a failed save has to repeat.
    std::vector<std::string> names;
    for (const Engine::FileChange& file : files)
        names.push_back(file.name);
    if (auto ticket = store_.Commit(std::move(files))) {
        savesInFlight_.push_back({std::move(ticket), std::move(names)});
        // Waiting before the outcomes are collected lets a closing app see the final result of
        // this save and not Pending.
        if (onClose) savesInFlight_.back().ticket->Wait();
        CollectSaveOutcomes();
    }
    TellSaved();
}

// Sends every record that exists, including those this Save did not write. Without a listener it
// returns before building any text.
void GData::TellSaved() {
    if (!OnSaved) return;
    SavedTexts texts;
    texts.gdata = DravikModel::ToJson(*this);
    if (st) texts.stats = DravikModel::ToJson(DravikModel::StatsContainer(*st, PlayerRating));
    if (gameHistory) texts.history = DravikModel::ToJson(*gameHistory);
    if (CurrGameSave) texts.curgame = DravikModel::ToJson(*CurrGameSave);
    OnSaved(texts);
}

// Takes ended saves from the front, oldest first, and stops at the first pending one, so
// lastOutcome_ belongs to the newest save taken in. If one save failed and the next was written,
// lastOutcome_ is Saved, yet saveFailed_ stays true and the player can still be told.
void GData::CollectSaveOutcomes() {
    using State = Engine::CommitWriter::Ticket::State;
    while (!savesInFlight_.empty() && savesInFlight_.front().ticket->GetState() != State::Pending) {
        const SaveInFlight save = std::move(savesInFlight_.front());
        savesInFlight_.pop_front();
        if (save.ticket->GetState() == State::Written) {
            lastOutcome_ = SaveOutcome::Saved;
            continue;
        }
        lastOutcome_ = SaveOutcome::Failed;
        saveFailed_ = true;
        Engine::Log::Warning("Could not save the player data (" + save.ticket->Error() +
                             "); they are kept in memory and the next save writes them again");
        for (const std::string& name : save.files) {
            if (name == SaveStore::HISTORY_FILE)
                historyFile_.Forget();
            else
                writtenTexts_.erase(name);
        }
    }
}

// One save still in the queue is enough for Pending, whatever the earlier ones gave.
GData::SaveOutcome GData::LastSaveOutcome() {
    CollectSaveOutcomes();
    return savesInFlight_.empty() ? lastOutcome_ : SaveOutcome::Pending;
}

// With no save made so far it returns true, since lastOutcome_ starts as Saved.
bool GData::WaitForSaves() {
    for (const SaveInFlight& save : savesInFlight_)
        save.ticket->Wait();
    return LastSaveOutcome() == SaveOutcome::Saved;
}

bool GData::SaveFailureToTell() {
    CollectSaveOutcomes();
    return saveFailed_ && !saveFailureTold_;
}

// A hintCnt or revertCnt of -1 keeps the stored count, any other value replaces it. When the text
// does not parse, the fields stay as they were, but the language is still set if withLang asks for
// it.
bool GData::FillGDataFromSave(std::string_view json, bool withLang, int hintCnt, int revertCnt) {
    const auto parsed = DravikModel::FromJson<GData>(json);
    if (parsed.ok()) {
        WarnIgnored("save.dat", parsed.ignored);
        FillGData(*parsed.value, hintCnt, revertCnt);
    } else {
        Engine::Log::Warning("WARNING! GData json incorrect or empty!");
    }
    if (withLang) InitLanguage();
    return parsed.ok();
}

// On failure the entries start afresh while PlayerRating keeps the value it had. On success the
// rating and the entries are checked before TakeStatistics adds the levels that are absent.
bool GData::FillStatsFromSave(std::string_view json) {
    // A file without a rating keeps the rating of a new player.
    DravikModel::StatsContainer start;
    start.PlayerRating = INITIAL_RATING;
    auto parsed = DravikModel::FromJson(json, std::move(start));
    if (parsed.ok()) {
        WarnIgnored("stats.dat", parsed.ignored);
        PlayerRating = parsed.value->PlayerRating;
        CheckRating(PlayerRating);
        CheckStatistics(parsed.value->Statistics);
        TakeStatistics(std::move(parsed.value->Statistics));
        return true;
    }
    if (!json.empty()) Engine::Log::Warning("Statistics json incorrect: " + parsed.error);
    InitStatistics();
    return false;
}

// Replaces the history even when the text could not be used, so it may be null afterwards;
// GameHistory() then creates an empty one on demand.
bool GData::FillHistoryFromSave(std::string_view json) {
    HistoryFile::Loaded loaded = historyFile_.Read(json);
    gameHistory = std::move(loaded.history);
    if (!loaded.error.empty()) Engine::Log::Warning("History json incorrect: " + loaded.error);
    WarnIgnored("history.dat", loaded.ignored);
    for (const std::string& skipped : loaded.skipped)
        Engine::Log::Warning("A saved game is left out of the history: " + skipped);
    for (const std::string& dropped : loaded.reviewsDropped)
        Engine::Log::Warning("A saved game is kept without its review, to be made again: " + dropped);
    historySkipped_ = loaded.skipped.size();
    return gameHistory != nullptr;
}

bool GData::FillCurrGameFromSave(std::string_view json) {
    if (!ParseOptional(json, CurrGameSave, "Unfinished game")) return false;
    // An unfinished game may come without moves. If it has them and they could not have been
    // played, the whole record is dropped, not just the moves.
    if (CurrGameSave->CurrHistory) {
        if (const std::string problem = ImpossibleGame(*CurrGameSave->CurrHistory); !problem.empty()) {
            Engine::Log::Warning("Unfinished game json incorrect: " + problem);
            CurrGameSave = nullptr;
            return false;
        }
    }
    if (CurrGameSave->CurrGameSettings) CheckGameSettings(*CurrGameSave->CurrGameSettings);
    return true;
}

// Counts the run: a stored count of 4 becomes 5, and the largest value stays where it is. The
// settings pointers are shared with data, not cloned, so the checks below also change the objects
// data points to.
void GData::FillGData(const GData& data, int hintCnt, int revertCnt) {
    HintCount = hintCnt == -1 ? data.HintCount : hintCnt;
    RevertCount = revertCnt == -1 ? data.RevertCount : revertCnt;
    SoundOn = data.SoundOn;
    LastClosingDay = data.LastClosingDay;
    RunCount = SaturatingAdd(data.RunCount, 1);
    rr = data.rr;
    IsAppRated = data.IsAppRated;
    cgs = data.cgs;
    PlayerOnePin = data.PlayerOnePin;
    PlayerTwoPin = data.PlayerTwoPin;
    ShowMoveNumber = data.ShowMoveNumber;
    langID = data.langID;
    HumanPlayerOneName = data.HumanPlayerOneName;
    HumanPlayerTwoName = data.HumanPlayerTwoName;
    rs = data.rs;
    ns = data.ns;
    GamePlayed = data.GamePlayed;
    NotifId = data.NotifId;
    Year = data.Year;
    Day = data.Day;
    Month = data.Month;
    CheckStoredValues();
    // The values fetched in the previous run become active now.
    DravikModel::UpdateFromRemoteSettings(*RemoteSettings());
}

// Each call names the value, its lowest and highest allowed value and the fallback: a stored hint
// count of -5 becomes 3, and so does 1000001. The date parts are skipped at -1 because that means
// unset and lies outside their ranges.
void GData::CheckStoredValues() {
    using DravikModel::PinType;
    constexpr std::int32_t MAX_INT = std::numeric_limits<std::int32_t>::max();
    // Far more hints or cancels than rewarded videos could give.
    constexpr std::int32_t MAX_COUNTER = 1000000;
    KeepInRange(RunCount, 0, MAX_INT, 0, "the run count");
    KeepInRange(HintCount, 0, MAX_COUNTER, 3, "the hint count");
    KeepInRange(RevertCount, 0, MAX_COUNTER, 3, "the cancel count");
    KeepInRange(PlayerOnePin, PinType::GREY, PinType::YELLOW, PinType::RED, "player one's disc colour");
    KeepInRange(PlayerTwoPin, PinType::GREY, PinType::YELLOW, PinType::YELLOW, "player two's disc colour");
    KeepInRange(GamePlayed, 0, MAX_INT, 0, "the count of games played");
    KeepInRange(ns, Engine::SleepTimeout::SystemSetting, Engine::SleepTimeout::NeverSleep,
                Engine::SleepTimeout::SystemSetting, "the screen sleep setting");
    KeepInRange(NotifId, -1, MAX_INT, -1, "the reminder's id");
    // The reminder's date: all unset (-1), or a date the calendar functions can handle.
    if (Year != -1) KeepInRange(Year, 1970, 9999, -1, "the reminder's year");
    if (Month != -1) KeepInRange(Month, 1, 12, -1, "the reminder's month");
    if (Day != -1) KeepInRange(Day, 1, 31, -1, "the reminder's day");
    if (cgs) CheckGameSettings(*cgs);
    if (rs) CheckRemoteSettings(*rs);
}

// Fills the records from texts instead of files and marks the data loaded, so a later Load cannot
// replace them with what the local files hold.
void GData::FillGDataFromSaveSoc(const DravikModel::DravikSaveDataSoc& save) {
    FillGDataFromSave(save.gdata, true, -1, -1);
    FillCurrGameFromSave(save.curgame);
    FillHistoryFromSave(save.history);
    FillStatsFromSave(save.stats);
    IsDataLoaded = true;
}

// Leaves the data untouched once they are loaded. RunCount must be 0 before InitLanguage, which
// takes the device's language only in that case.
void GData::MakeBasicInit(bool firstStart) {
    if (IsDataLoaded) return;
    InitStatistics();
    RunCount = 0;
    IsDataLoaded = true;
    InitLanguage();
    if (firstStart) Save(true, true, true, true, false);
}

// On a run count of 0 outside VK the device decides: English and Ukrainian are taken as they are,
// any other language gives Russian. Otherwise the stored choice stands, and an id that is none of
// the three becomes English.
void GData::InitLanguage() {
    using namespace Engine::SystemLanguage;
    if (RunCount != 0 || isVK) {
        if (langID != English && langID != Ukrainian && langID != Russian) langID = English;
    } else {
        const int system = Engine::Device::Current().GetSystemLanguage();
        langID = system == English || system == Ukrainian ? system : Russian;
    }
    Engine::Localization::Current().SetCurrentLanguage(Utils::GetLanguageName(langID));
}

}  // namespace DravikGame
