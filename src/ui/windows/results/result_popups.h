#pragma once

#include "engine/object/game_object.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/results/base_win_lose_popup.h"
#include "ui/windows/results/win_particles_script.h"

namespace DravikGame::UI {

// RES_WIN_VS_AI: the player beat the computer; confetti while it is open.
class WinPopup : public BaseWinLosePopup {
public:
    using BaseWinLosePopup::BaseWinLosePopup;

    void Awake() override;
    void DoBaseInitialization(const WindowConfig& cfg) override;
    void OnCloseButtonClick() override;

private:
    Engine::Ref<WinParticlesScript> particles;
};

// RES_LOSE_VS_AI: the computer won. On a phone with a rewarded video ready it offers a second
// attempt: after the video the game goes back to the player's move ("watchedCb").
class LosePopup : public BaseWinLosePopup {
public:
    // The second attempt's button with the card (backgroundImageTrans) that makes room for it.
    LosePopup(Parts parts, PopupFrame::OptionalRow attemptBtn)
        : BaseWinLosePopup(std::move(parts)), attemptBtn_(std::move(attemptBtn)) {}

    void Awake() override;
    void DoBaseInitialization(const WindowConfig& cfg) override;
    void OnCloseButtonClick() override;
    void ShowHideAttemptButton(bool show);
    void OnAttemptClick();

private:
    void OnVideoWatched();

    PopupFrame::OptionalRow attemptBtn_;
    WindowCallback onVideoWatched;
};

// RES_DRAW: a full board without a line.
class DrawPopup : public BaseWinLosePopup {
public:
    DrawPopup(Parts parts, Engine::Ref<Engine::GameObject> statisticsButton)
        : BaseWinLosePopup(std::move(parts)), statisticsButton_(std::move(statisticsButton)) {}

    void Awake() override;
    void DoBaseInitialization(const WindowConfig& cfg) override;
    void OnCloseButtonClick() override;

private:
    Engine::Ref<Engine::GameObject> statisticsButton_;
};

// RES_HUMAN: the end of a game between two people, with the winner's name and confetti.
class HumanResultsPopup : public BaseWinLosePopup {
public:
    using BaseWinLosePopup::BaseWinLosePopup;

    void Awake() override;
    void DoBaseInitialization(const WindowConfig& cfg) override;
    // The winner's name is not translated.
    void UpdateTranslation() override {}
    void OnCloseButtonClick() override;

private:
    Engine::Ref<WinParticlesScript> particles;
};

}  // namespace DravikGame::UI
