/*
 * Replays recorded drawing commands on a renderer and works out which parts of the canvas differ
 * between two lists. Areas follows the clip stack to give each command the rectangle it can touch;
 * the partial replay and the comparison both rest on it. RepaintAreas calls Changes, which finds
 * the commands that the two lists do not share, and merges their rectangles into areas that the
 * partial Replay accepts. SharedStart, Start and ReplayFrom serve lists that begin with the same
 * commands, so that only the rest is drawn.
 */
#include "engine/object/draw_list.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine {
namespace {

// The most commands that may differ between two lists before they count as wholly different:
// comparing costs the square of it.
constexpr int MOST_EDITS = 400;

// Two neighbouring corners are enough for a turned box, as the other two mirror them through the
// centre. A 4 by 2 box after a quarter turn reaches 1 sideways and 2 up and down, so its bounds
// are 2 by 4.
Rect BoundsOf(const Box& box) {
    if (box.angle == 0.0f) return box.Bounds();
    const Vector2 half = box.size / 2;
    const Vector2 a = Rotate(half, box.angle), b = Rotate({half.x, -half.y}, box.angle);
    const float w = std::max(std::fabs(a.x), std::fabs(b.x)), h = std::max(std::fabs(a.y), std::fabs(b.y));
    return {box.center.x - w, box.center.y - h, 2 * w, 2 * h};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

Rect Widen(const Rect& r, float margin) {
    return {r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};
}

// Marks the elements of `a` and `b` that a shortest edit script between them keeps (Myers' greedy
// algorithm over the diagonals). False when more than `mostEdits` elements differ.
template <class T>
bool Kept(const std::vector<T>& a, const std::vector<T>& b, int mostEdits, std::vector<bool>& keptA,
          std::vector<bool>& keptB) {
    // With a = {A, B} and b = {B}, round 0 gets nowhere. Round 1 drops A, which leads to x = 1, y
    // = 0 on diagonal 1, and the equal B carries it to the end at (2, 1). The way back marks a[1]
    // and b[0] as kept.
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    keptA.assign(a.size(), false);
    keptB.assign(b.size(), false);
    // The furthest x reached on each diagonal k = x - y, after each number of edits d.
    std::vector<std::vector<int>> trace;
    // Round d visits the diagonals -d to d and may read one beyond them, so the index runs from 0
    // to 2 * mostEdits + 2.
    std::vector<int> v(2 * static_cast<std::size_t>(mostEdits) + 3, 0);
    const int offset = mostEdits + 1;
    int found = -1;
    for (int d = 0; d <= mostEdits && found < 0; ++d) {
        for (int k = -d; k <= d; k += 2) {
            // Either takes an element of b, coming from diagonal k + 1 with x unchanged, or drops
            // one of a, coming from k - 1 with x one further. The tests on -d and d avoid
            // diagonals that the round before did not reach.
            int x = k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1]) ? v[offset + k + 1]
                                                                                : v[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && a[x] == b[y]) {
                ++x;
                ++y;
            }
            v[offset + k] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
        trace.push_back(v);
    }
    if (found < 0) return false;
    int x = n, y = m;
    // Walks back from the end, one edit a round. The previous diagonal has to be chosen by the
    // same test as on the way out, or the marks would follow another path.
    for (int d = found; d >= 0; --d) {
        const int k = x - y;
        int previousX = 0, previousY = 0;
        if (d > 0) {
            const std::vector<int>& before = trace[d - 1];
            const int previousK =
                k == -d || (k != d && before[offset + k - 1] < before[offset + k + 1]) ? k + 1 : k - 1;
            previousX = before[offset + previousK];
            previousY = previousX - previousK;
            // The edit itself leaves (previousX, previousY) by one step; what follows is kept.
            const int startX = previousK == k + 1 ? previousX : previousX + 1;
            const int startY = startX - k;
            for (; x > startX && y > startY; --x, --y) {
                keptA[x - 1] = true;
                keptB[y - 1] = true;
            }
            x = previousX;
            y = previousY;
        } else {
            for (; x > 0 && y > 0; --x, --y) {
                keptA[x - 1] = true;
                keptB[y - 1] = true;
            }
        }
    }
    return true;
}

}  // namespace

// PopClipCmd is what the final else stands for: a new command type needs its own branch before it,
// or it would be played as a pop.
void DrawList::Play(Renderer& target, const Command& command) {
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

void DrawList::Replay(Renderer& target) const {
    ReplayFrom(target, 0);
}

// Clips pushed before `first` are not pushed again, so `first` must lie outside every clip, as the
// counts from SharedStart do.
void DrawList::ReplayFrom(Renderer& target, std::size_t first) const {
    for (std::size_t i = first; i < commands_.size(); ++i)
        Play(target, commands_[i]);
}

std::size_t DrawList::SharedStart(const DrawList& other) const {
    std::size_t shared = 0;
    int depth = 0;
    for (std::size_t i = 0; i < commands_.size() && i < other.commands_.size() && commands_[i] == other.commands_[i]; ++i) {
        if (std::holds_alternative<PushClipCmd>(commands_[i])) ++depth;
        else if (std::holds_alternative<PopClipCmd>(commands_[i])) --depth;
        // Equal commands inside a clip count only once it is popped. If both lists hold a box, a
        // clip push and a box and then differ, the result is 1, not 3.
        if (depth == 0) shared = i + 1;
    }
    return shared;
}

DrawList DrawList::Start(std::size_t count) const {
    DrawList start;
    start.commands_.assign(commands_.begin(), commands_.begin() + static_cast<std::ptrdiff_t>(std::min(count, commands_.size())));
    return start;
}

void DrawList::Replay(Renderer& target, const std::vector<Rect>& areas, const Rect& canvas, float margin) const {
    std::vector<Rect> reach = Areas(canvas);
    for (Rect& r : reach)
        r = Widen(r, margin);
    for (const Rect& area : areas) {
        target.PushClip(area);
        // Clip commands are played even when nothing under them reaches the area: skipping one
        // would unbalance the target's clips and shift them for the commands after it.
        for (std::size_t i = 0; i < commands_.size(); ++i) {
            const bool clip =
                std::holds_alternative<PushClipCmd>(commands_[i]) || std::holds_alternative<PopClipCmd>(commands_[i]);
            if (clip || Overlaps(reach[i], area)) Play(target, commands_[i]);
        }
        target.PopClip();
    }
}

// The result has one entry for each command, at the same index. Each clip on the stack is already
// cut by those below it: under a clip over x 10 to 60, a box over x 40 to 80 gets x 40 to 60.
std::vector<Rect> DrawList::Areas(const Rect& canvas) const {
    std::vector<Rect> areas(commands_.size());
    std::vector<Rect> clips{canvas};
    const FontService& fonts = FontService::Current();
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, ClearCmd>) {
                    areas[i] = clips.back();
                } else if constexpr (std::is_same_v<T, TextCmd>) {
                    // Glyphs may reach a little beyond the measured advance and line.
                    const float pad = 0.2f * c.size;
                    const Rect line{c.topLeft.x - pad, c.topLeft.y - pad, fonts.Measure(c.text, c.face, c.size) + 2 * pad,
                                    fonts.LineHeight(c.face, c.size) + 2 * pad};
                    areas[i] = line.Intersect(clips.back());
                } else if constexpr (std::is_same_v<T, PushClipCmd>) {
                    clips.push_back(clips.back().Intersect(c.rect));
                } else if constexpr (std::is_same_v<T, PopClipCmd>) {
                    // The canvas stays at the bottom, so clips.back() exists even after a pop
                    // without a push.
                    if (clips.size() > 1) clips.pop_back();
                } else {
                    areas[i] = BoundsOf(c.box).Intersect(clips.back());
                }
            },
            commands_[i]);
    }
    return areas;
}

std::vector<Rect> DrawList::Changes(const DrawList& previous, const Rect& canvas, float margin) const {
    // A command is the same in both lists when it and the clips around it are: the clips are folded
    // into each command's identity by comparing the commands together with their areas.
    struct Placed {
        const Command* command;
        Rect area;
        // A box that is equal in both lists but lies under a moved clip can have another area, and
        // then counts as changed.
        bool operator==(const Placed& o) const { return area == o.area && *command == *o.command; }
    };
    const auto placed = [&canvas](const DrawList& list) {
        const std::vector<Rect> areas = list.Areas(canvas);
        std::vector<Placed> all;
        all.reserve(areas.size());
        for (std::size_t i = 0; i < areas.size(); ++i)
            all.push_back({&list.commands_[i], areas[i]});
        return all;
    };
    // Nothing here follows a sprite pointer, and sprites compare by id, so the sprites of
    // `previous` need not be alive any more.
    const std::vector<Placed> now = placed(*this), before = placed(previous);
    std::vector<bool> keptNow, keptBefore;
    if (!Kept(before, now, MOST_EDITS, keptBefore, keptNow)) return {canvas};
    std::vector<Rect> changes;
    const auto add = [&](const std::vector<Placed>& list, const std::vector<bool>& kept) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!kept[i] && list[i].area.width > 0 && list[i].area.height > 0)
                changes.push_back(Widen(list[i].area, margin).Intersect(canvas));
    };
    // Both lists add their rectangles: a box that moved must be painted where it is now and
    // uncovered where it was.
    add(before, keptBefore);
    add(now, keptNow);
    return changes;
}

std::vector<Rect> DrawList::RepaintAreas(const DrawList& previous, const Rect& canvas, float margin) const {
    // More areas than this are repainted as the one rectangle around them: every area costs a pass
    // over the list and a copy of each picture under it.
    constexpr std::size_t MOST_AREAS = 16;
    // Repainting areas that cover more than this share of the canvas costs about as much as all of it.
    constexpr float MOST_SHARE = 0.6f;
    std::vector<Rect> areas = Changes(previous, canvas, margin);
    const auto unite = [](const Rect& a, const Rect& b) {
        const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return Rect{x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
    };
    // The merging below starts over after every merge, which gets slow for long lists, so more
    // than 64 areas become one at once.
    if (areas.size() > 4 * MOST_AREAS) areas = {std::accumulate(areas.begin(), areas.end(), areas.front(), unite)};
    // A union also covers corners that neither part touched: (0, 0) to (10, 10) and (8, 8) to (30,
    // 30) together reach an area at (20, 2). Pairs compared earlier may therefore overlap now, and
    // the search starts from the beginning.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < areas.size() && !merged; ++j)
                if (Overlaps(areas[i], areas[j])) {
                    areas[i] = unite(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    if (areas.size() > MOST_AREAS) areas = {std::accumulate(areas.begin(), areas.end(), areas.front(), unite)};
    // The areas no longer overlap, so their sizes add up without counting anything twice. On a
    // canvas of 1000 by 500, a sum above 300000 gives the whole canvas.
    float covered = 0;
    for (const Rect& r : areas)
        covered += r.width * r.height;
    if (covered > MOST_SHARE * canvas.width * canvas.height) return {canvas};
    return areas;
}

}  // namespace Engine
