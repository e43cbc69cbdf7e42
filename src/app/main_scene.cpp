#include <cmath>

#include "app/game_sounds.h"
#include "app/scenes.h"
#include "app/window_catalogue.h"
#include "engine/core/world.h"
#include "game/sounds_manager.h"
#include "ui/kit/game_art.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_kit.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame::App {
namespace {

namespace Kit = UI::Kit;
namespace Palette = UI::Palette;
using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::Vector2;

// Where the parts of the game screen go (top-left coordinates of the canvas).
struct ScreenLayout {
    Vector2 boardCentre;
    float boardWidth;
    Vector2 menuButton;
    Vector2 toolsRight;  // the right-most tool button; the others follow to its left
    Vector2 hintButton;
    Vector2 cancelButton;
    float bannerTop;
    Vector2 titleTopLeft;
    float titleWidth;
};

ScreenLayout PortraitLayout() {
    return {{540, 1030}, 1000, {100, 100}, {980, 100}, {390, 1640}, {690, 1640}, 1770, {0, 230}, 1080};
}

ScreenLayout LandscapeLayout() {
    return {{490, 500}, 920, {1090, 100}, {1830, 100}, {1310, 760}, {1610, 760}, 960, {1000, 300}, 920};
}

// The board picture and, over it, the parent the game's cells are laid out in (`BoardField`). The
// picture's holes follow the cells' formula for a field root as wide as the board, whose columns
// are centred 8 units left of its pivot and whose rows 0.15 cells above it, less 7 units; the
// holes' grid sits 0.66 % of the width above the picture's middle (its shadow takes room below).
void Board(GameObject& parent, const ScreenLayout& layout) {
    const Vector2 size{layout.boardWidth, layout.boardWidth * 0.86f};
    GameObject& board = Kit::PlaceCentred(parent, "Board", layout.boardCentre, size);
    auto& picture = board.AddComponent<Engine::Image>();
    picture.sprite = UI::GameArt::Board(size);
    const float cell = layout.boardWidth / 7.0f * 0.827f;
    GameObject& field = board.world().CreateObject("BoardField", &board);
    field.transform().Place({0.5f, 0.5f}, size, {8, 0.0066f * layout.boardWidth - 0.15f * cell + 7});
}

void IconButton(GameObject& parent, const std::string& name, Vector2 centre, float diameter,
                Engine::Art::Icon icon, bool interactable = true) {
    Engine::Button& button =
        Kit::MakeButton(parent, name, centre, {diameter, diameter}, Kit::ButtonStyle::Round);
    button.interactable = interactable;
    Kit::AddIcon(button.gameObject(), icon, diameter * 0.5f);
}

void OpenMenu() {
    if (auto* windows = UI::WindowsManager::Instance())
        windows->ShowWindow(UI::WindowConfig(UI::WindowType::MENU));
}

void ToolBar(GameObject& parent, const ScreenLayout& layout) {
    GameObject& bar = Kit::Fill(parent, "ToolBar");
    IconButton(bar, "OnMenuClick", layout.menuButton, 120, Engine::Art::Icon::Menu);
    bar.FindChild("OnMenuClick")->GetComponent<Engine::Button>()->onClick.AddListener(OpenMenu);
    IconButton(bar, "OnLeaderboardsClick", layout.toolsRight, 120, Engine::Art::Icon::Leaderboard);
    IconButton(bar, "OnStoreClick", layout.toolsRight - Vector2{140, 0}, 120, Engine::Art::Icon::Store);
    IconButton(bar, "OnSettingsClick", layout.toolsRight - Vector2{280, 0}, 120, Engine::Art::Icon::Settings);
}

// Shown while the board is empty: the game's name where the players' panels go during a game,
// and a card over the board inviting to start one.
void Invitation(GameObject& parent, const ScreenLayout& layout) {
    GameObject& invitation = Kit::Fill(parent, "StartGameText");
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
    start.onClick.AddListener(OpenMenu);
    Kit::Localize(*start.gameObject().FindChild("Caption"), "new_game");
}

void Actions(GameObject& parent, const ScreenLayout& layout) {
    // Hint and cancel wait for a game: they are shown but cannot be used on an empty board.
    IconButton(parent, "OnHintClick", layout.hintButton, 170, Engine::Art::Icon::Hint, false);
    IconButton(parent, "OnRevertClick", layout.cancelButton, 170, Engine::Art::Icon::Cancel, false);
}

void Managers(GameObject& root, bool prepareSounds) {
    GameObject& managers = root.world().CreateObject("Managers", &root);
    FillSounds(managers.AddComponent<SoundsManager>());
    if (prepareSounds) managers.AddComponent<SoundPreparer>();
}

}  // namespace

Engine::SceneDefinition MainScene(bool landscape, bool prepareSounds) {
    const ScreenLayout layout = landscape ? LandscapeLayout() : PortraitLayout();
    Engine::SceneDefinition scene;
    scene.steps.push_back([prepareSounds](GameObject& root) {
        GameObject& background = Kit::Fill(root, "Background");
        background.AddComponent<Engine::Image>().sprite = UI::GameArt::Background(root.world().referenceSize);
        Managers(root, prepareSounds);
    });
    scene.steps.push_back([layout](GameObject& root) { Board(root, layout); });
    scene.steps.push_back([layout](GameObject& root) {
        ToolBar(root, layout);
        Actions(root, layout);
        Invitation(root, layout);
        GameObject& banner =
            Kit::Place(root, "AdsBottomBar", {0, layout.bannerTop}, {root.world().referenceSize.x, 150});
        banner.SetActive(false);
        // Windows open over everything else.
        GameObject& popups = Kit::Fill(root, "Popups");
        auto& windows = root.AddComponent<UI::WindowsManager>();
        windows.popupsRoot = &popups;
        windows.windows = WindowCatalogue();
    });
    return scene;
}

}  // namespace DravikGame::App
