/*
 * Drives the widgets, pointer events and motion components through a real world, frame by frame.
 * Input is queued in canvas coordinates with y up and takes effect when a frame runs, so a test
 * queues a gesture, runs frames and then reads the components or what their listeners recorded.
 * Motion is tested by letting game time pass in steps of 1/60 s, which is why positions on the way
 * are checked against bounds and resting positions exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/world.h"
#include "engine/toolkit/motion/particle_burst.h"
#include "engine/toolkit/motion/position_tween.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/input_field.h"
#include "engine/toolkit/widgets/mask.h"
#include "engine/toolkit/widgets/scroll_rect.h"
#include "engine/toolkit/widgets/text.h"
#include "engine/toolkit/widgets/toggle.h"
#include "engine/world_fixture.h"

using namespace Engine;
using DravikTest::WorldTest;

namespace {

// Places the rectangle from its parent's lower left corner, so for a panel without a parent it can
// be read in the same coordinates as the taps. The image is what a pointer hits.
GameObject& Panel(World& world, const std::string& name, Rect r, GameObject* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent);
    o.transform().Place({0, 0}, r.size(), r.min(), {0, 0});
    o.AddComponent<Image>();
    return o;
}

// Records the pointer events it receives.
struct Recorder : Component, IPointerClickHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
    // Kept in order of arrival, so a test can check the sequence as well as the number of events.
    std::vector<std::string> events;
    void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(const PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
};

}  // namespace

using Events = WorldTest;

TEST_F(Events, TheTopMostHitObjectGetsTheClick) {
    GameObject& below = Panel(world, "below", {0, 0, 200, 200});
    // Created later, so it lies over its sibling where the two overlap, from 100 to 200 on both
    // axes. The tap at 150 is in both panels, the one at 50 in the lower one alone.
    GameObject& above = Panel(world, "above", {100, 100, 200, 200});
    auto& a = below.AddComponent<Recorder>();
    auto& b = above.AddComponent<Recorder>();
    Tap({150, 150});
    Tap({50, 50});
    EXPECT_EQ(b.events, std::vector<std::string>{"click"});
    EXPECT_EQ(a.events, std::vector<std::string>{"click"});
    above.SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(a.events.size(), 2u) << "hidden objects are not hit";
}

TEST_F(Events, APressThatBecomesADragYieldsNoClick) {
    auto& area = Panel(world, "area", {0, 0, 500, 500}).AddComponent<Recorder>();
    // The whole gesture is handled in one frame. The move to 105 is 5 units from the press and
    // yields nothing; the one to 160 starts the drag and also counts as its first step, hence two
    // drags for the two long moves.
    world.QueueInput(PointerDown{{100, 100}});
    world.QueueInput(PointerMove{{105, 100}});  // under the threshold
    world.QueueInput(PointerMove{{160, 100}});
    world.QueueInput(PointerMove{{200, 100}});
    world.QueueInput(PointerUp{{200, 100}});
    Frames(1);
    EXPECT_EQ(area.events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
}

TEST_F(Events, AClickReleasedOutsideThePressedObjectIsLost) {
    auto& button = Panel(world, "button", {0, 0, 100, 100}).AddComponent<Button>();
    // Gives the release an object to land on, so the click is lost on another panel and not just
    // over empty canvas.
    Panel(world, "elsewhere", {300, 0, 100, 100});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    world.QueueInput(PointerDown{{50, 50}});
    world.QueueInput(PointerUp{{350, 50}});
    Frames(1);
    EXPECT_EQ(clicks, 0);
    button.interactable = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    // The same tap now counts, which shows that the zero before came from the flag and not from a
    // listener that never runs.
    button.interactable = true;
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, MasksClipHitsOutsideTheirRectangle) {
    GameObject& viewport = Panel(world, "viewport", {0, 0, 100, 100});
    viewport.AddComponent<RectMask>();
    // Keeps the viewport's own image out of the hit test, so the taps concern the inner panel
    // alone. That panel is 300 wide in a viewport of 100: x = 250 is inside it but cut off by the
    // mask.
    viewport.GetComponent<Image>()->raycastTarget = false;
    auto& inner = Panel(world, "inner", {0, 0, 300, 100}, &viewport).AddComponent<Recorder>();
    Tap({250, 50});
    EXPECT_TRUE(inner.events.empty());
    Tap({50, 50});
    EXPECT_EQ(inner.events.size(), 1u);
}

using Widgets = WorldTest;

TEST_F(Widgets, ToggleGroupKeepsExactlyOneOn) {
    GameObject& root = world.CreateObject("group");
    root.transform().Stretch();
    auto& group = root.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        GameObject& o = Panel(world, "toggle", {i * 200.0f, 0, 100, 100}, &root);
        auto& t = o.AddComponent<Toggle>();
        t.SetGroup(&group);
        // The index is captured by value because the listener outlives its turn of the loop.
        t.onValueChanged.AddListener([&changes, i](bool on) {
            std::string change = std::to_string(i);
            change += on ? '+' : '-';
            changes.push_back(change);
        });
        toggles.push_back(&t);
    }
    // The false keeps this first change from the listeners, so the list below holds just what the
    // tap caused.
    toggles[0]->SetIsOn(true, false);
    // The toggles start at x = 0, 200 and 400, so 250 hits the second. The group turns the old one
    // off before the new one reports, which gives "0-" ahead of "1+".
    Tap({250, 50});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    Tap({250, 50});
    EXPECT_TRUE(toggles[1]->isOn()) << "clicking the toggle that is on changes nothing";
}

TEST_F(Widgets, InputFieldEditsWholeUtf8Characters) {
    GameObject& field = Panel(world, "field", {0, 0, 600, 100});
    auto& input = field.AddComponent<InputField>();
    auto& shown = world.CreateObject("text", &field).AddComponent<Text>();
    input.textComponent = &shown;
    // The limit counts characters, not bytes: the five Cyrillic letters typed below take ten bytes
    // in UTF-8 and still fit.
    input.characterLimit = 5;
    std::vector<std::string> values;
    input.onValueChanged.AddListener([&](const std::string& v) { values.push_back(v); });

    world.QueueInput(KeyDown{KeyCode::Backspace});  // not selected yet: ignored
    Tap({300, 50});
    ASSERT_TRUE(input.isFocused());
    world.QueueInput(TextInput{"Ірина"});
    // The caret now stands before the last letter, so Backspace removes the fourth one. That
    // leaves room for a single character, which goes in at the caret, and Home with Delete then
    // takes the first letter.
    world.QueueInput(KeyDown{KeyCode::Left});
    world.QueueInput(KeyDown{KeyCode::Backspace});
    world.QueueInput(TextInput{"ab\t"});
    world.QueueInput(KeyDown{KeyCode::Home});
    world.QueueInput(KeyDown{KeyCode::Delete});
    Frames(1);
    EXPECT_EQ(input.text(), "риaа") << "the limit of five kept one of a and b; the tab was dropped";
    EXPECT_EQ(shown.GetText(), input.text());
    // One entry for each edit that changed the text; moving the caret adds none.
    EXPECT_EQ(values, (std::vector<std::string>{"Ірина", "Іриа", "Іриaа", "риaа"}));
    Tap({900, 900});
    EXPECT_FALSE(input.isFocused()) << "a press elsewhere ends editing";
}

TEST_F(Widgets, ScrollViewMovesItsContentWithinRange) {
    GameObject& viewport = Panel(world, "viewport", {0, 0, 400, 400});
    auto& scroll = viewport.AddComponent<ScrollRect>();
    GameObject& content = world.CreateObject("content", &viewport);
    // Anchored to the viewport's top edge and reaching 1000 down, so with 400 visible the content
    // can move by 600. The drag of 1900 upwards is cut to that.
    content.transform().anchorMin = {0, 1};
    content.transform().anchorMax = {1, 1};
    content.transform().offsetMin = {0, -1000};
    content.transform().offsetMax = {0, 0};
    scroll.content = &content;
    world.QueueInput(PointerDown{{200, 100}});
    world.QueueInput(PointerMove{{200, 400}});
    world.QueueInput(PointerMove{{200, 2000}});
    world.QueueInput(PointerUp{{200, 2000}});
    Frames(1);
    EXPECT_FLOAT_EQ(content.transform().offsetMax.y, 600) << "the content ends at the viewport's bottom";
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.0f);
    // Position 1 is the top and 0 the bottom, so this undoes the whole scroll.
    scroll.SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content.transform().offsetMax.y, 0);
}

TEST_F(Widgets, PositionTweenEasesToTheEndAndCompletesOnce) {
    GameObject& disc = world.CreateObject("disc");
    auto& tween = disc.AddComponent<PositionTween>();
    tween.from = {0, 1000};
    tween.to = {0, 0};
    tween.duration = 0.5f;
    tween.delay = 0.1f;
    tween.ease = Ease::InQuad;
    int completed = 0;
    tween.onComplete.AddListener([&] { ++completed; });
    tween.Play();
    // After the delay of 0.1 this is half of the duration. InQuad has then covered 0.5 * 0.5 =
    // 0.25 of the way, which puts y near 750.
    Seconds(0.35f);
    EXPECT_GT(disc.transform().LocalPosition().y, 500) << "ease-in covers less than half in half the time";
    // Runs well past the end at 0.6 s, so a completion reported again in later frames would be
    // counted.
    Seconds(0.5f);
    EXPECT_EQ(disc.transform().LocalPosition(), (Vector2{0, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(Widgets, ASettlingFallLandsOnceThenHopsAndRestsAtTheEnd) {
    GameObject& disc = world.CreateObject("disc");
    auto& tween = disc.AddComponent<PositionTween>();
    tween.from = {0, 1000};
    tween.to = {0, 0};
    tween.duration = 1.0f;
    tween.ease = Ease::FallAndSettle;
    std::vector<float> arrivals;
    // Notes the height at the moment of landing. Frames are discrete, so the check below allows a
    // little height instead of asking for exactly 0.
    tween.onArrived.AddListener([&] { arrivals.push_back(disc.transform().LocalPosition().y); });
    tween.Play();
    Seconds(0.75f);
    EXPECT_TRUE(arrivals.empty()) << "still falling";
    EXPECT_GT(disc.transform().LocalPosition().y, 0);
    // The landing falls between 0.75 and 0.9 of the duration, and the disc is already in its hop
    // when this ends.
    Seconds(0.15f);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_LT(arrivals[0], 60) << "it lands near the end, not at the top of its hop";
    EXPECT_GT(disc.transform().LocalPosition().y, 20) << "the hop after the landing";
    Seconds(0.2f);
    EXPECT_EQ(disc.transform().LocalPosition(), (Vector2{0, 0}));
    EXPECT_EQ(arrivals.size(), 1u);
    // Playing again must arm the landing event anew, or the count would stay at 1.
    tween.Play();
    Seconds(1.1f);
    EXPECT_EQ(arrivals.size(), 2u) << "each play lands once";
}

TEST_F(Widgets, ParticleBurstFallsAndIsGoneAfterItsLifetime) {
    GameObject& layer = world.CreateObject("confetti");
    auto& burst = layer.AddComponent<ParticleBurst>();
    burst.lifetime = 1.0f;
    burst.Emit(30, {0, 0}, {Color::Hex(0xFFB300)});
    EXPECT_TRUE(burst.IsAlive());
    Seconds(0.9f);
    EXPECT_TRUE(burst.IsAlive());
    Seconds(0.2f);
    EXPECT_FALSE(burst.IsAlive());
    EXPECT_EQ(world.SecondsUntilNextFrame(), Scheduler::NEVER) << "a finished burst lets the loop sleep";
}
