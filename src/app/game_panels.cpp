#include "app/game_panels.h"

#include "app/controller_wiring.h"
#include "engine/media/art/marker_art.h"
#include "engine/media/art/panel_art.h"
#include "engine/object/world.h"
#include "ui/kit/game_art.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_kit.h"

namespace DravikGame::App {
namespace {

namespace Kit = UI::Kit;
namespace Palette = UI::Palette;
using Engine::FontFace;
using Engine::GameObject;
using Engine::HorizontalAlign;
using Engine::Text;
using Engine::Vector2;

constexpr float ICON = 96;
constexpr float RING = ICON / Engine::Art::kTurnRingDiscFraction;

Text& Caption(GameObject& parent, const std::string& name, Vector2 topLeft, Vector2 size,
              const std::string& text, float fontSize, FontFace face, Engine::Color color,
              HorizontalAlign align) {
    Text& label = *Kit::Label(parent, name, topLeft, size, text, fontSize, face, color).GetComponent<Text>();
    label.horizontalAlign = align;
    label.wrap = false;
    return label;
}

// One side: its disc with the turn ring and the word "turn" under it, and its name beside it.
void SidePanel(GameObject& parent, int side, const ScreenLayout& layout, const Engine::SpriteRef& ring,
               GameScreenReferences& refs) {
    const Vector2 size = layout.panelSize;
    GameObject& panel =
        Kit::Place(parent, side == 0 ? "PlayerOnePanel" : "PlayerTwoPanel", layout.panelTopLeft[side], size);
    Kit::Dress(panel, Engine::Art::PanelStyle::Panel);
    const Vector2 icon{20 + RING / 2, 20 + RING / 2};
    GameObject& mark = Kit::Fill(panel, "Mark");
    GameObject& glow = Kit::PlaceCentred(mark, "Ring", icon, {RING, RING});
    glow.AddComponent<Engine::Image>().sprite = ring;
    const float nameLeft = 40 + RING;
    Text& turn = Caption(mark, "Turn", {icon.x - RING / 2, icon.y + RING / 2 - 8}, {RING, 40}, "Turn", 30,
                         FontFace::Bold, Engine::Color::Hex(0xFFE082), HorizontalAlign::Center);
    Kit::Localize(turn.gameObject(), "turn");
    GameObject& pin = Kit::PlaceCentred(panel, "Pin", icon, {ICON, ICON});
    auto& pinImage = pin.AddComponent<Engine::Image>();
    Text& name =
        Caption(panel, "Name", {nameLeft, layout.landscape ? 30.0f : 24.0f}, {size.x - nameLeft - 20, 90}, "",
                61, FontFace::Bold, Palette::TEXT, HorizontalAlign::Left);
    name.bestFit = true;
    name.bestFitMinSize = 24;
    name.bestFitMaxSize = 61;
    (side == 0 ? refs.playerOneMark : refs.playerTwoMark) = &mark;
    (side == 0 ? refs.playerOnePin : refs.playerTwoPin) = &pinImage;
    (side == 0 ? refs.playerOneName : refs.playerTwoName) = &name;
}

// One side's clock and move count, `width` wide from `topLeft`.
void SideStats(GameObject& parent, int side, Vector2 topLeft, float width, GameScreenReferences& refs) {
    GameObject& stats =
        Kit::Place(parent, side == 0 ? "PlayerOneStats" : "PlayerTwoStats", topLeft, {width, 90});
    // The clock takes what its five digits need; the word "moves:" keeps above the counter, in the
    // column beside the clock, and shrinks rather than reach over the clock.
    const float clockWidth = 0.6f * 48 * 5 + 8;
    Text& clock = Caption(stats, "Clock", {0, 34}, {clockWidth, 56}, "00:00", 48, FontFace::MonoBold,
                          Palette::TEXT, HorizontalAlign::Left);
    Text& caption = Caption(stats, "MovesCaption", {clockWidth, 0}, {width - clockWidth, 36}, "moves:", 30,
                            FontFace::Regular, Palette::TEXT_SECONDARY, HorizontalAlign::Right);
    caption.bestFit = true;
    caption.bestFitMinSize = 18;
    caption.bestFitMaxSize = 30;
    Kit::Localize(caption.gameObject(), "steps");
    Text& moves = Caption(stats, "Moves", {width * 0.5f, 34}, {width * 0.5f, 56}, "0", 48, FontFace::MonoBold,
                          Palette::TEXT, HorizontalAlign::Right);
    (side == 0 ? refs.playerOneTimeTxt : refs.playerTwoTimeTxt) = &clock;
    (side == 0 ? refs.playerOneStepsTxt : refs.playerTwoStepsTxt) = &moves;
}

// A round action button with a counter badge at its upper right.
GameObject& ActionButton(GameObject& parent, const std::string& name, Vector2 centre, Engine::Art::Icon icon,
                         void (DravikController::*operation)(), const Engine::SpriteRef& badge,
                         Engine::Ref<Text>& counter) {
    constexpr float SIZE = 170, BADGE = 64;
    Engine::Button& button = Kit::MakeButton(parent, name, centre, {SIZE, SIZE}, Kit::ButtonStyle::Round);
    button.interactable = false;
    Wire(button, operation);
    Kit::AddIcon(button.gameObject(), icon, SIZE * 0.5f);
    GameObject& badgeObject =
        Kit::PlaceCentred(button.gameObject(), "Badge", {SIZE - 30, 30}, {BADGE, BADGE});
    auto& badgeImage = badgeObject.AddComponent<Engine::Image>();
    badgeImage.sprite = badge;
    badgeImage.raycastTarget = false;
    counter = &Kit::AddText(Kit::Fill(badgeObject, "Count"), "3", 32, FontFace::MonoBold);
    return button.gameObject();
}

void Actions(GameObject& parent, const ScreenLayout& layout, GameScreenReferences& refs) {
    const Engine::SpriteRef badge = UI::GameArt::Badge(64);
    refs.hintButtonGO = &ActionButton(parent, "OnHintClick", layout.hintButton, Engine::Art::Icon::Hint,
                                      &DravikController::OnHintClick, badge, refs.hintCountText);
    refs.revertMoveButtonGO =
        &ActionButton(parent, "OnRevertClick", layout.cancelButton, Engine::Art::Icon::Cancel,
                      &DravikController::OnRevertClick, badge, refs.revertCountText);
}

}  // namespace

void BuildGamePanels(GameObject& parent, const ScreenLayout& layout, GameScreenReferences& refs) {
    const Engine::SpriteRef ring = UI::GameArt::TurnRing(RING);
    GameObject& players = Kit::Fill(parent, "PlayerNames");
    refs.playerNamesGO = &players;
    for (int side = 0; side < 2; ++side)
        SidePanel(players, side, layout, ring, refs);
    GameObject& score =
        Kit::PlaceCentred(parent, "SessionScore", layout.scoreCentre, {layout.scoreWidth, 90});
    Text& scoreText = Kit::AddText(score, "0:0", 56, FontFace::MonoBold);
    scoreText.bestFit = true;
    scoreText.bestFitMaxSize = 56;
    scoreText.wrap = false;
    refs.sessionScoreGO = &score;
    refs.sessionCounter = &scoreText;
    // On the landscape screen the clocks and counters, with the two buttons, show only during a game;
    // on the portrait screen they belong to the players' panels and the buttons stay.
    GameObject& stats = Kit::Fill(layout.landscape ? parent : players, "StatsPanel");
    refs.statsPanelGO = &stats;
    for (int side = 0; side < 2; ++side) {
        const Vector2 at = layout.panelTopLeft[side] + Vector2{40 + RING, layout.panelSize.y - 110};
        SideStats(stats, side, at, layout.panelSize.x - RING - 60, refs);
    }
    Actions(layout.landscape ? stats : Kit::Fill(parent, "Actions"), layout, refs);
}

}  // namespace DravikGame::App
