#include "engine/object/draw_list.h"

namespace Engine {

void DrawList::Replay(Renderer& target) const {
    for (const auto& command : commands_) {
        std::visit(
            [&target](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, ClearCmd>) target.Clear(c.color);
                else if constexpr (std::is_same_v<T, BoxCmd>) target.FillBox(c.box, c.color);
                else if constexpr (std::is_same_v<T, RoundedCmd>) target.FillRoundedBox(c.box, c.radius, c.color);
                else if constexpr (std::is_same_v<T, EllipseCmd>) target.FillEllipse(c.box, c.color);
                else if constexpr (std::is_same_v<T, SpriteCmd>) target.DrawSprite(*c.sprite, c.box, c.tint, c.uv);
                else if constexpr (std::is_same_v<T, TextCmd>) target.DrawText(c.text, c.face, c.size, c.topLeft, c.color);
                else if constexpr (std::is_same_v<T, PushClipCmd>) target.PushClip(c.rect);
                else target.PopClip();
            },
            command);
    }
}

}  // namespace Engine
