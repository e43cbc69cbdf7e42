// Creation, the start-up routine, the ads timer, focus changes and teardown of the controller.
#include "game/controller/dravik_controller.h"

#include "engine/base/device.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/object/timers.h"
#include "engine/object/world.h"
#include "engine/toolkit/localization/localization.h"
#include "game/controller/ads_manager_api.h"
#include "game/session/variant.h"
#include "game/sounds_manager.h"
#include "game/windows/windows_manager_api.h"
#include "model/data/analytics_manager.h"
#include "model/data/remote_settings_manager.h"
#include "model/utils/platform.h"
#include "records/record_text.h"

namespace DravikGame {

using Engine::Log;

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
        session_ = std::make_unique<GameSession>(*gameData);
        session_->SetPauseListener([this](PauseReason reason) { OnPauseChanged(reason); });
        // Inside a social network the player's data comes from the game server through the social
        // bridge: the files of the browser's data folder must not count as loaded before it came.
        if (Variant::InSocialNetwork())
            RemoteSettingsManager::Init(*gameData);
        else
            gameData->Load([this] { RemoteSettingsManager::Init(*gameData); });
        const auto& save = gameData->CurrGameSave;
        if (save && save->isSaved) {
            // The web variants inside a social network offer the game once their server data came.
            if (!Variant::InSocialNetwork()) StartCoroutine(OfferSavedGameOnceStarted());
        } else {
            gameData->CurrGameSave = nullptr;
        }
    } else {
        gameObject().world().Destroy(gameObject());
    }
    if (screen_.playerOneName)
        playerOneNameLoc = std::make_unique<UI::LocalizedTextMesh>(screen_.playerOneName.get(), "", "");
    if (screen_.playerTwoName)
        playerTwoNameLoc = std::make_unique<UI::LocalizedTextMesh>(screen_.playerTwoName.get(), "", "");
    if (screen_.fieldPointer) dropPointer = screen_.fieldPointer->GetComponent<DropPointer>();
    // The drop sound is the disc hitting its cell.
    if (dropPointer) dropLanded_ = dropPointer->onLanded.Subscribe([this] { PlayDropSound(); });
    cellLook = std::make_shared<CellLook>();
    cellLook->pins = screen_.pinsData;
    cellLook->pinOf = [self = Engine::Ref<DravikController>(this)](DravikCore::CellType side) {
        if (!self || !self->gameData) return DravikModel::PinType::GREY;
        return side == DravikCore::CellType::PLAYER_1 ? self->gameData->PlayerOnePin
                                                      : self->gameData->PlayerTwoPin;
    };
    cellLook->moveNumber = [self = Engine::Ref<DravikController>(this)](int row, int column) {
        if (!self || !self->session_ || !self->gameData->ShowMoveNumber) return 0;
        return static_cast<int>(self->session_->Rules().GetStepNum(row, column));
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
    if (screen_.initPromoLoader) screen_.initPromoLoader();
    if (Variant::InSocialNetwork()) {
        UI::Windows::Show(UI::LoadingData{});
        SetActive(screen_.downloadGpBtn, false);
        // At most 151 waits of 0.2 s: 30.2 s in all.
        for (int counter = 0; !gameData->IsDataLoaded && counter <= DATA_WAIT_COUNT; ++counter)
            co_await Engine::WaitForSeconds{DATA_WAIT_STEP};
        UI::Windows::Hide(UI::WindowType::LOADING);
        if (gameData->IsDataLoaded) {
            ShowPopupIfAdsScriptsNotLoaded([this] { ShowPopupIfSaveFound(); });
        } else {
            UI::Windows::Show(
                UI::InfoData{.text = "error_load_saves", .width = 970, .height = 520, .closeCb = [this] {
                                 ShowPopupIfAdsScriptsNotLoaded({});
                             }});
            gameData->MakeBasicInit(false);
        }
    } else if (Variant::PlainWeb()) {
        Engine::GameObject* fullScreen =
            screen_.fullScreenBtnImg ? screen_.fullScreenBtnImg->gameObject().parent() : nullptr;
        SetActive(screen_.storeButton, false);
        if (fullScreen) fullScreen->SetActive(false);
        SetActive(screen_.leaderboardsBtn, false);
        SetActive(screen_.downloadGpBtn, true);
        // The new game button takes the settings button's place and that one the full-screen button's;
        // a screen without a full-screen button keeps its tool bar as it is.
        if (screen_.newGameButton && screen_.settingsBtn && fullScreen) {
            screen_.newGameButton->transform().SetLocalPosition(
                screen_.settingsBtn->transform().LocalPosition());
            screen_.settingsBtn->transform().SetLocalPosition(fullScreen->transform().LocalPosition());
        }
    } else {
        SetActive(screen_.downloadGpBtn, false);
        // The leaderboard lives on the social networks' game server: a phone has none. The store
        // and the settings close up to the edge.
        SetActive(screen_.leaderboardsBtn, false);
        if (screen_.leaderboardsBtn && screen_.storeButton && screen_.settingsBtn) {
            screen_.settingsBtn->transform().SetLocalPosition(
                screen_.storeButton->transform().LocalPosition());
            screen_.storeButton->transform().SetLocalPosition(
                screen_.leaderboardsBtn->transform().LocalPosition());
        }
    }
    if (screen_.hintCountText) screen_.hintCountText->SetText(std::to_string(gameData->HintCount));
    if (screen_.revertCountText) screen_.revertCountText->SetText(std::to_string(gameData->RevertCount));
    fWidth = screen_.swipeChecker ? screen_.swipeChecker->GetRect().GetRect().width : 0.0f;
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
    UI::Windows::Show(UI::InfoData{.closeCb = checkRate});
}

void DravikController::DoStart() {
    ShowInGamePanels(false);
    SetNameLocalizers(false);
    if (screen_.hintButtonGO) hintButton = screen_.hintButtonGO->GetComponent<Engine::Button>();
    if (screen_.revertMoveButtonGO) revertButton = screen_.revertMoveButtonGO->GetComponent<Engine::Button>();
    if (Utils::IsMobile()) {
        if (hintButton) hintButton->interactable = false;
        if (revertButton) revertButton->interactable = false;
    } else if (screen_.hintButtonGO && screen_.hintButtonGO->parent()) {
        screen_.hintButtonGO->parent()->SetActive(false);
    }
    gameData->CurrGameSettings();
    SetupPlayerIcons();
    if (IAdsManager* ads = IAdsManager::Instance()) ads->ShowBanner();
    StartAdsTimer();
    languageChanged_ =
        Engine::Localization::Current().OnLanguageChanged.Subscribe([this] { OnLocalizationChanged(); });
    isInitialized = true;
    if (gameData->RunCount == 0) UI::Windows::Show(UI::TutorialData{.withoutClose = true});
    // Files that exist but could not be read are kept as they are for a later run; the player is
    // told once, over whatever opened first.
    if (!gameData->UnreadableFiles().empty())
        UI::Windows::Show(UI::InfoData{.text = "error_read_saves", .width = 1000, .height = 600});
}

void DravikController::AdsTimeUpdate() {
    currAdsTime += Engine::Time::deltaTime;
}

bool DravikController::CanShowAds() const {
    const int delay = gameData->RemoteSettings()->AdsDelay;
    Log::Warning("CSA " + DravikModel::FormatFloat(currAdsTime) + " " + std::to_string(delay));
    return currAdsTime >= static_cast<float>(delay);
}

void DravikController::StartAdsTimer() {
    adsTimer_.Stop();
    adsTimer_ = StartCoroutine(Engine::CallEvery(0.0f, [this] { AdsTimeUpdate(); }));
}

void DravikController::ResetAdsTimer() {
    currAdsTime = 0.0f;
    StartAdsTimer();
}

Engine::Routine DravikController::OfferSavedGameOnceStarted() {
    co_await Engine::WaitForSeconds{0.0f};
    while (!isInitialized) {
        Log::Warning("WAITING!");
        co_await Engine::NextFrame{.wakes = false};
    }
    ShowPopupIfSaveFound();
}

void DravikController::AddSpaceForBanner(bool add) {
    SetActive(screen_.adsBottomBar, add);
}

void DravikController::OnApplicationFocus(bool hasFocus) {
    // Inside a social network the data lives on the game server.
    if (!gameData || Variant::InSocialNetwork()) return;
    if (hasFocus) {
        gameData->Load();
        return;
    }
    if (session_->IsRunning()) FillSave();
    gameData->Save(true, true, true, true, true);
}

void DravikController::OnDestroy() {
    // The labels and the language event outlive the controller: they must forget it in any case.
    languageChanged_.Reset();
    if (!isOwner) return;
    // The remote settings manager holds the player data, which goes with this object.
    RemoteSettingsManager::DeInit();
    session_->SetPauseListener({});
    Forget();
}

}  // namespace DravikGame
