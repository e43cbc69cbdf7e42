#include <cmath>

#include "app/procedural_art.h"
#include "app/scenes.h"
#include "app/window_catalogue.h"
#include "engine/core/world.h"
#include "game/sounds_manager.h"
#include "ui/kit/icons.h"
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
using UI::Icons::Icon;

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

// The board picture: a rim, the blue face and the holes where the cells of CreateField lie. The
// field root (`BoardField`) is the parent the game's cells are laid out in.
void Board(GameObject& parent, const ScreenLayout& layout) {
    const float k = layout.boardWidth / 1000.0f;
    const Vector2 size{layout.boardWidth, 860 * k};
    // The shadow only shows below the board: drawn just as tall as that, since a large translucent
    // area is what the software renderer blends slowest.
    const float shadowHeight = 90 * k;
    GameObject& shadow = Kit::PlaceCentred(
        parent, "BoardShadow", layout.boardCentre + Vector2{0, size.y / 2 + 18 * k - shadowHeight / 2},
        {size.x, shadowHeight});
    Kit::AddShape(shadow, Color::Hex(0x000000, 0.28f), Image::Shape::RoundedRectangle, 56 * k);
    GameObject& rim = Kit::PlaceCentred(parent, "Board", layout.boardCentre, size);
    Kit::AddShape(rim, Palette::BOARD_RIM, Image::Shape::RoundedRectangle, 56 * k);
    GameObject& face = Kit::Fill(rim, "Face");
    face.transform().Stretch(12 * k);
    Kit::AddShape(face, Palette::BOARD, Image::Shape::RoundedRectangle, 46 * k);

    // The cells' formula puts the rows' centre 0.15 cells above and the columns' 8 units left of
    // the field root's pivot; the root is moved so that the holes sit in the middle of the board.
    const float w = layout.boardWidth / 7.0f * 0.827f;
    GameObject& field = Kit::PlaceCentred(face, "BoardField",
                                          {(size.x - 24 * k) / 2 + 8, (size.y - 24 * k) / 2 + 0.15f * w - 7},
                                          {layout.boardWidth, layout.boardWidth * 0.86f});
    const float hole = w * 0.8f;
    for (int c = 0; c < 7; ++c) {
        for (int r = 0; r < 6; ++r) {
            GameObject& cell = field.world().CreateObject("Hole", &field);
            cell.transform().Place({0.5f, 0.5f}, {hole, hole},
                                   {w * 3 - w * c - 8, w - w * 7 / 2 + 1.06f * w * r - 7});
            // A lighter lip below and a dark hole slightly up: a soft inner shadow.
            Kit::AddShape(cell, Color::Hex(0x64B5F6, 0.35f), Image::Shape::Ellipse);
            GameObject& inner = Kit::Fill(cell, "Inner");
            inner.transform().offsetMin = {0, 3 * k};
            inner.transform().offsetMax = {0, 3 * k};
            Kit::AddShape(inner, Palette::HOLE, Image::Shape::Ellipse);
        }
    }
}

void IconButton(GameObject& parent, const std::string& name, Vector2 centre, float diameter, Icon icon,
                bool interactable = true) {
    Engine::Button& button =
        Kit::MakeButton(parent, name, centre, {diameter, diameter}, Kit::ButtonStyle::Round);
    button.interactable = interactable;
    GameObject& glyph = Kit::PlaceCentred(button.gameObject(), "Icon", {diameter / 2, diameter / 2},
                                          {diameter * 0.62f, diameter * 0.62f});
    UI::Icons::Add(glyph, icon);
}

void OpenMenu() {
    if (auto* windows = UI::WindowsManager::Instance())
        windows->ShowWindow(UI::WindowConfig(UI::WindowType::MENU));
}

void ToolBar(GameObject& parent, const ScreenLayout& layout) {
    GameObject& bar = Kit::Fill(parent, "ToolBar");
    IconButton(bar, "OnMenuClick", layout.menuButton, 120, Icon::Menu);
    bar.FindChild("OnMenuClick")->GetComponent<Engine::Button>()->onClick.AddListener(OpenMenu);
    IconButton(bar, "OnLeaderboardsClick", layout.toolsRight, 120, Icon::Leaderboard);
    IconButton(bar, "OnStoreClick", layout.toolsRight - Vector2{140, 0}, 120, Icon::Store);
    IconButton(bar, "OnSettingsClick", layout.toolsRight - Vector2{280, 0}, 120, Icon::Settings);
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
    Kit::AddShape(card, Palette::POPUP, Image::Shape::RoundedRectangle, 36);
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
    IconButton(parent, "OnHintClick", layout.hintButton, 170, Icon::Hint, false);
    IconButton(parent, "OnRevertClick", layout.cancelButton, 170, Icon::Cancel, false);
}

void Managers(GameObject& root) {
    GameObject& managers = root.world().CreateObject("Managers", &root);
    managers.AddComponent<SoundsManager>();
}

}  // namespace

Engine::SceneDefinition MainScene(bool landscape) {
    const ScreenLayout layout = landscape ? LandscapeLayout() : PortraitLayout();
    Engine::SceneDefinition scene;
    scene.steps.push_back([](GameObject& root) {
        GameObject& background = Kit::Fill(root, "Background");
        background.AddComponent<Engine::Image>().sprite =
            Art::VerticalGradient(Palette::BACKGROUND_TOP, Palette::BACKGROUND_BOTTOM,
                                  static_cast<int>(root.world().referenceSize.y));
        Managers(root);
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
