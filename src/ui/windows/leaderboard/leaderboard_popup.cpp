/*
 * Switches the cover over the leaderboard's list between a turning spinner, a message with or
 * without the retry button, and hidden. ShowMessage sets every part of the cover, and ShowLoading
 * builds on it.
 */
#include "ui/windows/leaderboard/leaderboard_popup.h"

#include "game/view_helpers.h"
#include "ui/windows/frame/popup_frame.h"

namespace DravikGame::UI {

namespace {

// The names must match those the cover's template gives its parts; a missing part gives null and
// the callers skip it.
Engine::GameObject* CoverPart(Engine::GameObject* cover, const std::string& name) {
    Engine::GameObject* middle = cover ? cover->FindChild("Middle") : nullptr;
    return middle ? middle->FindChild(name) : nullptr;
}

}  // namespace

// ShowMessage comes first because it stops and hides the spinner, which is then turned on again.
void LeaderboardPopup::ShowLoading() {
    ShowMessage("loading", false);
    if (Engine::GameObject* spinner = CoverPart(loadingDataForeground.get(), "Spinner")) {
        spinner->SetActive(true);
        if (auto* rotator = spinner->GetComponent<Rotator>()) rotator->StartRotation();
    }
}

void LeaderboardPopup::ShowMessage(const std::string& phrase, bool withRetry) {
    Engine::GameObject* cover = loadingDataForeground.get();
    if (!cover) return;
    cover->SetActive(true);
    if (Engine::GameObject* spinner = CoverPart(cover, "Spinner")) {
        if (auto* rotator = spinner->GetComponent<Rotator>()) rotator->StopRotation();
        spinner->SetActive(false);
    }
    if (Engine::GameObject* text = CoverPart(cover, "Text"))
        if (LocalizedTextMesh* mesh = PopupFrame::PhraseOf(*text)) mesh->SetPhraseName(phrase);
    // Set on each call, so the button of an earlier failure is gone while the board loads again.
    if (retryButton) retryButton->SetActive(withRetry);
}

void LeaderboardPopup::OnRetryClick() {
    PlayClick();
    if (onRetry) onRetry();
}

void LeaderboardPopup::HideCover() {
    if (loadingDataForeground) loadingDataForeground->SetActive(false);
}

}  // namespace DravikGame::UI
