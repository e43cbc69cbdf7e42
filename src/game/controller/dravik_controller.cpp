// Creation, the start-up routine, the ads timer, focus changes and teardown of the controller.
#include "game/controller/dravik_controller.h"

#include "engine/base/device.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/object/world.h"
#include "engine/toolkit/localization/localization.h"
#include "game/controller/ads_manager_api.h"
#include "game/controller/controller_services.h"
#include "game/controller/variant.h"
#include "model/data/analytics_manager.h"
#include "model/data/remote_settings_manager.h"
#include "model/utils/platform.h"
#include "records/record_text.h"

namespace DravikGame {

namespace Services = ControllerServices;
using Engine::Log;
using UI::WindowConfigBuilder;
using UI::WindowType;

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void DravikController::Awake() {
    if (!instance) {
        instance = this;
        isOwner = true;
        gameData = std::make_unique<GData>();
        // Inside a social network the player's data comes from the game server through the social
        // bridge: the files of the browser's data folder must not count as loaded before it came.
        if (Variant::InSocialNetwork())
            RemoteSettingsManager::Init(*gameData);
        else
            gameData->Load([this] { RemoteSettingsManager::Init(*gameData); });
        const auto& save = gameData->CurrGameSave;
        if (save && save->isSaved) {
            // The web variants inside a social network offer the game once their server data came.
            if (!Variant::InSocialNetwork())
                waitForInitTaskID = Services::StartEndless([this] {
                    if (!isInitialized) {
                        Log::Warning("WAITING!");
                        return;
                    }
                    ShowPopupIfSaveFound();
                    Services::Stop(waitForInitTaskID);
                });
        } else {
            gameData->CurrGameSave = nullptr;
        }
    } else {
        gameObject().world().Destroy(gameObject());
    }
    if (playerOneName)
        playerOneNameLoc = std::make_unique<UI::LocalizedTextMesh>(playerOneName.get(), "", "");
    if (playerTwoName)
        playerTwoNameLoc = std::make_unique<UI::LocalizedTextMesh>(playerTwoName.get(), "", "");
    if (boardFieldRoot && boardFieldRoot->parent()) gameFieldTrans = &boardFieldRoot->parent()->transform();
    if (fieldPointer) dropPointer = fieldPointer->GetComponent<DropPointer>();
    cellLook = std::make_shared<CellLook>();
    cellLook->pins = pinsData;
    cellLook->pinOf = [self = Engine::Ref<DravikController>(this)](DravikCore::CellType side) {
        if (!self || !self->gameData) return DravikModel::PinType::GREY;
        return side == DravikCore::CellType::PLAYER_1 ? self->gameData->PlayerOnePin
                                                      : self->gameData->PlayerTwoPin;
    };
    cellLook->moveNumber = [self = Engine::Ref<DravikController>(this)](int row, int column) {
        if (!self || !self->core || !self->gameData || !self->gameData->ShowMoveNumber) return 0;
        return static_cast<int>(self->core->GetStepNum(row, column));
    };
    if (dropPointer) {
        dropPointer->look = cellLook;
        dropPointer->Hide();
    }
    if (SoundsManager* sounds = SoundsManager::Instance())
        sounds->SetSoundSwitch([self = Engine::Ref<DravikController>(this)] {
            return !self || !self->gameData || self->gameData->SoundOn;
        });
}

void DravikController::Start() {
    if (isOwner) StartCoroutine(StartUp());
}

Engine::Routine DravikController::StartUp() {
    Engine::Device::Current().SetSleepTimeout(gameData->NeverSleep());
    AnalyticsManager::ReportAppOpened();
    if (Utils::IsMobile())
        if (IAdsManager* ads = IAdsManager::Instance()) ads->CheckRatePopup({});
    if (initPromoLoader) initPromoLoader();
    if (Variant::InSocialNetwork()) {
        Services::ShowWindow(UI::WindowConfig(WindowType::LOADING));
        SetActive(downloadGpBtn, false);
        // At most 151 waits of 0.2 s: 30.2 s in all.
        for (int counter = 0; !gameData->IsDataLoaded && counter <= DATA_WAIT_COUNT; ++counter)
            co_await Engine::WaitForSeconds{DATA_WAIT_STEP};
        Services::HideWindow(WindowType::LOADING);
        if (gameData->IsDataLoaded) {
            ShowPopupIfAdsScriptsNotLoaded([this] { ShowPopupIfSaveFound(); });
        } else {
            Services::ShowWindow(WindowConfigBuilder(WindowType::INFO)
                                     .AddData("text", "error_load_saves")
                                     .AddData("width", 970)
                                     .AddData("height", 520)
                                     .AddCb("closeCb", [this] { ShowPopupIfAdsScriptsNotLoaded({}); })
                                     .Build());
            gameData->MakeBasicInit(false);
        }
    } else if (Variant::PlainWeb()) {
        Engine::GameObject* fullScreen = fullScreenBtnImg ? fullScreenBtnImg->gameObject().parent() : nullptr;
        SetActive(storeButton, false);
        if (fullScreen) fullScreen->SetActive(false);
        SetActive(leaderboardsBtn, false);
        SetActive(downloadGpBtn, true);
        // The new game button takes the settings button's place and that one the full-screen button's;
        // a screen without a full-screen button keeps its tool bar as it is.
        if (newGameButton && settingsBtn && fullScreen) {
            newGameButton->transform().SetLocalPosition(settingsBtn->transform().LocalPosition());
            settingsBtn->transform().SetLocalPosition(fullScreen->transform().LocalPosition());
        }
    } else {
        SetActive(downloadGpBtn, false);
    }
    if (hintCountText) hintCountText->SetText(std::to_string(gameData->HintCount));
    if (revertCountText) revertCountText->SetText(std::to_string(gameData->RevertCount));
    fWidth = swipeChecker ? swipeChecker->GetRect().GetRect().width : 0.0f;
    cellWidth = fWidth / static_cast<float>(BOARD_COLUMNS);
    DoStart();
}

void DravikController::ShowPopupIfAdsScriptsNotLoaded(std::function<void()> callback) {
    auto checkRate = [callback] {
        if (IAdsManager* ads = IAdsManager::Instance())
            ads->CheckRatePopup(callback);
        else if (callback)
            callback();
    };
    IAdsManager* ads = IAdsManager::Instance();
    if (ads && ads->AdsScriptsLoaded()) {
        checkRate();
        return;
    }
    // Without a text the information window shows its default message: adverts are blocked.
    Services::ShowWindow(WindowConfigBuilder(WindowType::INFO).AddCb("closeCb", checkRate).Build());
}

void DravikController::DoStart() {
    core = std::make_unique<DravikCore::DravikLogic>();
    endGameHandler = core->OnEndGame.Add([this](DravikCore::EndGameStatus status,
                                                const DravikCore::DravikLogic::WinLine& line,
                                                bool stats) { OnEndGame(status, line, stats); });
    ShowInGamePanels(false);
    SetNameLocalizers(false);
    if (hintButtonGO) hintButton = hintButtonGO->GetComponent<Engine::Button>();
    if (revertMoveButtonGO) revertButton = revertMoveButtonGO->GetComponent<Engine::Button>();
    if (Utils::IsMobile()) {
        if (hintButton) hintButton->interactable = false;
        if (revertButton) revertButton->interactable = false;
    } else if (hintButtonGO && hintButtonGO->parent()) {
        hintButtonGO->parent()->SetActive(false);
    }
    gameData->CurrGameSettings();
    SetupPlayerIcons();
    if (IAdsManager* ads = IAdsManager::Instance()) ads->ShowBanner();
    adsTimeTaskID = Services::StartEndless([this] { AdsTimeUpdate(); });
    languageHandler =
        Engine::Localization::Current().OnLanguageChanged.Add([this] { OnLocalizationChanged(); });
    isInitialized = true;
    if (gameData->RunCount == 0)
        Services::ShowWindow(WindowConfigBuilder(WindowType::TUTORIAL).AddData("withoutClose", true).Build());
}

void DravikController::AdsTimeUpdate() {
    currAdsTime += Engine::Time::deltaTime;
}

bool DravikController::CanShowAds() const {
    const int delay = gameData->RemoteSettings()->AdsDelay;
    Log::Warning("CSA " + DravikModel::FormatFloat(currAdsTime) + " " + std::to_string(delay));
    return currAdsTime >= static_cast<float>(delay);
}

void DravikController::ResetAdsTimer() {
    if (adsTimeTaskID != -1) Services::Stop(adsTimeTaskID);
    currAdsTime = 0.0f;
    adsTimeTaskID = Services::StartEndless([this] { AdsTimeUpdate(); });
}

void DravikController::AddSpaceForBanner(bool add) {
    SetActive(adsBottomBar, add);
}

void DravikController::OnApplicationFocus(bool hasFocus) {
    // Inside a social network the data lives on the game server.
    if (!gameData || Variant::InSocialNetwork()) return;
    if (hasFocus) {
        gameData->Load();
        return;
    }
    if (IsRunning) FillSave();
    gameData->Save(true, true, true, true, true);
}

void DravikController::OnDestroy() {
    // The labels and the language event outlive the controller: they must forget it in any case.
    if (languageHandler != 0) Engine::Localization::Current().OnLanguageChanged.Remove(languageHandler);
    languageHandler = 0;
    if (!isOwner) return;
    // The remote settings manager holds the player data, which goes with this object.
    RemoteSettingsManager::DeInit();
    if (core && !isShuttingDown) core->OnEndGame.Remove(endGameHandler);
    Forget();
}

}  // namespace DravikGame
