// The house advertisements the overlay shows: the game promoting itself.
#include "engine/media/art/disc_art.h"
#include "engine/toolkit/widgets/button.h"
#include "game/view_helpers.h"
#include "ui/ads/ads_overlay.h"
#include "ui/kit/game_art.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_kit.h"

namespace DravikGame::UI {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Art::DiscColor;

// Also used to work out the button's centre in Card: canvas.x - 40 - 55 keeps 40 units free on the
// right, whatever this size is changed to.
constexpr float CLOSE_SIZE = 110;

// The phrase key serves twice: as the label's first text and as the key that Kit::Localize binds,
// so callers pass a key and not words to show.
GameObject& PhraseLabel(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                        const std::string& phrase, float fontSize,
                        Engine::FontFace face = Engine::FontFace::Regular,
                        Engine::Color color = Palette::TEXT) {
    GameObject& label = Kit::PlaceCentred(parent, name, centre, size);
    Engine::Text& text = Kit::AddText(label, phrase, fontSize, face, color);
    // The design size becomes the ceiling of the best fit. A long translation shrinks to stay in
    // its box, and a short one is not blown up beyond fontSize.
    text.bestFit = true;
    text.bestFitMaxSize = static_cast<int>(fontSize);
    Kit::Localize(label, phrase);
    return label;
}

// One diameter sets both the object's size and the painted sprite's, so the picture is not
// stretched when drawn.
void Disc(GameObject& parent, Vector2 centre, float diameter, DiscColor color) {
    GameObject& disc = Kit::PlaceCentred(parent, "Disc", centre, {diameter, diameter});
    disc.AddComponent<Engine::Image>().sprite = GameArt::Disc(color, diameter);
}

// Works for a parameterless AdsOverlay method. The listener keeps a Ref instead of the bare
// reference and tests it on each click, so a click does nothing once the Ref no longer yields an
// overlay.
template <class Action>
void Wire(Engine::Button& button, AdsOverlay& overlay, Action action) {
    button.onClick.AddListener([overlay = Engine::Ref<AdsOverlay>(&overlay), action] {
        if (AdsOverlay* o = overlay.get()) (o->*action)();
    });
}

// A full-screen card: the game's background, which also keeps the pointer from the screen below,
// the "Ad" tag and the close button.
GameObject& Card(GameObject& root, const std::string& name, AdsOverlay& overlay) {
    const Vector2 canvas = root.world().referenceSize;
    GameObject& card = Kit::Fill(root, name);
    card.AddComponent<Engine::Image>().sprite = GameArt::Background(canvas);
    GameObject& tag = Kit::Place(card, "Tag", {40, 50}, {170, 64});
    Kit::AddShape(tag, Engine::Color::Hex(0x000000, 0.35f), Engine::Image::Shape::RoundedRectangle, 32);
    PhraseLabel(tag, "Caption", {85, 32}, {150, 50}, "ad_tag", 34, Engine::FontFace::Bold,
                Palette::TEXT_SECONDARY);
    Engine::Button& close = Kit::MakeButton(card, "OnCloseClick", {canvas.x - 40 - CLOSE_SIZE / 2, 82},
                                            {CLOSE_SIZE, CLOSE_SIZE}, Kit::ButtonStyle::Round);
    Kit::AddIcon(close.gameObject(), Engine::Art::Icon::Close, CLOSE_SIZE * 0.45f);
    Wire(close, overlay, &AdsOverlay::OnCloseClick);
    // Cards are built hidden. AdsOverlay::LateUpdate turns on the one that matches the network's
    // current kind.
    card.SetActive(false);
    return card;
}

// Positions are offsets from the canvas's middle, read once while building. The caller stores the
// returned card in the overlay, which needs it to show and hide the card.
GameObject& InterstitialCard(GameObject& root, AdsOverlay& overlay) {
    GameObject& card = Card(root, "Interstitial", overlay);
    const Vector2 c = root.world().referenceSize / 2;
    PhraseLabel(card, "Title", {c.x, c.y - 400}, {900, 170}, "dravik", 132, Engine::FontFace::Bold);
    const DiscColor colors[] = {DiscColor::RED, DiscColor::YELLOW, DiscColor::RED, DiscColor::YELLOW};
    // Subtracting 1.5 centres four discs: x offsets are -240, -80, 80 and 240, leaving 16 units
    // between discs of 144. The y offsets run from -137 to -203 in steps of 22, which gives the
    // slanted row.
    for (int i = 0; i < 4; ++i)
        Disc(card, {c.x + (i - 1.5f) * 160, c.y - 170 + (1.5f - i) * 22}, 144, colors[i]);
    PhraseLabel(card, "Tagline", {c.x, c.y + 30}, {900, 130}, "house_ad_tagline", 52, Engine::FontFace::Bold);
    PhraseLabel(card, "Features", {c.x, c.y + 160}, {900, 80}, "house_ad_features", 38,
                Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    Engine::Button& play = Kit::MakeButton(card, "OnAdClick", {c.x, c.y + 330}, {600, 140},
                                           Kit::ButtonStyle::Primary, "Play now");
    // "Play now" is only the starting text. The child is dereferenced without a test, so this
    // relies on MakeButton naming its caption object "Caption".
    Kit::Localize(*play.gameObject().FindChild("Caption"), "house_ad_play");
    Wire(play, overlay, &AdsOverlay::OnAdClick);
    return card;
}

// Besides building the card, this hands its moving parts to the overlay: discs, count-down, notes
// and bar. ShowVideo drives them each frame from the network's progress, so a part added here
// stays still until it is handled there too.
GameObject& RewardedVideoCard(GameObject& root, AdsOverlay& overlay) {
    GameObject& card = Card(root, "RewardedVideo", overlay);
    const Vector2 c = root.world().referenceSize / 2;
    PhraseLabel(card, "Title", {c.x, c.y - 400}, {900, 150}, "rewarded_title", 60, Engine::FontFace::Bold);
    // The "video": a row of the board that fills disc by disc while it plays.
    const Vector2 screenSize{820, 380};
    GameObject& screen = Kit::PlaceCentred(card, "Video", {c.x, c.y - 110}, screenSize);
    Kit::Dress(screen, Engine::Art::PanelStyle::Popup);
    for (int i = 0; i < AdsOverlay::VIDEO_DISCS; ++i) {
        // For a screen 820 wide the centres are 140, 320, 500 and 680. The 1.5 is the middle index
        // of four discs, so a different VIDEO_DISCS needs a different offset here to stay centred.
        const Vector2 centre{screenSize.x / 2 + (i - 1.5f) * 180, screenSize.y / 2};
        GameObject& hole = Kit::PlaceCentred(screen, "Hole", centre, {150, 150});
        Kit::AddShape(hole, Engine::Color::Hex(0x0A1A38), Engine::Image::Shape::Ellipse);
        // Three units smaller than the hole all round, so a dark rim stays visible. It is created
        // after the hole in order to lie over it.
        GameObject& disc = Kit::PlaceCentred(screen, "Disc", centre, {144, 144});
        disc.AddComponent<Engine::Image>().sprite =
            GameArt::Disc(i % 2 ? DiscColor::YELLOW : DiscColor::RED, 144);
        disc.SetActive(false);
        overlay.videoDiscs[i] = &disc;
    }
    // The phrase takes the seconds left as argument 0, which ShowVideo fills in whenever the whole
    // number changes.
    overlay.countdown = &PhraseLabel(card, "Countdown", {c.x, c.y + 160}, {900, 80}, "rewarded_countdown", 48,
                                     Engine::FontFace::MonoBold);
    // Where the count-down was, once the video has played to its end.
    overlay.finishedNote = &PhraseLabel(card, "Finished", {c.x, c.y + 150}, {960, 110}, "rewarded_done", 48,
                                        Engine::FontFace::Bold, Palette::PRIMARY);
    overlay.finishedNote->SetActive(false);
    const Vector2 barSize{720, 32};
    GameObject& track = Kit::PlaceCentred(card, "Progress", {c.x, c.y + 250}, barSize);
    Kit::AddShape(track, Engine::Color::Hex(0xFFFFFF, 0.15f), Engine::Image::Shape::RoundedRectangle,
                  barSize.y / 2);
    GameObject& fill = Kit::Fill(track, "Fill");
    Kit::AddShape(fill, Palette::PRIMARY, Engine::Image::Shape::RoundedRectangle, barSize.y / 2);
    // The right anchor is a fraction of the track's width, so 0 means an empty bar. ShowVideo
    // writes the progress here: 0.5 fills 360 of the 720 units.
    fill.transform().anchorMax.x = 0;
    overlay.progressFill = &fill;
    overlay.earlyNote = &PhraseLabel(card, "Early", {c.x, c.y + 330}, {900, 70}, "rewarded_early", 34,
                                     Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    return card;
}

// The bottom banner: a 320 x 50 strip scaled to the screen, on a dark band across the screen.
GameObject& Banner(GameObject& root, AdsOverlay& overlay) {
    const Vector2 canvas = root.world().referenceSize;
    // Created before the banner so that it is drawn behind it. Both are children of the root, not
    // of each other, so the band stays put while the banner slides.
    GameObject& band = root.world().CreateObject("BannerBackground", &root);
    GameObject& banner = root.world().CreateObject("Banner", &root);
    // Anchor and pivot are both at the bottom middle, so position 0 rests on the screen's lower
    // edge. ShowBanner slides the strip in from below by starting at minus its height.
    banner.transform().Place({0.5f, 0}, {320, 50}, {0, 0}, {0.5f, 0});
    banner.AddComponent<AdsPanelResizer>();
    // Read after the resizer is attached, because the band, the corner radius, the discs and the
    // texts are all computed once from this size.
    const Vector2 size = banner.transform().SizeDelta();
    band.transform().Place({0.5f, 0}, {canvas.x, size.y}, {0, 0}, {0.5f, 0});
    Kit::AddShape(band, Engine::Color::Hex(0x050B1A, 0.85f));
    Kit::AddShape(banner, Engine::Color::Hex(0x17335F), Engine::Image::Shape::RoundedRectangle,
                  size.y * 0.18f);
    const float disc = size.y * 0.72f;
    Disc(banner, {size.y * 0.5f, size.y / 2}, disc, DiscColor::RED);
    // The yellow disc overlaps the red one. In a strip 50 high, discs are 36 across with centres
    // at 25 and 44.8, so the pair ends at 62.8.
    Disc(banner, {size.y * 0.5f + disc * 0.55f, size.y / 2 - disc * 0.08f}, disc, DiscColor::YELLOW);
    const float textLeft = size.y * 0.5f + disc * 1.2f;
    // For a 320 x 50 strip the text starts at 68.2, just past the discs, and gets 320 - 68.2 -
    // 12.5 = 239.3 units of width. Both lines share this box size.
    const Vector2 textSize{size.x - textLeft - size.y * 0.25f, size.y * 0.42f};
    PhraseLabel(banner, "Title", {textLeft + textSize.x / 2, size.y * 0.3f}, textSize, "dravik", 48,
                Engine::FontFace::Bold);
    PhraseLabel(banner, "Line", {textLeft + textSize.x / 2, size.y * 0.72f}, textSize, "house_ad_banner", 34,
                Engine::FontFace::Regular, Palette::PRIMARY);
    band.SetActive(false);
    banner.SetActive(false);
    overlay.bannerBackground = &band;
    return banner;
}

}  // namespace

// The component is added before the panels are built, because the builders wire buttons to it and
// store parts in it. The root stays active while its panels start hidden, so LateUpdate can run
// and reveal them. The banner is built first and therefore lies under the cards.
AdsOverlay& CreateAdsOverlay(Engine::World& world) {
    GameObject& root = world.CreateObject("AdsOverlay");
    root.transform().Stretch();
    auto& overlay = root.AddComponent<AdsOverlay>();
    overlay.banner = &Banner(root, overlay);
    overlay.interstitial = &InterstitialCard(root, overlay);
    overlay.rewardedVideo = &RewardedVideoCard(root, overlay);
    return overlay;
}

}  // namespace DravikGame::UI
