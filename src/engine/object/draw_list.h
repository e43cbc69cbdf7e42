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
    // How many commands from the start this list and `other` share, counted up to a point outside
    // every clip (so that the rest can be replayed on its own).
    std::size_t SharedStart(const DrawList& other) const;
    // This list's first `count` commands, as a list of their own (to compare later lists with).
    DrawList Start(std::size_t count) const;
    // Draws the commands from `first` on (the ones before are already on the target).
    void ReplayFrom(Renderer& target, std::size_t first) const;
    std::size_t Size() const { return commands_.size(); }
    // Draws the list on another renderer. The sprites must still be alive: replay a list in the
    // frame it was recorded.
    void Replay(Renderer& target) const;
    // Draws only what reaches into each of `areas` (canvas units; edges reach `margin` beyond their
    // rectangles), clipped to it: over a picture of the previous frame, that repaints the areas as a
    // whole replay would.
    void Replay(Renderer& target, const std::vector<Rect>& areas, const Rect& canvas, float margin) const;
    // Where the pictures of this list and `previous` may differ (canvas units): around every command
    // drawn in only one of them, each widened by `margin` for the pixels that edges and anti-aliasing
    // reach. The commands both draw in the same order are left out. The rectangles may overlap; a
    // change too large to compare command by command is the whole canvas `canvas`.
    std::vector<Rect> Changes(const DrawList& previous, const Rect& canvas, float margin) const;
    // The changes merged into a few rectangles that do not overlap, or the whole canvas when they
    // cover most of it: what to repaint over the previous frame's picture.
    std::vector<Rect> RepaintAreas(const DrawList& previous, const Rect& canvas, float margin) const;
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
    static void Play(Renderer& target, const Command& command);
    // Where each command draws (clips included), in list order; clip commands get no area.
    std::vector<Rect> Areas(const Rect& canvas) const;
    std::vector<Command> commands_;
};

}  // namespace Engine
