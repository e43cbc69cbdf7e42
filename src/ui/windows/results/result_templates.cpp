/*
 * Builds the object trees of the four result windows from one shared layout. A ResultLook says
 * what a window shows; BuildCard lays out the card from it and returns a ResultCard pointing at
 * the pieces. Each template function then adds its popup component to the root, hands it the parts
 * it will write to, and wires the buttons to it. The component must be added after the card is
 * built and before the wiring, since it takes the parts and the buttons need it as their target.
 */
#include "ui/windows/results/result_templates.h"

#include <algorithm>
#include <string>

#include "engine/media/art/palette.h"
#include "engine/object/world.h"
#include "ui/kit/palette.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/results/result_popups.h"

namespace DravikGame::UI {
namespace {

namespace Frame = PopupFrame;
using Engine::Button;
using Engine::GameObject;
using Engine::Vector2;
using Kit::ButtonStyle;

constexpr float WIDTH = 900;
constexpr float PAD = 40;
constexpr float LINE = 60;
constexpr float GAP = 24;
constexpr float ROW = 110;
constexpr float TROPHY = 150;
constexpr float VIDEO_ICON = 56;

// What sets the four windows apart.
struct ResultLook {
    std::string title;
    bool trophy = false;
    std::string firstLine;  // the phrase of the first line; none when empty
    bool confetti = false;
    // Adds the second-attempt button and makes the card taller by its row.
    bool attempt = false;
};

// The parts of a result card that the window classes are given or wired to.
struct ResultCard {
    // These are plain pointers into the tree built under the parent. The struct owns nothing and
    // is needed only until the template function has wired the buttons.
    GameObject* root = nullptr;
    GameObject* card = nullptr;
    BaseWinLosePopup::Parts parts;
    Button* close = nullptr;
    Button* stats = nullptr;
    Button* newGame = nullptr;
    Button* replay1st = nullptr;
    Button* replay2nd = nullptr;
    Button* save = nullptr;
    Button* review = nullptr;
    // Null unless the look asks for an attempt, so the common wiring leaves it out.
    Button* attempt = nullptr;
    // The height this row adds to the card, its gap included; 0 without the row.
    float attemptRow = 0;
};

// The buttons sit at the bottom of the card and the lines at its top, so that the card can grow
// or shrink by a row of buttons (the second attempt) with everything staying in place.
Button& BottomButton(GameObject& card, const std::string& name, float centreX, float fromBottom, Vector2 size,
                     ButtonStyle style, const std::string& phrase) {
    // The position given here is only provisional: AnchorBottom places the button, with fromBottom
    // as the height of its centre above the card's lower edge.
    Button& button = Frame::PhraseButton(card, name, {0, 0}, size, style, phrase);
    Frame::AnchorBottom(button.gameObject(), centreX, fromBottom);
    return button;
}

ResultCard BuildCard(GameObject& parent, const ResultLook& look) {
    ResultCard c;
    // The lines under the title run the card's width: they start below the close button.
    const float titleBottom = std::max(PAD + (look.trophy ? TROPHY + 10 : 0) + 100, Frame::BELOW_CLOSE);
    // With a trophy, 40 + 160 + 100 puts the end of the title at 300, unless BELOW_CLOSE is
    // larger. A first line adds 60, the two lines after it 120 and the space above the buttons 30,
    // so the top part is 510 high.
    const float top = titleBottom + (look.firstLine.empty() ? 0 : LINE) + 2 * LINE + 30;
    // Margin, two rows of paired buttons, the new game button and a margin above it: 348 plus
    // BUTTON_HEIGHT. The fromBottom steps further down follow the same sums, so a change to the
    // rows has to be made in both places.
    const float buttons = PAD + ROW + GAP + ROW + GAP + Frame::BUTTON_HEIGHT + PAD;
    // Kept apart from the other buttons' height so that the lose window can take exactly this much
    // off the card when it hides the button.
    c.attemptRow = look.attempt ? Frame::BUTTON_HEIGHT + GAP : 0;
    c.root = &Frame::Root(parent);
    if (look.confetti) {
        // Behind the card, so that the confetti flies around it and never hides its text.
        GameObject& layer = Kit::Fill(*c.root, "Particles");
        auto& particles = layer.AddComponent<WinParticlesScript>();
        // The particle script picks from this list at random; with an empty list it creates no
        // effects.
        particles.particleTemplates.push_back(WinParticlesScript::ConfettiTemplate);
    }
    GameObject& card = Frame::Card(*c.root, {WIDTH, top + c.attemptRow + buttons});
    c.card = &card;
    float y = PAD;
    if (look.trophy) {
        Frame::Glyph(card, "Trophy", Engine::Art::Icon::Trophy, {WIDTH / 2, y + TROPHY / 2}, TROPHY,
                     Frame::GOLD);
        y += TROPHY + 10;
    }
    Frame::Title(card, look.title, y);
    // Jumps to the computed edge instead of adding a title height, so the lines agree with the
    // card height worked out above.
    y = titleBottom;
    const Vector2 line{WIDTH - 2 * PAD, LINE};
    // Without a first line the part stays null, and the popup then skips its writes to it.
    if (!look.firstLine.empty()) {
        c.parts.firstFieldText =
            &Frame::PhraseText(card, "FirstLine", look.firstLine, {PAD, y}, line, 48, Engine::FontFace::Bold);
        y += LINE;
    }
    // Each half is 820 / 2 - 10 = 400 wide. The time runs from 40 to 440 and the moves from 460 to
    // 860, which leaves 20 between them and the usual margin on the right.
    const Vector2 half{(WIDTH - 2 * PAD) / 2 - 10, LINE};
    c.parts.timeText = &Frame::PhraseText(card, "Time", "res_time", {PAD, y}, half, Frame::BODY_SIZE,
                                          Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    c.parts.movesText =
        &Frame::PhraseText(card, "Moves", "res_moves", {WIDTH / 2 + 10, y}, half, Frame::BODY_SIZE,
                           Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    y += LINE;
    c.parts.winLoseValText =
        &Frame::PhraseText(card, "Rating", "res_rating", {PAD, y}, line, Frame::BODY_SIZE,
                           Engine::FontFace::Regular, Palette::TEXT_SECONDARY);

    // The full width is 900 - 180 = 720 and a paired button (720 - 24) / 2 = 348. The left one
    // spans 90 to 438 and the right one 462 to 810, so a pair is as wide as the new game button
    // above it.
    const float wide = WIDTH - 2 * 90, narrow = (wide - GAP) / 2;
    // The centre of the lowest row: 40 + 55 = 95 above the card's edge.
    float fromBottom = PAD + ROW / 2;
    c.save = &BottomButton(card, "OnSaveToHistoryClick", 90 + narrow / 2, fromBottom, {narrow, ROW},
                           ButtonStyle::Secondary, "save_history");
    c.review = &BottomButton(card, "OnReviewClick", WIDTH - 90 - narrow / 2, fromBottom, {narrow, ROW},
                             ButtonStyle::Secondary, "review");
    // The popup gets the button itself, because it changes the caption after the save.
    c.parts.saveHistoryBtn = &c.save->gameObject();
    fromBottom += ROW + GAP;
    c.replay1st = &BottomButton(card, "OnReplay1stButtonClick", 90 + narrow / 2, fromBottom, {narrow, ROW},
                                ButtonStyle::Secondary, "first_move");
    c.replay2nd = &BottomButton(card, "OnReplay2ndButtonClick", WIDTH - 90 - narrow / 2, fromBottom,
                                {narrow, ROW}, ButtonStyle::Secondary, "second_move");
    // From centre to centre: half of the paired row, the gap, then half of the new game button,
    // which may differ in height.
    fromBottom += ROW / 2 + GAP + Frame::BUTTON_HEIGHT / 2;
    c.newGame = &BottomButton(card, "OnNewGameButtonClick", WIDTH / 2, fromBottom,
                              {wide, Frame::BUTTON_HEIGHT}, ButtonStyle::Primary, "new_game");
    if (look.attempt) {
        // The topmost row, and the step equals attemptRow. The card can therefore lose that height
        // without moving the buttons below, which hang from its lower edge.
        fromBottom += Frame::BUTTON_HEIGHT + GAP;
        // It costs a video: a play mark before the caption and the quieter face tell it from a new game.
        c.attempt = &BottomButton(card, "OnAttemptClick", WIDTH / 2, fromBottom, {wide, Frame::BUTTON_HEIGHT},
                                  ButtonStyle::Secondary, "second_attempt");
        Kit::AddIconAt(c.attempt->gameObject(), Engine::Art::Icon::Play, VIDEO_ICON, PAD + VIDEO_ICON / 2);
        // The icon covers 40 to 96, so the caption starts at 108, leaving 12 between them. The
        // child named "Caption" must exist, as the result is used without a test.
        c.attempt->gameObject().FindChild("Caption")->transform().offsetMin.x = PAD + VIDEO_ICON + 12;
    }

    c.close = &Frame::CloseButton(card);
    Frame::Primary(*c.root, {c.newGame});
    // The statistics button mirrors the close button in the other corner.
    const float inset = Frame::CLOSE_INSET + Frame::CLOSE_BUTTON_SIZE / 2;
    c.stats = &Kit::MakeButton(card, "OnStatisticsButtonClick", {inset, inset},
                               {Frame::CLOSE_BUTTON_SIZE, Frame::CLOSE_BUTTON_SIZE}, ButtonStyle::Round);
    Kit::AddIcon(c.stats->gameObject(), Engine::Art::Icon::Statistics, Frame::CLOSE_BUTTON_SIZE * 0.5f);
    return c;
}

// Wires the buttons that every look has. The handlers capture nothing and receive the popup as an
// argument, so they do not depend on the ResultCard after this returns.
template <class Popup>
void WireCommon(const ResultCard& c, Popup& popup) {
    Frame::Wire(*c.close, popup, [](Popup& p) { p.OnCloseButtonClick(); });
    Frame::Wire(*c.stats, popup, [](Popup& p) { p.OnStatisticsButtonClick(); });
    Frame::Wire(*c.newGame, popup, [](Popup& p) { p.OnNewGameButtonClick(); });
    Frame::Wire(*c.replay1st, popup, [](Popup& p) { p.OnReplay1stButtonClick(); });
    Frame::Wire(*c.replay2nd, popup, [](Popup& p) { p.OnReplay2ndButtonClick(); });
    Frame::Wire(*c.save, popup, [](Popup& p) { p.OnSaveToHistoryClick(); });
    Frame::Wire(*c.review, popup, [](Popup& p) { p.OnReviewClick(); });
}

}  // namespace

GameObject& WinPopupTemplate(GameObject& parent) {
    const ResultCard c = BuildCard(parent, {.title = "you_won",
                                            .trophy = true,
                                            .firstLine = "res_difficulty",
                                            .confetti = true,
                                            .attempt = false});
    // The confetti layer is already in the tree, so the popup's Awake can find its particle
    // script.
    WireCommon(c, c.root->AddComponent<WinPopup>(c.parts));
    return *c.root;
}

GameObject& LosePopupTemplate(GameObject& parent) {
    const ResultCard c = BuildCard(parent, {.title = "you_lost",
                                            .trophy = false,
                                            .firstLine = "res_difficulty",
                                            .confetti = false,
                                            .attempt = true});
    // The attempt button exists because the look above asks for it. The row joins it with the card
    // and the height to give back when it is hidden.
    auto& popup = c.root->AddComponent<LosePopup>(
        c.parts, PopupFrame::OptionalRow{&c.attempt->gameObject(), c.card, c.attemptRow});
    WireCommon(c, popup);
    Frame::Wire(*c.attempt, popup, [](LosePopup& p) { p.OnAttemptClick(); });
    return *c.root;
}

GameObject& DrawPopupTemplate(GameObject& parent) {
    const ResultCard c = BuildCard(
        parent, {.title = "draw", .trophy = false, .firstLine = "", .confetti = false, .attempt = false});
    // The statistics button is passed as well, since the data of a draw decide whether it shows.
    WireCommon(c, c.root->AddComponent<DrawPopup>(c.parts, &c.stats->gameObject()));
    return *c.root;
}

GameObject& HumanResultsPopupTemplate(GameObject& parent) {
    // The "winner" phrase takes the player's name as its argument when the window is filled.
    const ResultCard c = BuildCard(
        parent,
        {.title = "game_over", .trophy = true, .firstLine = "winner", .confetti = true, .attempt = false});
    WireCommon(c, c.root->AddComponent<HumanResultsPopup>(c.parts));
    return *c.root;
}

}  // namespace DravikGame::UI
