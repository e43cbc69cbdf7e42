/*
 * Builds the statistics window and the window that explains the rating. The statistics card holds
 * the difficulty tabs, an empty area for the level's panel, the rating line and the reset button,
 * with a loading cover above them. The panel is not built here: its template is handed to the
 * popup, which instantiates it into the empty area whenever it fills in a level. The popup is
 * added once its parts are complete, and the tabs and buttons are connected after that.
 */
#include "ui/windows/statistics/statistics_templates.h"

#include <array>
#include <utility>

#include "engine/object/world.h"
#include "ui/kit/palette.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/statistics/statistics_popup.h"
#include "ui/windows/statistics/statistics_tab_item.h"
#include "ui/windows/tabs/difficulty_tabs.h"

namespace DravikGame::UI {

namespace Frame = PopupFrame;
using Engine::GameObject;
using Engine::Vector2;

namespace {

constexpr float WIDTH = 1000, PAD = 50;
constexpr float TABS_TOP = Frame::BELOW_CLOSE, TABS_HEIGHT = DifficultyTabs::HEIGHT;
// The vertical positions form a chain, each built on the one before, so a change of height moves
// everything below it and the card grows to match.
constexpr float PANEL_TOP = TABS_TOP + TABS_HEIGHT + 30;
// LINES must equal the number of entries in the panel's `lines` table. Seven lines give a panel
// height of 7 * 68 + 2 * 20 = 516.
constexpr float LINE = 68, LINES = 7, PANEL_PAD = 20;
constexpr float PANEL_HEIGHT = LINES * LINE + 2 * PANEL_PAD;
constexpr float RATING_TOP = PANEL_TOP + PANEL_HEIGHT + 30, RATING_HEIGHT = 110;
constexpr float RESET_ROW = Frame::BUTTON_HEIGHT + 30;
// The reset row is counted in here; the same RESET_ROW is later given to the optional row as the
// height it accounts for.
constexpr float HEIGHT = RATING_TOP + RATING_HEIGHT + 40 + RESET_ROW;

// The panel of one level: a caption and its value on every line.
GameObject& StatisticsTabItemTemplate(GameObject& parent) {
    const float width = WIDTH - 2 * PAD;
    GameObject& panel = Kit::Place(parent, "StatisticsTabItem", {0, 0}, {width, PANEL_HEIGHT});
    // The panel fills whatever parent it is instantiated into.
    panel.transform().Stretch();
    Kit::Dress(panel, Engine::Art::PanelStyle::Panel);
    static constexpr std::array<std::pair<const char*, const char*>, 7> lines = {{
        {"AllGames", "all_games"},
        {"WonGames", "won_games"},
        {"LostGames", "lost_games"},
        {"DrawGames", "draw_games"},
        {"BestTime", "best_time"},
        {"AvgTime", "avg_time"},
        {"AllTime", "all_time"},
    }};
    std::array<Engine::Text*, 7> values{};
    constexpr float valueWidth = 260, inset = 36;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float top = PANEL_PAD + static_cast<float>(i) * LINE;
        // The caption is 900 - 72 - 260 = 568 wide and ends at 604, exactly where the value column
        // begins.
        GameObject& caption =
            Frame::PhraseText(panel, std::string(lines[i].first) + "Caption", lines[i].second, {inset, top},
                              {width - 2 * inset - valueWidth, LINE}, Frame::BODY_SIZE,
                              Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
        Frame::TextOf(caption)->horizontalAlign = Engine::HorizontalAlign::Left;
        GameObject& value = Frame::PlainText(panel, lines[i].first, {width - inset - valueWidth, top},
                                             {valueWidth, LINE}, 48);
        Engine::Text* text = Frame::TextOf(value);
        text->face = Engine::FontFace::MonoBold;
        text->horizontalAlign = Engine::HorizontalAlign::Right;
        values[i] = text;
    }
    // The values are passed by position, so the order of `lines` must follow the order of the
    // fields in Texts; moving a row in only one of them would put numbers beside the wrong
    // captions.
    panel.AddComponent<StatisticsTabItem>(StatisticsTabItem::Texts{values[0], values[1], values[2], values[3],
                                                                   values[4], values[5], values[6]});
    return panel;
}

}  // namespace

GameObject& StatisticsPopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    GameObject& card = Frame::Card(root, {WIDTH, HEIGHT});
    Frame::Title(card, "statistics");
    GameObject& tabs = DifficultyTabs::Build(card, {PAD, TABS_TOP}, WIDTH - 2 * PAD);
    GameObject& panels =
        Kit::Place(card, "ScrollViewRoot", {PAD, PANEL_TOP}, {WIDTH - 2 * PAD, PANEL_HEIGHT});

    StatisticsPopup::Parts parts;
    parts.statisticsTabItem = StatisticsTabItemTemplate;
    parts.scrollViewRoot = &panels;
    // Side of the round info button. The rating text gives up this width and 20 more: it ends at
    // 50 + 770 = 820, and the button covers 840 to 950.
    constexpr float info = 110;
    GameObject& rating =
        Frame::PhraseText(card, "Rating", "your_rating", {PAD, RATING_TOP},
                          {WIDTH - 2 * PAD - info - 20, RATING_HEIGHT}, 52, Engine::FontFace::Bold);
    Frame::TextOf(rating)->horizontalAlign = Engine::HorizontalAlign::Left;
    parts.ratingText = &rating;
    Engine::Button& infoButton =
        Kit::MakeButton(card, "OnRatingInfoClick", {WIDTH - PAD - info / 2, RATING_TOP + RATING_HEIGHT / 2},
                        {info, info}, Kit::ButtonStyle::Round);
    Kit::AddIcon(infoButton.gameObject(), Engine::Art::Icon::Info, info * 0.5f);

    Engine::Button& reset =
        Frame::PhraseButton(card, "OnResetStatsClick", {0, 0}, {WIDTH - 2 * PAD, Frame::BUTTON_HEIGHT},
                            Kit::ButtonStyle::Secondary, "reset_stats");
    // Replaces the {0, 0} position above. Measured from the bottom, the button stays 40 above the
    // card's lower edge even when the card's height changes.
    Frame::AnchorBottom(reset.gameObject(), WIDTH / 2, 40 + Frame::BUTTON_HEIGHT / 2);
    parts.resetStatsButton = {&reset.gameObject(), &card, RESET_ROW};

    GameObject& overlay = Frame::LoadingCover(card, "LoadingOverlay", 36);
    parts.loadingOverlay = &overlay;
    parts.loadAnimation = overlay.GetComponentInChildren<Rotator>();
    // Hidden from the start; the popup shows it only while it fetches another player's statistics.
    overlay.SetActive(false);
    // Over the overlay, so that a player tired of waiting can still leave.
    Engine::Button& close = Frame::CloseButton(card);

    // The popup takes `parts` in its constructor, so later changes to them here would not reach
    // it.
    auto& popup = root.AddComponent<StatisticsPopup>(parts);
    DifficultyTabs::Attach(tabs, popup);
    Frame::Wire(infoButton, popup, [](StatisticsPopup& p) { p.OnRatingInfoClick(); });
    Frame::Wire(reset, popup, [](StatisticsPopup& p) { p.OnResetStatsClick(); });
    Frame::Wire(close, popup, [](StatisticsPopup& p) { p.OnCloseButtonClick(); });
    return root;
}

// A plain text window without state of its own, so the basic popup is enough, and both buttons
// simply close it.
GameObject& RatingInfoPopupTemplate(GameObject& parent) {
    GameObject& root = Frame::Root(parent);
    constexpr float width = 1000, height = 1200;
    GameObject& card = Frame::Card(root, {width, height});
    Frame::Title(card, "rating_info_title");
    // A paragraph reads best from a straight left edge.
    Frame::TextOf(Frame::PhraseText(card, "Text", "rating_info", {70, 160},
                                    {width - 140, height - 160 - 60 - Frame::BUTTON_HEIGHT - 40}))
        ->horizontalAlign = Engine::HorizontalAlign::Left;
    // The button's top edge is at height - 40 - BUTTON_HEIGHT, which leaves 60 free below the
    // text.
    Engine::Button& ok =
        Frame::PhraseButton(card, "OnCloseButtonClick", {width / 2, height - 40 - Frame::BUTTON_HEIGHT / 2},
                            {360, Frame::BUTTON_HEIGHT}, Kit::ButtonStyle::Primary, "ok");
    Engine::Button& close = Frame::CloseButton(card);
    Frame::Primary(root, {&ok});
    auto& popup = root.AddComponent<SimplePopup>();
    Frame::Wire(ok, popup, [](SimplePopup& p) { p.OnCloseButtonClick(); });
    Frame::Wire(close, popup, [](SimplePopup& p) { p.OnCloseButtonClick(); });
    return root;
}

}  // namespace DravikGame::UI
