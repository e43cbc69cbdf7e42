#pragma once

#include <functional>
#include <string>

#include "engine/media/art/icon_art.h"
#include "engine/media/art/panel_art.h"
#include "engine/object/game_object.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/text.h"

// Builders for the game's screens and window templates: panels, texts and buttons in the look of
// the game, placed with top-left coordinates of the parent (y down), as layouts are drawn up.
namespace DravikGame::UI::Kit {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

// A rectangle of `size` whose top-left corner is `topLeft` from the parent's top-left corner.
GameObject& Place(GameObject& parent, const std::string& name, Vector2 topLeft, Vector2 size);
// A rectangle of `size` centred on `centre` (from the parent's top-left corner).
GameObject& PlaceCentred(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size);
// Moves an object made by Place or PlaceCentred (a screen laid out again for another canvas).
void MoveTo(GameObject& object, Vector2 topLeft, Vector2 size);
void MoveCentred(GameObject& object, Vector2 centre, Vector2 size);
// A rectangle stretched over the whole parent.
GameObject& Fill(GameObject& parent, const std::string& name);

Engine::Image& AddShape(GameObject& object, Color color,
                        Engine::Image::Shape shape = Engine::Image::Shape::Rectangle, float radius = 0.0f);

// Gives an object the picture of a panel or button face stretched over its rectangle.
void Dress(GameObject& object, Engine::Art::PanelStyle style);
// A text filling its object.
Engine::Text& AddText(GameObject& object, const std::string& text, float size,
                      Engine::FontFace face = Engine::FontFace::Regular, Color color = Color::Hex(0xFFFFFF));
GameObject& Label(GameObject& parent, const std::string& name, Vector2 topLeft, Vector2 size,
                  const std::string& text, float fontSize, Engine::FontFace face = Engine::FontFace::Regular,
                  Color color = Color::Hex(0xFFFFFF));

// Binds the object's text to a phrase key; the text it has now stays as the fallback.
void Localize(GameObject& object, const std::string& phraseName);

enum class ButtonStyle { Primary, Secondary, Round };
// A button with a caption (Primary, Secondary) or an empty round face for an icon (Round); the
// caption object is named "Caption".
// `name` follows the object-name vocabulary: the operation it is wired to.
Engine::Button& MakeButton(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                           ButtonStyle style, const std::string& caption = {});
// An icon of `size` units in the middle of a button's face.
void AddIcon(GameObject& button, Engine::Art::Icon icon, float size);
// The same icon centred `centreX` units from the button's left edge, before its caption.
void AddIconAt(GameObject& button, Engine::Art::Icon icon, float size, float centreX);

}  // namespace DravikGame::UI::Kit
