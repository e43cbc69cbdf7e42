#pragma once

#include <array>
#include <string>

#include "engine/object/game_object.h"
#include "engine/toolkit/widgets/toggle.h"
#include "game/input/ui_swipe_checker.h"
#include "ui/windows/frame/banner_room.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The rules in six pages (TUTORIAL), turned with the next and previous buttons, horizontal swipes
// or the arrow keys, with a dot per page. The data key "withoutClose" makes it the first-run
// tutorial: no close button and no back key until the last page offers its own close button.
class TutorialScreen : public SimplePopup {
public:
    static constexpr int PAGE_COUNT = 6;

    struct Parts {
        Engine::Ref<Engine::GameObject> titleText;
        std::array<Engine::Ref<Engine::Toggle>, PAGE_COUNT> points;
        std::array<Engine::Ref<Engine::GameObject>, PAGE_COUNT> pages;
        Engine::Ref<Engine::GameObject> closeButton;
        Engine::Ref<Engine::GameObject> closeButtonDup;
        Engine::Ref<Engine::GameObject> nextButton;
        Engine::Ref<Engine::GameObject> prevButton;
        // The empty strip the bottom banner covers, and what moves up out of its way.
        Engine::Ref<Engine::GameObject> adsDummy;
        Engine::Ref<Engine::GameObject> content;
        Engine::Ref<Engine::GameObject> card;
    };
    explicit TutorialScreen(Parts parts) : parts_(std::move(parts)) {}

    void Awake() override;
    void Update() override;
    // A canvas that turned gets the card fitted to it, clear of the banner.
    void OnCanvasResized() override { FitCard(); }
    void OnDestroy() override;
    void Init(const WindowConfig& cfg) override;

    void OnNextButtonClick();
    void OnPrevButtonClick();
    // A swipe to the left turns to the next page, one to the right to the previous page.
    void OnSwipe(SwipeType type, Engine::Vector2 difference);
    // The phrase key of a page's title; empty for a page that does not exist.
    static std::string GetTitleByPage(int id);
    // Moves the window up out of the bottom banner's way.
    void ChangePositionIfAds();

    int CurrPage() const { return currPage; }

private:
    void ShowTitle();
    // Shows page `currPage` with its title and its dot.
    void ShowCurrentPage();
    // Keeps the card inside the part of the screen the banner leaves free.
    void FitCard();
    bool IsTopWindow() const;

    Parts parts_;
    int currPage = 1;
    bool withoutCloseBtn = false;
    Engine::Ref<UISwipeChecker> swipeChecker;
    Engine::Subscription swiped_;
    BannerRoom bannerRoom;
};

}  // namespace DravikGame::UI

namespace DravikGame::UI {

// The window's template, laid out for the screen's orientation.
Engine::GameObject& TutorialScreenTemplate(Engine::GameObject& parent);

}  // namespace DravikGame::UI
