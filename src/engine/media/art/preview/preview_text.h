#pragma once

#include <string>
#include <vector>

#include "engine/media/art/paint/canvas.h"

namespace Engine::Art::Preview {

// Just enough text for the contact sheets to show how labels and move numbers sit on the pictures;
// the game itself draws text with the engine's renderer.
class PreviewFont {
public:
    // False when the font file cannot be read; drawing then does nothing.
    bool Load(const std::string& file);

    // Draws `text` (ASCII) `pixelHeight` tall, its box centred on `center`.
    void DrawCentered(Canvas& canvas, const std::string& text, Point center, float pixelHeight,
                      Color color) const;

private:
    std::vector<unsigned char> data_;
};

}  // namespace Engine::Art::Preview
