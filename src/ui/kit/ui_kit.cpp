/*
 * Builds interface objects by creating a child, placing it in its parent and adding image, text or
 * button components. The placing functions take y-down coordinates from the parent's top-left
 * corner and turn them into the engine's y-up ones in MoveTo and MoveCentred, so other code need
 * not flip signs. MakeButton combines these pieces: the face goes in first, then the caption over
 * it, then the button component. Icons are added to a finished button afterwards.
 */
#include "ui/kit/ui_kit.h"

#include "engine/object/world.h"
#include "ui/kit/game_art.h"
#include "ui/kit/localized_text.h"
#include "ui/kit/palette.h"

namespace DravikGame::UI::Kit {

GameObject& Place(GameObject& parent, const std::string& name, Vector2 topLeft, Vector2 size) {
    GameObject& o = parent.world().CreateObject(name, &parent);
    MoveTo(o, topLeft, size);
    return o;
}

GameObject& PlaceCentred(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
    GameObject& o = parent.world().CreateObject(name, &parent);
    MoveCentred(o, centre, size);
    return o;
}

void MoveTo(GameObject& object, Vector2 topLeft, Vector2 size) {
    // The anchor {0, 1} is the parent's top-left corner with y up, hence the minus: a topLeft of
    // {40, 20} becomes the position {40, -20}. The last argument makes the object's own top-left
    // corner the point that is placed.
    object.transform().Place({0, 1}, size, {topLeft.x, -topLeft.y}, {0, 1});
}

void MoveCentred(GameObject& object, Vector2 centre, Vector2 size) {
    // Same anchor as MoveTo, but the object's middle is the point placed: {100, 40} centred on
    // {200, 50} covers x 150 to 250 and y 30 to 70.
    object.transform().Place({0, 1}, size, {centre.x, -centre.y}, {0.5f, 0.5f});
}

GameObject& Fill(GameObject& parent, const std::string& name) {
    GameObject& o = parent.world().CreateObject(name, &parent);
    o.transform().Stretch();
    return o;
}

Engine::Image& AddShape(GameObject& object, Color color, Engine::Image::Shape shape, float radius) {
    auto& image = object.AddComponent<Engine::Image>();
    image.color = color;
    image.shape = shape;
    image.cornerRadius = radius;
    return image;
}

void Dress(GameObject& object, Engine::Art::PanelStyle style) {
    const GameArt::SlicedPanel look = GameArt::Panel(style);
    // The picture reaches beyond the rectangle by its shadow.
    GameObject& face = Fill(object, "Face");
    // Negative minimum and positive maximum offsets grow the face on all four sides. With an
    // outset of 20, a 600 by 120 object gets a 640 by 160 picture, while its own rectangle keeps
    // its size for layout.
    face.transform().offsetMin = {-look.outset, -look.outset};
    face.transform().offsetMax = {look.outset, look.outset};
    auto& image = face.AddComponent<Engine::Image>();
    image.sprite = look.sprite;
    image.type = Engine::Image::Type::Sliced;
}

Engine::Text& AddText(GameObject& object, const std::string& text, float size, Engine::FontFace face,
                      Color color) {
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.fontSize = size;
    label.face = face;
    label.color = color;
    return label;
}

// Returns the object, not the text, so a caller that wants to tune the text fetches the component
// from it.
GameObject& Label(GameObject& parent, const std::string& name, Vector2 topLeft, Vector2 size,
                  const std::string& text, float fontSize, Engine::FontFace face, Color color) {
    GameObject& o = Place(parent, name, topLeft, size);
    AddText(o, text, fontSize, face, color);
    return o;
}

// Add the text first: LocalizedText looks for an Engine::Text in Awake and makes no label when
// there is none.
void Localize(GameObject& object, const std::string& phraseName) {
    object.AddComponent<LocalizedText>(phraseName);
}

Engine::Button& MakeButton(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                           ButtonStyle style, const std::string& caption) {
    GameObject& o = PlaceCentred(parent, name, centre, size);
    if (style == ButtonStyle::Round) {
        auto& face = o.AddComponent<Engine::Image>();
        // A round face is drawn for the button's width alone, so width and height should be equal.
        face.sprite = GameArt::RoundButton(Engine::Art::PanelStyle::SecondaryButton, size.x);
    } else {
        // The object's own image only catches the pointer; the face is the sliced picture.
        o.AddComponent<Engine::Image>().color = Color::Hex(0xFFFFFF, 0.0f);
        Dress(o, style == ButtonStyle::Primary ? Engine::Art::PanelStyle::PrimaryButton
                                               : Engine::Art::PanelStyle::SecondaryButton);
    }
    // Without a caption no "Caption" child exists, so code that looks one up must have passed a
    // non-empty text.
    if (!caption.empty()) {
        GameObject& text = Fill(o, "Caption");
        text.transform().Stretch(12);
        Engine::Text& label = AddText(text, caption, 48, Engine::FontFace::Bold,
                                      style == ButtonStyle::Primary ? Palette::PRIMARY_TEXT : Palette::TEXT);
        label.bestFit = true;
        label.bestFitMaxSize = 48;
        // A long caption takes two lines before it shrinks much.
        label.wrap = true;
    }
    return o.AddComponent<Engine::Button>();
}

void AddIcon(GameObject& button, Engine::Art::Icon icon, float size) {
    AddIconAt(button, icon, size, button.transform().GetRect().width / 2);
}

void AddIconAt(GameObject& button, Engine::Art::Icon icon, float size, float centreX) {
    const Engine::Rect r = button.transform().GetRect();
    // The icon sits 3 units above the middle of the rectangle: in a button 120 high its centre is
    // at y 57. The button must already have its size, as the position is not worked out again.
    GameObject& glyph = PlaceCentred(button, "Icon", {centreX, r.height / 2 - 3}, {size, size});
    auto& image = glyph.AddComponent<Engine::Image>();
    image.sprite = GameArt::Icon(icon, size);
    image.raycastTarget = false;
}

}  // namespace DravikGame::UI::Kit
