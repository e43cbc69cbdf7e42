/*
 * Builds the objects that show a game and hands them out in two ways. BuildGamePanels creates them
 * once, mostly without a position, writes pointers to the parts that change into `refs`, and
 * registers callbacks with the arranger that place them from a ScreenLayout. The controller is
 * created from the same `refs`, so this has to run before it. SidePanel, SideStats and
 * ActionButton build one piece each and leave its place to those callbacks.
 */
#include "app/game_panels.h"

#include <array>

#include "app/controller_wiring.h"
#include "engine/media/art/marker_art.h"
#include "engine/media/art/panel_art.h"
#include "engine/object/world.h"
#include "model/utils/platform.h"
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
// The ring's picture is larger than the disc: the disc takes the given fraction of it, so at a
// fraction of 0.75 the ring would be 96 / 0.75 = 128 across.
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
GameObject& SidePanel(GameObject& parent, int side, Vector2 size, const Engine::SpriteRef& ring,
                      GameScreenReferences& refs) {
    GameObject& panel = Kit::Place(parent, side == 0 ? "PlayerOnePanel" : "PlayerTwoPanel", {}, size);
    Kit::Dress(panel, Engine::Art::PanelStyle::Panel);
    const Vector2 icon{20 + RING / 2, 20 + RING / 2};
    // The ring and the word share this parent, so switching it on or off shows or hides both. The
    // disc is added to the panel itself and stays.
    GameObject& mark = Kit::Fill(panel, "Mark");
    GameObject& glow = Kit::PlaceCentred(mark, "Ring", icon, {RING, RING});
    glow.AddComponent<Engine::Image>().sprite = ring;
    const float nameLeft = 40 + RING;
    Text& turn = Caption(mark, "Turn", {icon.x - RING / 2, icon.y + RING / 2 - 8}, {RING, 40}, "Turn", 30,
                         FontFace::Bold, Engine::Color::Hex(0xFFE082), HorizontalAlign::Center);
    Kit::Localize(turn.gameObject(), "turn");
    GameObject& pin = Kit::PlaceCentred(panel, "Pin", icon, {ICON, ICON});
    auto& pinImage = pin.AddComponent<Engine::Image>();
    Text& name = Caption(panel, "Name", {nameLeft, 24}, {size.x - nameLeft - 20, 90}, "", 61, FontFace::Bold,
                         Palette::TEXT, HorizontalAlign::Left);
    // A long name shrinks from 61 down to 24 to fit its box, which ends 20 short of the panel's
    // right edge.
    name.bestFit = true;
    name.bestFitMinSize = 24;
    name.bestFitMaxSize = 61;
    (side == 0 ? refs.playerOneMark : refs.playerTwoMark) = &mark;
    (side == 0 ? refs.playerOnePin : refs.playerTwoPin) = &pinImage;
    (side == 0 ? refs.playerOneName : refs.playerTwoName) = &name;
    return panel;
}

// One side's clock and move count, `width` wide.
GameObject& SideStats(GameObject& parent, int side, float width, GameScreenReferences& refs) {
    GameObject& stats = Kit::Place(parent, side == 0 ? "PlayerOneStats" : "PlayerTwoStats", {}, {width, 90});
    // The clock takes what its five digits need; the word "moves:" keeps above the counter, in the
    // column beside the clock, and shrinks rather than reach over the clock.
    const float clockWidth = 0.6f * 48 * 5 + 8;
    // Each of the five characters is given 0.6 of the font size: 0.6 * 48 * 5 = 144, and 8 to
    // spare makes 152.
    Text& clock = Caption(stats, "Clock", {0, 34}, {clockWidth, 56}, "00:00", 48, FontFace::MonoBold,
                          Palette::TEXT, HorizontalAlign::Left);
    Text& caption = Caption(stats, "MovesCaption", {clockWidth, 0}, {width - clockWidth, 36}, "moves:", 30,
                            FontFace::Regular, Palette::TEXT_SECONDARY, HorizontalAlign::Right);
    caption.bestFit = true;
    caption.bestFitMinSize = 18;
    caption.bestFitMaxSize = 30;
    Kit::Localize(caption.gameObject(), "steps");
    // The counter takes the right half and is aligned right, so more digits grow towards the
    // clock. Its row ends at 34 + 56 = 90, the height of the whole block.
    Text& moves = Caption(stats, "Moves", {width * 0.5f, 34}, {width * 0.5f, 56}, "0", 48, FontFace::MonoBold,
                          Palette::TEXT, HorizontalAlign::Right);
    (side == 0 ? refs.playerOneTimeTxt : refs.playerTwoTimeTxt) = &clock;
    (side == 0 ? refs.playerOneStepsTxt : refs.playerTwoStepsTxt) = &moves;
    return stats;
}

constexpr float ACTION_SIZE = 170;

// A round action button with a counter badge at its upper right.
GameObject& ActionButton(GameObject& parent, const std::string& name, Engine::Art::Icon icon,
                         void (DravikController::*operation)(), const Engine::SpriteRef& badge,
                         Engine::Ref<Text>& counter) {
    constexpr float BADGE = 64;
    Engine::Button& button =
        Kit::MakeButton(parent, name, {}, {ACTION_SIZE, ACTION_SIZE}, Kit::ButtonStyle::Round);
    button.interactable = false;
    // The operation is a member pointer, since the controller does not exist yet when the buttons
    // are built.
    Wire(button, operation);
    Kit::AddIcon(button.gameObject(), icon, ACTION_SIZE * 0.5f);
    // The centre is at (140, 30) on the 170 wide button, so the 64 wide badge reaches 2 units past
    // its top and right edges.
    GameObject& badgeObject =
        Kit::PlaceCentred(button.gameObject(), "Badge", {ACTION_SIZE - 30, 30}, {BADGE, BADGE});
    auto& badgeImage = badgeObject.AddComponent<Engine::Image>();
    badgeImage.sprite = badge;
    badgeImage.raycastTarget = false;
    counter = &Kit::AddText(Kit::Fill(badgeObject, "Count"), "3", 32, FontFace::MonoBold);
    return button.gameObject();
}

void Actions(GameObject& parent, ScreenArranger& arrange, GameScreenReferences& refs) {
    const Engine::SpriteRef badge = UI::GameArt::Badge(64);
    GameObject& hint = ActionButton(parent, "OnHintClick", Engine::Art::Icon::Hint, &DravikController::OnHintClick,
                                    badge, refs.hintCountText);
    GameObject& cancel = ActionButton(parent, "OnRevertClick", Engine::Art::Icon::Cancel,
                                      &DravikController::OnRevertClick, badge, refs.revertCountText);
    refs.hintButtonGO = &hint;
    refs.revertMoveButtonGO = &cancel;
    arrange.Add([hint = Engine::Ref(&hint), cancel = Engine::Ref(&cancel)](const ScreenLayout& l) {
        Kit::MoveCentred(*hint, l.hintButton, {ACTION_SIZE, ACTION_SIZE});
        Kit::MoveCentred(*cancel, l.cancelButton, {ACTION_SIZE, ACTION_SIZE});
    });
}

}  // namespace

void BuildGamePanels(GameObject& parent, ScreenArranger& arrange, GameScreenReferences& refs) {
    const Engine::SpriteRef ring = UI::GameArt::TurnRing(RING);
    GameObject& players = Kit::Fill(parent, "PlayerNames");
    refs.playerNamesGO = &players;
    // The widths of the names and the stats are worked out once from this size, so the arranger
    // needs a layout before this call.
    const Vector2 panelSize = arrange.Layout().panelSize;
    GameObject* panels[2];
    for (int side = 0; side < 2; ++side)
        panels[side] = &SidePanel(players, side, panelSize, ring, refs);
    GameObject& score = Kit::Place(parent, "SessionScore", {}, {});
    Text& scoreText = Kit::AddText(score, "0:0", 56, FontFace::MonoBold);
    scoreText.bestFit = true;
    scoreText.bestFitMaxSize = 56;
    scoreText.wrap = false;
    refs.sessionScoreGO = &score;
    refs.sessionCounter = &scoreText;
    // In the browser the clocks and counters, with the two buttons, show only during a game; on the
    // phone they belong to the players' panels and the buttons stay.
    const bool phone = Utils::IsMobile();
    // Under `players` the stats are hidden along with the panels; under `parent` they are switched
    // on their own.
    GameObject& stats = Kit::Fill(phone ? players : parent, "StatsPanel");
    refs.statsPanelGO = &stats;
    // Takes off the 40 + RING on the left, where the name starts too, and a margin of 20 on the
    // right.
    const float statsWidth = panelSize.x - RING - 60;
    GameObject* sideStats[2];
    for (int side = 0; side < 2; ++side)
        sideStats[side] = &SideStats(stats, side, statsWidth, refs);
    // An object of their own on the phone keeps the buttons out of the stats, so hiding those
    // leaves them in place.
    Actions(phone ? Kit::Fill(parent, "Actions") : stats, arrange, refs);
    arrange.Add([panels = std::array{Engine::Ref(panels[0]), Engine::Ref(panels[1])},
                 sideStats = std::array{Engine::Ref(sideStats[0]), Engine::Ref(sideStats[1])},
                 score = Engine::Ref(&score), statsWidth](const ScreenLayout& l) {
        for (int side = 0; side < 2; ++side) {
            Kit::MoveTo(*panels[side], l.panelTopLeft[side], l.panelSize);
            // The stats are not children of the panel, so its corner is added here. They start 110
            // above its bottom and are 90 tall, which leaves 20 below.
            Kit::MoveTo(*sideStats[side], l.panelTopLeft[side] + Vector2{40 + RING, l.panelSize.y - 110},
                        {statsWidth, 90});
        }
        Kit::MoveCentred(*score, l.scoreCentre, {l.scoreWidth, 90});
    });
}

}  // namespace DravikGame::App
