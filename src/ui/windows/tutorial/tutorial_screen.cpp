/*
 * Runs the paged tutorial window. Buttons, swipes and arrow keys all end in the next and previous
 * handlers, which hide the old page, move currPage and show the new page with its title and point.
 * Pages count from 1, while the page and point arrays count from 0. Separately, a watch on the
 * banner's room moves the content and rescales the card.
 */
#include "ui/windows/tutorial/tutorial_screen.h"

#include <algorithm>

#include "engine/object/input.h"
#include "engine/object/world.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame::UI {

namespace {

// Parts may be absent, in which case nothing happens; IsShown counts an absent part as hidden.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool IsShown(const Engine::Ref<Engine::GameObject>& object) {
    return object && object->activeSelf();
}

}  // namespace

void TutorialScreen::Awake() {
    swipeChecker = gameObject().GetComponentInChildren<UISwipeChecker>(true);
    if (swipeChecker)
        swiped_ = swipeChecker->SwipeProceedEvent.Subscribe(
            [this](SwipeType type, Engine::Vector2 difference) { OnSwipe(type, difference); });
}

void TutorialScreen::OnDestroy() {
    // Both callbacks capture this window, so they must be gone before it is.
    swiped_.Reset();
    bannerRoom.Stop();
}

void TutorialScreen::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    withoutCloseBtn = cfg.Get<TutorialData>().withoutClose;
    // In this mode the player can't leave early: back and both close buttons are off until the
    // last page brings up closeButtonDup.
    if (withoutCloseBtn) {
        isBackBtnClosable = false;
        SetShown(parts_.closeButton, false);
        SetShown(parts_.closeButtonDup, false);
    }
    bannerRoom.Watch([this] { ChangePositionIfAds(); });
    ShowTitle();
}

void TutorialScreen::Update() {
    // The arrow keys turn the pages of the window on top, as swipes would.
    if (!IsTopWindow()) return;
    // A swipe to the left, with negative x, means the next page, so the Right key is passed as -1.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Right)) OnSwipe(SwipeType::HORIZONTAL, {-1, 0});
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Left)) OnSwipe(SwipeType::HORIZONTAL, {1, 0});
}

bool TutorialScreen::IsTopWindow() const {
    const WindowsManager* manager = WindowsManager::Instance();
    return manager && !manager->WindowsStack().empty() && manager->WindowsStack().back() == wType;
}

void TutorialScreen::OnNextButtonClick() {
    PlayClick();
    // Past the last page there is nothing to show.
    if (currPage >= PAGE_COUNT) return;
    // The old page has to be hidden before currPage changes, as the index is taken from it.
    SetShown(parts_.pages[currPage - 1], false);
    ++currPage;
    SetShown(parts_.prevButton, true);
    if (currPage == PAGE_COUNT) {
        SetShown(parts_.nextButton, false);
        if (withoutCloseBtn) SetShown(parts_.closeButtonDup, true);
    }
    ShowCurrentPage();
}

void TutorialScreen::OnPrevButtonClick() {
    PlayClick();
    if (currPage <= 1) return;
    SetShown(parts_.pages[currPage - 1], false);
    --currPage;
    // A hidden next button means the last page is being left, so the last-page state is undone,
    // including the late close button.
    if (!IsShown(parts_.nextButton)) {
        SetShown(parts_.nextButton, true);
        if (withoutCloseBtn) SetShown(parts_.closeButtonDup, false);
    }
    if (currPage == 1) SetShown(parts_.prevButton, false);
    ShowCurrentPage();
}

void TutorialScreen::ShowTitle() {
    if (parts_.titleText)
        if (LocalizedTextMesh* title = PopupFrame::PhraseOf(*parts_.titleText))
            title->SetPhraseName(GetTitleByPage(currPage));
}

void TutorialScreen::ShowCurrentPage() {
    ShowTitle();
    SetShown(parts_.pages[currPage - 1], true);
    if (Engine::Toggle* point = parts_.points[currPage - 1].get()) point->SetIsOn(true);
}

void TutorialScreen::OnSwipe(SwipeType type, Engine::Vector2 difference) {
    if (type != SwipeType::HORIZONTAL) return;
    // The handlers click before they check their range, so testing the ends here keeps a swipe
    // past the first or last page silent.
    if (difference.x < 0 && currPage <= PAGE_COUNT - 1)
        OnNextButtonClick();
    else if (difference.x > 0 && currPage > 1)
        OnPrevButtonClick();
}

std::string TutorialScreen::GetTitleByPage(int id) {
    switch (id) {
        case 1:
            return "rules";
        case 2:
            return "game_elements";
        case 3:
            return "hints_desc";
        case 4:
            return "cancels_desc";
        case 5:
            return "statistics";
        case 6:
            return "saving_desc";
        default:
            return "";
    }
}

void TutorialScreen::ChangePositionIfAds() {
    if (!parts_.adsDummy || !parts_.content) return;
    // The dummy must be active before FitCard runs, which subtracts its height only while it is
    // shown.
    parts_.adsDummy->SetActive(true);
    parts_.content->transform().offsetMin.y = parts_.adsDummy->transform().SizeDelta().y;
    FitCard();
}

void TutorialScreen::FitCard() {
    if (!parts_.card) return;
    Engine::Vector2 room = gameObject().world().referenceSize;
    if (IsShown(parts_.adsDummy)) room.y -= parts_.adsDummy->transform().SizeDelta().y;
    const Engine::Vector2 size = parts_.card->transform().SizeDelta();
    const float margin = PopupFrame::CANVAS_MARGIN;
    // The tighter direction decides, and 1 as the limit means the card is never enlarged. With
    // 1000 of height, margins of 20 and a card 1200 high, the scale is 960 / 1200 = 0.8.
    const float scale = std::min({1.0f, (room.x - 2 * margin) / size.x, (room.y - 2 * margin) / size.y});
    parts_.card->transform().scale = {scale, scale};
}

}  // namespace DravikGame::UI
