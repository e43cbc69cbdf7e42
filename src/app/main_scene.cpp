#include <algorithm>
#include <array>
#include <optional>

#include "app/board_view.h"
#include "app/controller_wiring.h"
#include "app/game_panels.h"
#include "app/game_sounds.h"
#include "app/scenes.h"
#include "app/screen_arranger.h"
#include "app/screen_mode_follower.h"
#include "app/window_catalogue.h"
#include "engine/base/application.h"
#include "engine/base/device.h"
#include "engine/object/focus.h"
#include "engine/object/world.h"
#include "engine/platform/settings/settings.h"
#include "engine/toolkit/widgets/key_area.h"
#include "game/controller/dravik_controller.h"
#include "game/sounds_manager.h"
#include "game/utils.h"
#include "services/leaderboard/leaderboard_manager.h"
#include "services/promo/cross_promo_loader.h"
#include "services/social/social_bridge.h"
#include "ui/kit/game_art.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_kit.h"
#include "ui/notices/save_notice.h"
#include "ui/promo/other_game_promo_popup.h"
#include "ui/windows/settings/screen_sleep_keeper.h"
#include "ui/windows/statistics/statistics_popup.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame::App {
namespace {

namespace Kit = UI::Kit;
namespace Palette = UI::Palette;
using Engine::GameObject;
using Engine::Vector2;

constexpr float TOOL_BUTTON = 120;

Engine::Button& IconButton(GameObject& parent, const std::string& name, float diameter, Engine::Art::Icon icon) {
    Engine::Button& button = Kit::MakeButton(parent, name, {}, {diameter, diameter}, Kit::ButtonStyle::Round);
    Kit::AddIcon(button.gameObject(), icon, diameter * 0.5f);
    return button;
}

void OpenStorePage() {
    const std::string id = Engine::Application::identifier;
    Engine::Device::Current().OpenURL(Engine::StoreWebAddress() + "/store/apps/details?id=" + id);
}

// The tool bar's places: the menu's, then full screen, settings, store and leaderboards.
std::array<Vector2, 5> ToolSlots(const ScreenLayout& l) {
    return {l.menuButton, l.ToolSlot(3), l.ToolSlot(2), l.ToolSlot(1), l.ToolSlot(0)};
}

// Where a button of the tool bar is, from the top left.
Vector2 CentreOf(const GameObject& button) {
    const Vector2 at = button.transform().AnchoredPosition();
    return {at.x, -at.y};
}

// Each button keeps its place from layout to layout: the place the layout gives it first, and
// later the one it has (the plain web's start moves the menu and settings buttons to the places of
// others).
void ArrangeToolBar(ScreenArranger& arrange, std::vector<std::pair<Engine::Ref<GameObject>, int>> buttons) {
    arrange.Add([buttons = std::move(buttons), previous = std::optional<ScreenLayout>()](const ScreenLayout& l) mutable {
        for (auto& [button, slot] : buttons) {
            if (!button) continue;
            if (previous) {
                const auto old = ToolSlots(*previous);
                const Vector2 at = CentreOf(*button);
                slot = static_cast<int>(std::min_element(old.begin(), old.end(),
                                                         [at](Vector2 a, Vector2 b) {
                                                             return (a - at).Length() < (b - at).Length();
                                                         }) -
                                        old.begin());
            }
            Kit::MoveCentred(*button, ToolSlots(l)[static_cast<std::size_t>(slot)], {TOOL_BUTTON, TOOL_BUTTON});
        }
        previous = l;
    });
}

// Full screen and back, in the browser variants: the page applies the mode the game keeps.
void OnFullScreenClick(Engine::Image& icon) {
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlaySound(SoundType::CLICK, 0);
    using DravikModel::ScreenMode;
    GData::screenMode = GData::screenMode == ScreenMode::FULLSCREEN ? ScreenMode::NON_FULLSCREEN : ScreenMode::FULLSCREEN;
    Utils::UpdateScreenMode();
    ShowScreenMode(icon);
}

// Menu (or pause during a game) on the left; full screen, settings, store and leaderboards on the
// right. The download button takes the store's place on the plain web, where the store is hidden.
void ToolBar(GameObject& parent, ScreenArranger& arrange, GameScreenReferences& refs) {
    GameObject& bar = Kit::Fill(parent, "ToolBar");
    Engine::Button& menu = IconButton(bar, "OnMenuClick", TOOL_BUTTON, Engine::Art::Icon::Menu);
    Wire(menu, &DravikController::OnMenuClick);
    refs.newGameButton = &menu.gameObject();
    refs.menuButtonIcon = menu.gameObject().FindChild("Icon")->GetComponent<Engine::Image>();
    refs.menuButtonSprite = UI::GameArt::Icon(Engine::Art::Icon::Menu, 60);
    refs.pauseButtonSprite = UI::GameArt::Icon(Engine::Art::Icon::Pause, 60);
    Engine::Button& fullScreen = IconButton(bar, "OnFullScreenClick", TOOL_BUTTON, Engine::Art::Icon::FullScreen);
    Engine::Image& fullScreenIcon = *fullScreen.gameObject().FindChild("Icon")->GetComponent<Engine::Image>();
    fullScreen.onClick.AddListener([icon = Engine::Ref(&fullScreenIcon)] {
        if (icon) OnFullScreenClick(*icon);
    });
    fullScreen.gameObject().AddComponent<ScreenModeFollower>().icon = &fullScreenIcon;
    fullScreen.gameObject().SetActive(!Utils::IsMobile());
    refs.fullScreenBtnImg = &fullScreenIcon;
    Engine::Button& settings = IconButton(bar, "OnSettingsClick", TOOL_BUTTON, Engine::Art::Icon::Settings);
    Wire(settings, &DravikController::OnSettingsClick);
    refs.settingsBtn = &settings.gameObject();
    Engine::Button& store = IconButton(bar, "OnStoreClick", TOOL_BUTTON, Engine::Art::Icon::Store);
    Wire(store, &DravikController::OnStoreClick);
    refs.storeButton = &store.gameObject();
    Engine::Button& leaders = IconButton(bar, "OnLeaderboardsClick", TOOL_BUTTON, Engine::Art::Icon::Leaderboard);
    Wire(leaders, &DravikController::OnLeaderboardsClick);
    refs.leaderboardsBtn = &leaders.gameObject();
    Engine::Button& download = IconButton(bar, "DownloadApp", TOOL_BUTTON, Engine::Art::Icon::Download);
    download.onClick.AddListener(OpenStorePage);
    download.gameObject().SetActive(false);
    refs.downloadGpBtn = &download.gameObject();
    ArrangeToolBar(arrange, {{&menu.gameObject(), 0},
                             {&fullScreen.gameObject(), 1},
                             {&settings.gameObject(), 2},
                             {&store.gameObject(), 3},
                             {&download.gameObject(), 3},
                             {&leaders.gameObject(), 4}});
}

// Shown while the board is empty: the game's name where the players' panels go during a game,
// and a card over the board inviting to start one.
Engine::Button& Invitation(GameObject& parent, ScreenArranger& arrange, GameScreenReferences& refs) {
    GameObject& invitation = Kit::Fill(parent, "StartGameText");
    refs.startGameTextGO = &invitation;
    GameObject& title = Kit::Label(invitation, "Title", {}, {}, "Dravik", 120, Engine::FontFace::Bold);
    Kit::Localize(title, "dravik");
    const Vector2 size{760, 330};
    GameObject& card = Kit::PlaceCentred(invitation, "Card", {}, size);
    Kit::Dress(card, Engine::Art::PanelStyle::Popup);
    Kit::Localize(Kit::Label(card, "Line", {40, 40}, {size.x - 80, 100}, "Line up four discs to win!", 42,
                             Engine::FontFace::Regular, Palette::TEXT_SECONDARY),
                  "start_game_text");
    Engine::Button& start = Kit::MakeButton(card, "OnMenuClick", {size.x / 2, 230}, {480, 120},
                                            Kit::ButtonStyle::Primary, "New game");
    Wire(start, &DravikController::OnMenuClick);
    Kit::Localize(*start.gameObject().FindChild("Caption"), "new_game");
    arrange.Add([title = Engine::Ref(&title), card = Engine::Ref(&card), size](const ScreenLayout& l) {
        Kit::MoveTo(*title, l.titleTopLeft, {l.titleWidth, 160});
        Kit::MoveCentred(*card, l.boardCentre, size);
    });
    return start;
}

void Managers(GameObject& root, bool prepareSounds) {
    GameObject& managers = root.world().CreateObject("Managers", &root);
    // The app reads the music its build made; a headless run makes it, so that what it records is
    // the same with or without a build's files.
    FillSounds(managers.AddComponent<SoundsManager>(), prepareSounds ? BuiltMusicFolder() : std::filesystem::path());
    if (prepareSounds) managers.AddComponent<SoundPreparer>();
    managers.AddComponent<UI::ScreenSleepKeeper>();
    // The host page calls the leaderboard by its object's name; on phones the object removes itself.
    root.world().CreateObject(LeaderboardManager::OBJECT_NAME, &root).AddComponent<LeaderboardManager>();
}

}  // namespace

Engine::SceneDefinition MainScene(bool prepareSounds) {
    // The scene's steps fill in the controller's references one after the other.
    auto refs = std::make_shared<GameScreenReferences>();
    Engine::SceneDefinition scene;
    scene.steps.push_back([prepareSounds](GameObject& root) {
        GameObject& background = Kit::Fill(root, "Background");
        background.AddComponent<Engine::Image>().sprite = UI::GameArt::Background(root.world().referenceSize);
        Managers(root, prepareSounds);
        root.AddComponent<ScreenArranger>();
    });
    scene.steps.push_back([refs](GameObject& root) { BuildBoard(root, *root.GetComponent<ScreenArranger>(), *refs); });
    scene.steps.push_back([refs](GameObject& root) {
        ScreenArranger& arrange = *root.GetComponent<ScreenArranger>();
        ToolBar(root, arrange, *refs);
        BuildGamePanels(root, arrange, *refs);
        Engine::Button& start = Invitation(root, arrange, *refs);
        // The keyboard starts on the invitation's button, or on the board during a game.
        auto& keyboard = root.AddComponent<Engine::FocusScope>();
        keyboard.primary = {&start, root.FindInChildren("Board")->GetComponent<Engine::KeyArea>()};
        GameObject& banner = Kit::Place(root, "AdsBottomBar", {}, {});
        banner.SetActive(false);
        refs->adsBottomBar = &banner;
        arrange.Add([banner = Engine::Ref(&banner)](const ScreenLayout& l) {
            Kit::MoveTo(*banner, {0, l.bannerTop}, {banner->world().referenceSize.x, 150});
        });
        // Windows open over everything else.
        GameObject& popups = Kit::Fill(root, "Popups");
        auto& windows = root.AddComponent<UI::WindowsManager>();
        windows.popupsRoot = &popups;
        windows.windows = WindowCatalogue();
        // A failed save is told over every window.
        UI::CreateSaveNotice(root);
        // The loader's task runs on by itself.
        refs->initPromoLoader = [] { CrossPromoLoader::InitPromoLoader(); };
        UI::OtherGamePromoPopup::gameData = ControllerData;
        root.AddComponent<DravikController>(*refs);
        // A leaderboard row opens another player's statistics, which the game server keeps.
        UI::StatisticsPopup::GetUserStats = SocialBridge::GetUserStats;
    });
    return scene;
}

}  // namespace DravikGame::App
