/*
 * Connects the leaderboard service to its window. The filler asks the manager to load, and the
 * manager's callback either builds the rows or puts a message on the cover. After that Update
 * compares the rows with the visible part of the list on each frame and tells a row when it enters
 * or leaves, which is what makes the photos load on demand. The two templates build a row and the
 * complete window, the latter by adding the row template and the filler to the popup.
 */
#include "ui/windows/leaderboard/leaderboard_window.h"

#include "engine/object/world.h"
#include "engine/toolkit/widgets/button.h"
#include "services/leaderboard/leaderboard_manager.h"
#include "ui/kit/game_art.h"
#include "ui/kit/ui_kit.h"
#include "ui/windows/leaderboard/leaderboard_popup.h"
#include "ui/windows/leaderboard/leaderboard_template.h"

namespace DravikGame {

namespace Kit = UI::Kit;
using Engine::GameObject;

namespace {

// The list is 1080 units wide with 12 of padding on each side.
constexpr float ROW_WIDTH = 1056, ROW_HEIGHT = 120, PHOTO = 100;
constexpr float FONT = 40;

// The rectangle an object covers on the canvas.
Engine::Rect CanvasRect(const Engine::RectTransform& transform) {
    // Two opposite corners are enough as long as nothing is rotated. Taking the minimum and the
    // absolute difference keeps the size positive whichever corner comes out lower: (10, 50) and
    // (110, 20) give a rectangle at (10, 20), 100 by 30.
    const Engine::Rect local = transform.GetRect();
    const Engine::Vector2 a = transform.LocalToWorld(local.min());
    const Engine::Vector2 b = transform.LocalToWorld({local.xMax(), local.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

// The callback and the retry action are set before LoadData, so an answer that comes at once is
// not missed. Both hold a Ref to the filler and test it, since they are kept outside it.
void LeaderboardListFiller::Start() {
    auto* popup = gameObject().GetComponent<UI::LeaderboardPopup>();
    LeaderboardManager* manager = LeaderboardManager::Instance();
    if (!manager) {
        // A variant without a leaderboard shows no button for it; should the window open anyway, it
        // says so rather than load for ever.
        if (popup) popup->ShowMessage("leaderboard_error", false);
        return;
    }
    manager->AllIsLoadedCallback = [self = Engine::Ref<LeaderboardListFiller>(this)](bool loaded) {
        if (self) self->OnAllLoaded(loaded);
    };
    if (popup)
        popup->onRetry = [self = Engine::Ref<LeaderboardListFiller>(this)] {
            LeaderboardManager* again = LeaderboardManager::Instance();
            auto* window = self ? self->gameObject().GetComponent<UI::LeaderboardPopup>() : nullptr;
            if (!again || !window) return;
            // The cover changes before the load starts; the other way round, a quick answer's
            // message or list would be covered by the spinner again.
            window->ShowLoading();
            again->LoadData();
        };
    manager->LoadData();
}

// The manager can outlive the window, so its callback is taken back here.
void LeaderboardListFiller::OnDestroy() {
    if (LeaderboardManager* manager = LeaderboardManager::Instance()) manager->AllIsLoadedCallback = {};
}

// A failed load offers a retry, while an empty board shows its message without one, as loading
// succeeded. With players to list the cover goes away and a row is made for each, in the
// container's order.
void LeaderboardListFiller::OnAllLoaded(bool loaded) {
    auto* popup = gameObject().GetComponent<UI::LeaderboardPopup>();
    LeaderboardManager* manager = LeaderboardManager::Instance();
    if (!popup || !manager) return;
    if (!loaded) {
        popup->ShowMessage("leaderboard_error", true);
        return;
    }
    if (!manager->LoadedContainer || manager->LoadedContainer->leaderBoardItems.empty()) {
        popup->ShowMessage("leaderboard_empty", false);
        return;
    }
    popup->HideCover();
    if (!popup->scrollListContent || !popup->itemTemplate) return;
    for (const LeaderBoardItemModel& item : manager->LoadedContainer->leaderBoardItems) {
        GameObject& row = popup->itemTemplate(*popup->scrollListContent);
        // Init runs before the row is added to `rows`, so Update does not ask a row without data
        // for its photo.
        if (auto* listItem = row.GetComponent<LeaderboardListItem>()) {
            listItem->Init(item);
            rows.emplace_back(listItem);
        }
    }
}

// Positions are read anew on each frame, so scrolling and layout changes need no event of their
// own.
void LeaderboardListFiller::Update() {
    auto* popup = gameObject().GetComponent<UI::LeaderboardPopup>();
    if (!popup || !popup->scrollListTransform || rows.empty()) return;
    const Engine::Rect view = CanvasRect(*popup->scrollListTransform);
    for (const auto& row : rows) {
        if (!row) continue;
        const Engine::Rect covered = view.Intersect(CanvasRect(row->gameObject().transform()));
        // Any overlap counts: a row 120 high with 1 unit inside the list is visible, while one
        // that merely touches the edge is not.
        const bool visible = covered.width > 0 && covered.height > 0;
        // SetVisible is called on a change alone. A row whose download failed therefore has to
        // leave the view and come back before it tries again.
        if (visible != row->IsVisible) row->SetVisible(visible);
    }
}

// The parts share the 1056 units from left to right: the place ends at 20 + 90 = 110, the name
// runs from 250 to 810, and the rating from 1056 - 220 = 836 to 1036, which leaves 20 at the right
// edge. The texts start empty and are filled by Init.
GameObject& LeaderboardRowTemplate(GameObject& parent) {
    GameObject& row = Kit::Place(parent, "LeaderboardListItem", {0, 0}, {ROW_WIDTH, ROW_HEIGHT});
    Kit::Dress(row, Engine::Art::PanelStyle::Panel);
    auto& rowButton = row.AddComponent<Engine::Button>();
    auto& item = row.AddComponent<LeaderboardListItem>();
    item.placeText = Kit::Label(row, "Place", {20, 20}, {90, 80}, "", FONT, Engine::FontFace::Bold)
                         .GetComponent<Engine::Text>();
    Engine::Button& photo =
        Kit::MakeButton(row, "OnAvatarClick", {170, ROW_HEIGHT / 2}, {PHOTO, PHOTO}, Kit::ButtonStyle::Round);
    item.photoImage = &Kit::Fill(photo.gameObject(), "Photo").AddComponent<Engine::Image>();
    GameObject& spinner = Kit::PlaceCentred(photo.gameObject(), "Spinner", {PHOTO / 2, PHOTO / 2}, {48, 48});
    spinner.AddComponent<Engine::Image>().sprite = UI::GameArt::Icon(Engine::Art::Icon::Spinner, 48);
    item.spinner = &spinner.AddComponent<Rotator>();
    item.nameText = Kit::Label(row, "Name", {250, 20}, {560, 80}, "", FONT).GetComponent<Engine::Text>();
    item.ratingText =
        Kit::Label(row, "Rating", {ROW_WIDTH - 220, 20}, {200, 80}, "", FONT, Engine::FontFace::Bold)
            .GetComponent<Engine::Text>();
    item.vkDeletedIcon = UI::GameArt::Icon(Engine::Art::Icon::Close, PHOTO);
    // Also shown, like the icon below, for a photo whose last download attempt failed.
    item.vkCameraIcon = UI::GameArt::Icon(Engine::Art::Icon::Help, PHOTO);
    item.okEmptyIcon = UI::GameArt::Icon(Engine::Art::Icon::Help, PHOTO);
    // A neutral face while the photo loads, with the spinner over it.
    item.loadingIcon = UI::GameArt::RoundButton(Engine::Art::PanelStyle::Panel, PHOTO);
    // The listeners hold a Ref and test it, so a click that arrives after the item is gone does
    // nothing.
    Engine::Ref<LeaderboardListItem> self(&item);
    rowButton.onClick.AddListener([self] {
        if (self) self->OnClick();
    });
    photo.onClick.AddListener([self] {
        if (self) self->OnAvatarClick();
    });
    return row;
}

// The row template is set before the filler is added, because OnAllLoaded makes no rows without
// it.
GameObject& LeaderboardWindowTemplate(GameObject& parent) {
    GameObject& root = UI::LeaderboardPopupTemplate(parent);
    if (auto* popup = root.GetComponent<UI::LeaderboardPopup>()) popup->itemTemplate = LeaderboardRowTemplate;
    root.AddComponent<LeaderboardListFiller>();
    return root;
}

}  // namespace DravikGame
