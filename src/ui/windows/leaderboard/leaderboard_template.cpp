/*
 * Builds the leaderboard window's object tree: a card with title, tabs, scroll list, loading cover
 * and buttons. The LeaderboardPopup component is added once these exist, then receives the parts
 * it controls and is wired to the buttons and tabs. The row template and the retry action stay
 * unset here; whoever fills the list supplies them.
 */
#include "ui/windows/leaderboard/leaderboard_template.h"

#include "engine/object/world.h"
#include "engine/toolkit/widgets/layout_group.h"
#include "game/view_helpers.h"
#include "ui/kit/palette.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/leaderboard/leaderboard_popup.h"
#include "ui/windows/tabs/difficulty_tabs.h"

namespace DravikGame::UI {

namespace Frame = PopupFrame;
using Engine::GameObject;

namespace {

constexpr float WIDTH = 1200, HEIGHT = 990, PAD = 60;
constexpr float TABS_TOP = Frame::BELOW_CLOSE, TABS_HEIGHT = DifficultyTabs::HEIGHT;
// The list begins 30 units below the tabs, so it moves down and gets shorter when the tabs grow.
constexpr float LIST_TOP = TABS_TOP + TABS_HEIGHT + 30;
// Also the padding around the rows: the list is 1200 - 2 * 60 = 1080 wide, and 12 on each side
// leaves 1056, the width the rows are built with. Change these together.
constexpr float ROW_SPACING = 12;

}  // namespace

GameObject& LeaderboardPopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    GameObject& card = Frame::Card(root, {WIDTH, HEIGHT});
    Frame::Title(card, "leaderboard");
    GameObject& tabs = DifficultyTabs::Build(card, {PAD, TABS_TOP}, WIDTH - 2 * PAD);

    GameObject& list =
        Kit::Place(card, "ScrollView", {PAD, LIST_TOP}, {WIDTH - 2 * PAD, HEIGHT - LIST_TOP - 50});
    Kit::Dress(list, Engine::Art::PanelStyle::Panel);
    auto& scroll = list.AddComponent<Engine::ScrollRect>();
    GameObject& content = list.world().CreateObject("Content", &list);
    // Across the whole list, from its top down; the layout sets the height.
    content.transform().anchorMin = {0, 1};
    content.transform().anchorMax = {1, 1};
    content.transform().pivot = {0.5f, 1};
    auto& layout = content.AddComponent<Engine::VerticalLayoutGroup>();
    layout.spacing = ROW_SPACING;
    layout.paddingTop = layout.paddingBottom = layout.paddingLeft = layout.paddingRight = ROW_SPACING;
    scroll.content = &content;

    GameObject& foreground = Frame::LoadingCover(list, "LoadingDataForeground");
    // The window starts out in its loading state, so the first load needs no ShowLoading call.
    foreground.GetComponentInChildren<Rotator>()->StartRotation();
    // Under the cover's message when the board could not be had.
    Engine::Button& retry =
        Frame::PhraseButton(*foreground.FindChild("Middle"), "OnRetryClick", {Frame::LOADING_COVER_WIDTH / 2, 335},
                            {480, Frame::BUTTON_HEIGHT}, Kit::ButtonStyle::Primary, "try_again");
    // Hidden until ShowMessage asks for it after a failed load.
    retry.gameObject().SetActive(false);
    Engine::Button& close = Frame::CloseButton(card);
    // The tab that is on: the first.
    Frame::Primary(root, {tabs.children().front()->GetComponent<Engine::Toggle>()});
    // The click handlers and the tabs take the popup, so it must be added before they are
    // connected.
    auto& popup = root.AddComponent<LeaderboardPopup>();
    popup.retryButton = &retry.gameObject();
    Frame::Wire(retry, popup, [](LeaderboardPopup& p) { p.OnRetryClick(); });
    popup.scrollListContent = &content;
    popup.scrollListTransform = &list.transform();
    popup.leaderboardScrollRect = &scroll;
    popup.loadingDataForeground = &foreground;
    DifficultyTabs::Attach(tabs, popup);
    Frame::Wire(close, popup, [](LeaderboardPopup& p) { p.OnCloseButtonClick(); });
    return root;
}

}  // namespace DravikGame::UI
