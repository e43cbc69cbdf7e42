#include "model/data/gdata.h"

#include <limits>

#include "engine/base/file_time.h"
#include "engine/base/log.h"
#include "engine/toolkit/localization/localization.h"
#include "model/data/gdata_fields.h"
#include "model/data/remote_settings_update.h"
#include "model/utils/text_format.h"

namespace DravikGame {
namespace {

// Parses an optional record: null for empty text, and for text that does not parse (with a warning).
template <class Record>
bool ParseOptional(std::string_view json, std::shared_ptr<Record>& target, std::string_view what) {
    target = nullptr;
    if (json.empty()) return false;
    auto parsed = DravikModel::FromJson<Record>(json);
    if (!parsed.ok()) {
        Engine::Log::Warning(std::string(what) + " json incorrect: " + parsed.error);
        return false;
    }
    target = std::make_shared<Record>(std::move(*parsed.value));
    return true;
}

}  // namespace

GData::GData() : GData(Engine::DataFolder::Current()) {}

GData::GData(Engine::DataFolder folder, SaveStore::Access access)
    : LastClosingDay(Engine::ToFileTime(Engine::Device::Current().Now())),
      store_(std::move(folder), access) {}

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

const std::shared_ptr<DravikModel::GameRemoteSettings>& GData::RemoteSettings() {
    if (!rs) rs = std::make_shared<DravikModel::GameRemoteSettings>();
    return rs;
}

void GData::SetNeverSleep(std::int32_t value) {
    ns = value;
    Engine::Device::Current().SetSleepTimeout(value);
}

void GData::Load(const std::function<void()>& onLoaded) {
    if (IsDataLoaded) return;
    // A first run writes its fresh data only after the other files have been read: a save.dat that
    // is missing or empty must not cost the player the statistics kept in stats.dat.
    bool firstRun = false;
    const auto main = store_.Read(SaveStore::MAIN_FILE);
    if (!main) {
        Engine::Log::Warning("No save at this time!");
        MakeBasicInit(false);
        firstRun = true;
    } else if (main->empty()) {
        MakeBasicInit(false);
        firstRun = true;
    } else if (!FillGDataFromSave(*main, true, -1, -1)) {
        store_.Reject(SaveStore::MAIN_FILE, "its text does not parse");
    }
    LoadFile(SaveStore::STATS_FILE, &GData::FillStatsFromSave);
    LoadFile(SaveStore::HISTORY_FILE, &GData::FillHistoryFromSave);
    LoadFile(SaveStore::CURR_GAME_FILE, &GData::FillCurrGameFromSave);
    if (firstRun) Save(false, false, false, false, false);

    IsDataLoaded = true;
    if (onLoaded) onLoaded();
    InitLanguage();
}

void GData::LoadFile(std::string_view name, bool (GData::*parse)(std::string_view)) {
    const std::string text = store_.Read(name).value_or("");
    if (!(this->*parse)(text) && !text.empty()) store_.Reject(name, "its text does not parse");
}

void GData::Save(bool /*gData*/, bool /*stats*/, bool /*currGame*/, bool /*history*/, bool /*onClose*/) {
    LastClosingDay = Engine::ToFileTime(Engine::Device::Current().Now());
    SavedTexts texts;
    texts.gdata = DravikModel::ToJson(*this);
    store_.Write(SaveStore::MAIN_FILE, texts.gdata);
    if (st) {
        texts.stats = DravikModel::ToJson(DravikModel::StatsContainer(*st, PlayerRating));
        store_.Write(SaveStore::STATS_FILE, texts.stats);
    } else {
        Engine::Log::Warning("STATS is null!!!");
    }
    if (gameHistory) {
        texts.history = DravikModel::ToJson(*gameHistory);
        store_.Write(SaveStore::HISTORY_FILE, texts.history);
    } else {
        Engine::Log::Warning("GS is null!!!");
    }
    if (CurrGameSave) {
        texts.curgame = DravikModel::ToJson(*CurrGameSave);
        store_.Write(SaveStore::CURR_GAME_FILE, texts.curgame);
    } else {
        Engine::Log::Warning("CGS is null!!!");
    }
    if (OnSaved) OnSaved(texts);
}

bool GData::FillGDataFromSave(std::string_view json, bool withLang, int hintCnt, int revertCnt) {
    const auto parsed = DravikModel::FromJson<GData>(json);
    if (parsed.ok()) {
        FillGData(*parsed.value, hintCnt, revertCnt);
    } else {
        Engine::Log::Warning("WARNING! GData json incorrect or empty!");
    }
    if (withLang) InitLanguage();
    return parsed.ok();
}

bool GData::FillStatsFromSave(std::string_view json) {
    auto parsed = DravikModel::FromJson<DravikModel::StatsContainer>(json);
    if (parsed.ok()) {
        PlayerRating = parsed.value->PlayerRating;
        TakeStatistics(std::move(parsed.value->Statistics));
        return true;
    }
    if (!json.empty()) Engine::Log::Warning("Statistics json incorrect: " + parsed.error);
    InitStatistics();
    return false;
}

bool GData::FillHistoryFromSave(std::string_view json) {
    return ParseOptional(json, gameHistory, "History");
}

bool GData::FillCurrGameFromSave(std::string_view json) {
    return ParseOptional(json, CurrGameSave, "Unfinished game");
}

void GData::FillGData(const GData& data, int hintCnt, int revertCnt) {
    HintCount = hintCnt == -1 ? data.HintCount : hintCnt;
    RevertCount = revertCnt == -1 ? data.RevertCount : revertCnt;
    SoundOn = data.SoundOn;
    LastClosingDay = data.LastClosingDay;
    // A damaged file may hold the largest count already.
    RunCount = data.RunCount < std::numeric_limits<std::int32_t>::max() ? data.RunCount + 1 : data.RunCount;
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
    // The values fetched in the previous run become active now.
    DravikModel::UpdateFromRemoteSettings(*RemoteSettings());
}

void GData::FillGDataFromSaveSoc(const DravikModel::DravikSaveDataSoc& save) {
    FillGDataFromSave(save.gdata, true, -1, -1);
    FillCurrGameFromSave(save.curgame);
    FillHistoryFromSave(save.history);
    FillStatsFromSave(save.stats);
    IsDataLoaded = true;
}

void GData::MakeBasicInit(bool firstStart) {
    if (IsDataLoaded) return;
    InitStatistics();
    RunCount = 0;
    IsDataLoaded = true;
    InitLanguage();
    if (firstStart) Save(false, false, false, false, false);
}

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
