#include "ui/kit/ui_kit.h"

#include "engine/core/world.h"
#include "ui/kit/localized_text.h"
#include "ui/kit/palette.h"

namespace DravikGame::UI::Kit {

GameObject& Place(GameObject& parent, const std::string& name, Vector2 topLeft, Vector2 size) {
    GameObject& o = parent.world().CreateObject(name, &parent);
    o.transform().Place({0, 1}, size, {topLeft.x, -topLeft.y}, {0, 1});
    return o;
}

GameObject& PlaceCentred(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
    GameObject& o = parent.world().CreateObject(name, &parent);
    o.transform().Place({0, 1}, size, {centre.x, -centre.y}, {0.5f, 0.5f});
    return o;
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

GameObject& Panel(GameObject& parent, const std::string& name, Vector2 topLeft, Vector2 size, float radius,
                  Color fill) {
    GameObject& border = Place(parent, name, topLeft, size);
    AddShape(border, Palette::PANEL_BORDER, Engine::Image::Shape::RoundedRectangle, radius);
    GameObject& face = Fill(border, "Face");
    face.transform().Stretch(2.0f);
    // The face covers the border's middle; the panel reads as a card with a light outline.
    AddShape(face, Palette::BACKGROUND_TOP, Engine::Image::Shape::RoundedRectangle, radius - 2)
        .raycastTarget = false;
    GameObject& tint = Fill(face, "Tint");
    AddShape(tint, fill, Engine::Image::Shape::RoundedRectangle, radius - 2).raycastTarget = false;
    return border;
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

GameObject& Label(GameObject& parent, const std::string& name, Vector2 topLeft, Vector2 size,
                  const std::string& text, float fontSize, Engine::FontFace face, Color color) {
    GameObject& o = Place(parent, name, topLeft, size);
    AddText(o, text, fontSize, face, color);
    return o;
}

void Localize(GameObject& object, const std::string& phraseName) {
    object.AddComponent<LocalizedText>(phraseName);
}

Engine::Button& MakeButton(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                           ButtonStyle style, const std::string& caption) {
    GameObject& o = PlaceCentred(parent, name, centre, size);
    // A soft shadow under the face.
    GameObject& shadow = Fill(o, "Shadow");
    shadow.transform().offsetMin = {4, -10};
    shadow.transform().offsetMax = {-4, -4};
    const bool round = style == ButtonStyle::Round;
    const auto shape = round ? Engine::Image::Shape::Ellipse : Engine::Image::Shape::RoundedRectangle;
    const float radius = size.y / 2;
    AddShape(shadow, Color::Hex(0x000000, 0.25f), shape, radius).raycastTarget = false;
    GameObject& face = Fill(o, "Face");
    const Color fill = style == ButtonStyle::Primary ? Palette::PRIMARY : Palette::SECONDARY;
    AddShape(face, fill, shape, radius);
    if (!caption.empty()) {
        GameObject& text = Fill(o, "Caption");
        text.transform().Stretch(12);
        Engine::Text& label = AddText(text, caption, 48, Engine::FontFace::Bold,
                                      style == ButtonStyle::Primary ? Palette::PRIMARY_TEXT : Palette::TEXT);
        label.bestFit = true;
        label.bestFitMaxSize = 48;
        label.wrap = false;
    }
    return o.AddComponent<Engine::Button>();
}

}  // namespace DravikGame::UI::Kit
