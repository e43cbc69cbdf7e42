#include <string>

#include "engine/object/focus.h"
#include "engine/object/world.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/toggle.h"
#include "ui/kit/palette.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/tutorial/tutorial_pictures.h"
#include "ui/windows/tutorial/tutorial_screen.h"

namespace DravikGame::UI {
namespace {

namespace Frame = PopupFrame;
using Engine::Button;
using Engine::GameObject;
using Engine::Vector2;
using Kit::ButtonStyle;

// Where the parts go on the card, in its top-left coordinates: the picture above the text on a
// portrait screen, beside it on a landscape one; the dots and the two buttons at the bottom.
struct TutorialLayout {
    Vector2 card;
    Vector2 pictureCentre;
    float pictureScale;
    Vector2 textTopLeft;
    Vector2 textSize;
    Vector2 dotsCentre;
    float buttonsY;
    float prevX;
    float nextX;
};

constexpr TutorialLayout PORTRAIT{{1000, 1640}, {500, 550}, 1.0f, {60, 960}, {880, 380},
                                  {500, 1385},  1510,       240,  760};
constexpr TutorialLayout LANDSCAPE{{1760, 960}, {460, 515}, 0.9f, {920, 190}, {780, 520},
                                   {1310, 750}, 870,        1100, 1520};

// The space kept free for the bottom banner when it shows.
constexpr float BANNER_HEIGHT = 150;
constexpr float DOT = 40, DOT_STEP = 64;
constexpr Vector2 BUTTON{360, Frame::BUTTON_HEIGHT};

// One page: its picture and its text, hidden but for the first.
GameObject& PageObject(GameObject& card, int page, const TutorialLayout& layout) {
    GameObject& object = Kit::Fill(card, "Page" + std::to_string(page));
    GameObject& picture = TutorialPictures::Page(object, page, layout.pictureCentre);
    picture.transform().scale = {layout.pictureScale, layout.pictureScale};
    Frame::PhraseText(object, "Text", "tutorial_" + std::to_string(page), layout.textTopLeft,
                      layout.textSize);
    object.SetActive(page == 1);
    return object;
}

// A page dot: a faint disc that turns amber on its page. The dots only show where the reader is.
Engine::Toggle& Point(GameObject& card, int page, Vector2 centre, Engine::ToggleGroup& group) {
    GameObject& dot = Kit::PlaceCentred(card, "Point" + std::to_string(page), centre, {DOT, DOT});
    Kit::AddShape(dot, Engine::Color::Hex(0xFFFFFF, 0.3f), Engine::Image::Shape::Ellipse);
    GameObject& on = Kit::Fill(dot, "On");
    Kit::AddShape(on, Palette::PRIMARY, Engine::Image::Shape::Ellipse);
    auto& toggle = dot.AddComponent<Engine::Toggle>();
    toggle.interactable = false;
    toggle.graphic = &on;
    toggle.SetGroup(&group);
    toggle.SetIsOn(page == 1, false);
    return toggle;
}

}  // namespace

GameObject& TutorialScreenTemplate(GameObject& parent) {
    const Vector2 canvas = parent.world().referenceSize;
    const TutorialLayout& layout = canvas.x > canvas.y ? LANDSCAPE : PORTRAIT;
    GameObject& root = Frame::Root(parent);
    GameObject& content = Kit::Fill(root, "Content");
    GameObject& card = Frame::Card(content, layout.card);

    TutorialScreen::Parts parts;
    parts.content = &content;
    parts.card = &card;
    parts.titleText = &Frame::Title(card, TutorialScreen::GetTitleByPage(1));
    for (int page = 1; page <= TutorialScreen::PAGE_COUNT; ++page)
        parts.pages[page - 1] = &PageObject(card, page, layout);
    auto& group = card.world().CreateObject("Points", &card).AddComponent<Engine::ToggleGroup>();
    for (int page = 1; page <= TutorialScreen::PAGE_COUNT; ++page) {
        const float x = layout.dotsCentre.x + (page - 3.5f) * DOT_STEP;
        parts.points[page - 1] = &Point(card, page, {x, layout.dotsCentre.y}, group);
    }
    // Drags anywhere on the card but its buttons turn the pages.
    GameObject& swipeArea = Kit::Fill(card, "SwipeArea");
    Kit::AddShape(swipeArea, Engine::Color::Hex(0xFFFFFF, 0.0f));
    swipeArea.AddComponent<UISwipeChecker>().swipeTreshold = 0.25f;

    Button& prev = Frame::PhraseButton(card, "OnPrevButtonClick", {layout.prevX, layout.buttonsY}, BUTTON,
                                       ButtonStyle::Secondary, "back");
    prev.gameObject().SetActive(false);
    Button& next = Frame::PhraseButton(card, "OnNextButtonClick", {layout.nextX, layout.buttonsY}, BUTTON,
                                       ButtonStyle::Primary, "next");
    // The first-run tutorial's way out, in the next button's place on the last page.
    Button& closeDup = Frame::PhraseButton(card, "CloseButtonDup", {layout.nextX, layout.buttonsY}, BUTTON,
                                           ButtonStyle::Primary, "close");
    closeDup.gameObject().SetActive(false);
    Button& close = Frame::CloseButton(card);
    parts.prevButton = &prev.gameObject();
    parts.nextButton = &next.gameObject();
    parts.closeButtonDup = &closeDup.gameObject();
    parts.closeButton = &close.gameObject();

    GameObject& dummy = root.world().CreateObject("AdsDummy", &root);
    dummy.transform().Place({0.5f, 0}, {canvas.x, BANNER_HEIGHT}, {0, 0}, {0.5f, 0});
    dummy.SetActive(false);
    parts.adsDummy = &dummy;

    // The arrows turn the pages; the keyboard starts on the way forward.
    auto& keyboard = *root.GetComponent<Engine::FocusScope>();
    keyboard.ownKeys = {Engine::KeyCode::Left, Engine::KeyCode::Right};
    keyboard.primary = {&next, &closeDup};
    auto& screen = root.AddComponent<TutorialScreen>(parts);
    Frame::Wire(prev, screen, [](TutorialScreen& s) { s.OnPrevButtonClick(); });
    Frame::Wire(next, screen, [](TutorialScreen& s) { s.OnNextButtonClick(); });
    Frame::Wire(closeDup, screen, [](TutorialScreen& s) { s.OnCloseButtonClick(); });
    Frame::Wire(close, screen, [](TutorialScreen& s) { s.OnCloseButtonClick(); });
    return root;
}

}  // namespace DravikGame::UI
