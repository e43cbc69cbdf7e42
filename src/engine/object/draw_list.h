#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/object/renderer.h"

namespace Engine {

// A renderer that writes the frame's drawing down instead of drawing it. Backends draw the world
// into a list, compare it with the previous frame's and only paint and present when it changed,
// so an idle screen costs almost nothing.
class DrawList final : public Renderer {
public:
    void Clear(Color color) override { commands_.push_back(ClearCmd{color}); }
    void FillBox(const Box& box, Color color) override { commands_.push_back(BoxCmd{box, color}); }
    void FillRoundedBox(const Box& box, float radius, Color color) override {
        commands_.push_back(RoundedCmd{box, radius, color});
    }
    void FillEllipse(const Box& box, Color color) override { commands_.push_back(EllipseCmd{box, color}); }
    void DrawSprite(const Sprite& sprite, const Box& box, Color tint, Rect uv) override {
        commands_.push_back(SpriteCmd{&sprite, sprite.id, box, tint, uv});
    }
    void DrawText(std::string_view text, FontFace face, float size, Vector2 topLeft, Color color) override {
        commands_.push_back(TextCmd{std::string(text), face, size, topLeft, color});
    }
    void PushClip(const Rect& rect) override { commands_.push_back(PushClipCmd{rect}); }
    void PopClip() override { commands_.push_back(PopClipCmd{}); }

    void Reset() { commands_.clear(); }
    std::size_t Size() const { return commands_.size(); }
    // Draws the list on another renderer. The sprites must still be alive: replay a list in the
    // frame it was recorded.
    void Replay(Renderer& target) const;
    friend bool operator==(const DrawList& a, const DrawList& b) { return a.commands_ == b.commands_; }

private:
    struct ClearCmd {
        Color color;
        bool operator==(const ClearCmd&) const = default;
    };
    struct BoxCmd {
        Box box;
        Color color;
        bool operator==(const BoxCmd&) const = default;
    };
    struct RoundedCmd {
        Box box;
        float radius;
        Color color;
        bool operator==(const RoundedCmd&) const = default;
    };
    struct EllipseCmd {
        Box box;
        Color color;
        bool operator==(const EllipseCmd&) const = default;
    };
    struct SpriteCmd {
        const Sprite* sprite;
        std::uint64_t id;
        Box box;
        Color tint;
        Rect uv;
        bool operator==(const SpriteCmd& o) const {
            return id == o.id && box == o.box && tint == o.tint && uv == o.uv;
        }
    };
    struct TextCmd {
        std::string text;
        FontFace face;
        float size;
        Vector2 topLeft;
        Color color;
        bool operator==(const TextCmd&) const = default;
    };
    struct PushClipCmd {
        Rect rect;
        bool operator==(const PushClipCmd&) const = default;
    };
    struct PopClipCmd {
        bool operator==(const PopClipCmd&) const = default;
    };
    using Command = std::variant<ClearCmd, BoxCmd, RoundedCmd, EllipseCmd, SpriteCmd, TextCmd, PushClipCmd, PopClipCmd>;
    std::vector<Command> commands_;
};

}  // namespace Engine
