#include "app/board_view.h"
#include "app/controller_wiring.h"
#include "app/game_panels.h"
#include "app/game_sounds.h"
#include "app/scenes.h"
#include "app/screen_layout.h"
#include "app/window_catalogue.h"
#include "engine/base/application.h"
#include "engine/base/device.h"
#include "engine/object/world.h"
#include "engine/platform/settings/settings.h"
#include "game/controller/dravik_controller.h"
#include "game/sounds_manager.h"
#include "services/leaderboard/leaderboard_manager.h"
#include "services/promo/cross_promo_loader.h"
#include "services/social/social_bridge.h"
#include "ui/kit/game_art.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_kit.h"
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

Engine::Button& IconButton(GameObject& parent, const std::string& name, Vector2 centre, float diameter,
                           Engine::Art::Icon icon) {
    Engine::Button& button =
        Kit::MakeButton(parent, name, centre, {diameter, diameter}, Kit::ButtonStyle::Round);
    Kit::AddIcon(button.gameObject(), icon, diameter * 0.5f);
    return button;
}

void OpenStorePage() {
    const std::string id = Engine::Application::identifier;
    Engine::Device::Current().OpenURL(Engine::StoreWebAddress() + "/store/apps/details?id=" + id);
}

// Menu (or pause during a game) on the left; settings, store and leaderboards on the right. The
// download button takes the store's place on the plain web, where the store is hidden.
void ToolBar(GameObject& parent, const ScreenLayout& layout, GameScreenReferences& refs) {
    GameObject& bar = Kit::Fill(parent, "ToolBar");
    Engine::Button& menu = IconButton(bar, "OnMenuClick", layout.menuButton, 120, Engine::Art::Icon::Menu);
    Wire(menu, &DravikController::OnMenuClick);
    refs.newGameButton = &menu.gameObject();
    refs.menuButtonIcon = menu.gameObject().FindChild("Icon")->GetComponent<Engine::Image>();
    refs.menuButtonSprite = UI::GameArt::Icon(Engine::Art::Icon::Menu, 60);
    refs.pauseButtonSprite = UI::GameArt::Icon(Engine::Art::Icon::Pause, 60);
    const Vector2 step{layout.toolSpacing, 0};
    Engine::Button& leaders =
        IconButton(bar, "OnLeaderboardsClick", layout.toolsRight, 120, Engine::Art::Icon::Leaderboard);
    Wire(leaders, &DravikController::OnLeaderboardsClick);
    refs.leaderboardsBtn = &leaders.gameObject();
    Engine::Button& store =
        IconButton(bar, "OnStoreClick", layout.toolsRight - step, 120, Engine::Art::Icon::Store);
    Wire(store, &DravikController::OnStoreClick);
    refs.storeButton = &store.gameObject();
    Engine::Button& settings =
        IconButton(bar, "OnSettingsClick", layout.toolsRight - step * 2, 120, Engine::Art::Icon::Settings);
    Wire(settings, &DravikController::OnSettingsClick);
    refs.settingsBtn = &settings.gameObject();
    Engine::Button& download =
        IconButton(bar, "DownloadApp", layout.toolsRight - step, 120, Engine::Art::Icon::Download);
    download.onClick.AddListener(OpenStorePage);
    download.gameObject().SetActive(false);
    refs.downloadGpBtn = &download.gameObject();
}

// Shown while the board is empty: the game's name where the players' panels go during a game,
// and a card over the board inviting to start one.
void Invitation(GameObject& parent, const ScreenLayout& layout, GameScreenReferences& refs) {
    GameObject& invitation = Kit::Fill(parent, "StartGameText");
    refs.startGameTextGO = &invitation;
    Kit::Localize(Kit::Label(invitation, "Title", layout.titleTopLeft, {layout.titleWidth, 160}, "Dravik",
                             120, Engine::FontFace::Bold),
                  "dravik");
    const Vector2 size{760, 330};
    GameObject& card = Kit::PlaceCentred(invitation, "Card", layout.boardCentre, size);
    Kit::Dress(card, Engine::Art::PanelStyle::Popup);
    Kit::Localize(Kit::Label(card, "Line", {40, 40}, {size.x - 80, 100}, "Line up four discs to win!", 42,
                             Engine::FontFace::Regular, Palette::TEXT_SECONDARY),
                  "start_game_text");
    Engine::Button& start = Kit::MakeButton(card, "OnMenuClick", {size.x / 2, 230}, {480, 120},
                                            Kit::ButtonStyle::Primary, "New game");
    Wire(start, &DravikController::OnMenuClick);
    Kit::Localize(*start.gameObject().FindChild("Caption"), "new_game");
}

void Managers(GameObject& root, bool prepareSounds) {
    GameObject& managers = root.world().CreateObject("Managers", &root);
    FillSounds(managers.AddComponent<SoundsManager>());
    if (prepareSounds) managers.AddComponent<SoundPreparer>();
    managers.AddComponent<UI::ScreenSleepKeeper>();
    // The host page calls the leaderboard by its object's name; on phones the object removes itself.
    root.world().CreateObject(LeaderboardManager::OBJECT_NAME, &root).AddComponent<LeaderboardManager>();
}

}  // namespace

Engine::SceneDefinition MainScene(bool landscape, bool prepareSounds) {
    const ScreenLayout layout = landscape ? LandscapeLayout() : PortraitLayout();
    // The scene's steps fill in the controller's references one after the other.
    auto refs = std::make_shared<GameScreenReferences>();
    Engine::SceneDefinition scene;
    scene.steps.push_back([prepareSounds](GameObject& root) {
        GameObject& background = Kit::Fill(root, "Background");
        background.AddComponent<Engine::Image>().sprite = UI::GameArt::Background(root.world().referenceSize);
        Managers(root, prepareSounds);
    });
    scene.steps.push_back([layout, refs](GameObject& root) { BuildBoard(root, layout, *refs); });
    scene.steps.push_back([layout, refs](GameObject& root) {
        ToolBar(root, layout, *refs);
        BuildGamePanels(root, layout, *refs);
        Invitation(root, layout, *refs);
        GameObject& banner =
            Kit::Place(root, "AdsBottomBar", {0, layout.bannerTop}, {root.world().referenceSize.x, 150});
        banner.SetActive(false);
        refs->adsBottomBar = &banner;
        // Windows open over everything else.
        GameObject& popups = Kit::Fill(root, "Popups");
        auto& windows = root.AddComponent<UI::WindowsManager>();
        windows.popupsRoot = &popups;
        windows.windows = WindowCatalogue();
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
