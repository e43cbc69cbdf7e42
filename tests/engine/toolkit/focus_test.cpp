// The keyboard's focus: how keys move it between a window's controls and activate them, which
// window has it, and where the ring is drawn.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/object/draw_list.h"
#include "engine/object/focus.h"
#include "engine/object/world.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/input_field.h"
#include "engine/toolkit/widgets/key_area.h"
#include "engine/toolkit/widgets/text.h"
#include "engine/toolkit/widgets/toggle.h"
#include "engine/world_fixture.h"

using namespace Engine;

namespace {

// Adds up the presses that reach Input, frame by frame.
struct KeyReader : Component {
    // A key without an entry reads as 0, so tests can ask for keys that were not pressed.
    std::map<KeyCode, int> presses;
    // Counts are added and not just noted, so two presses within one frame give 2. A reader sees
    // only frames after its creation, which lets a test leave out earlier keys.
    void Update() override {
        for (int k = 1; k <= static_cast<int>(LAST_KEY); ++k)
            presses[static_cast<KeyCode>(k)] += Input::GetKeyDownCount(static_cast<KeyCode>(k));
    }
};

// Records where it is asked to draw.
struct RingRecorder : Drawable {
    // The list grows by one for each draw that includes the ring, so an unchanged size after a
    // draw means the ring was hidden.
    std::vector<Rect> drawn;
    void Draw(Renderer&, const DrawContext&, const Rect& rect) override { drawn.push_back(rect); }
};

class Focus : public DravikTest::WorldTest {
protected:
    // A scope over the whole canvas (a window) under `parent`.
    FocusScope& Scope(const std::string& name, GameObject* parent = nullptr) {
        GameObject& root = world.CreateObject(name, parent);
        root.transform().Stretch();
        return root.AddComponent<FocusScope>();
    }
    // A button centred at `centre` (y up) that notes its clicks.
    Button& MakeButton(FocusScope& scope, const std::string& name, Vector2 centre, Vector2 size = {200, 100}) {
        GameObject& object = world.CreateObject(name, &scope.gameObject());
        // The scope covers the canvas and the anchor is its lower-left corner, so `centre` can be
        // read as a canvas position, the same that Tap takes.
        object.transform().Place({0, 0}, size, centre);
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    // The press is handled within the frame run here, so the focus and the clicks can be checked
    // right after the call.
    void Key(KeyCode key, bool shift = false) {
        world.QueueInput(KeyDown{key, shift});
        Frames(1);
    }
    // An empty string means that nothing has the focus.
    std::string Focused() {
        const Component* focused = world.events().focus().Focused();
        return focused ? focused->gameObject().name() : "";
    }
    // The names the focus visits on these keys, one after each.
    std::vector<std::string> Visit(const std::vector<KeyCode>& keys) {
        // The keys build on each other: each starts from the control where the one before it
        // ended.
        std::vector<std::string> visited;
        for (KeyCode key : keys) {
            Key(key);
            visited.push_back(Focused());
        }
        return visited;
    }

    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(Focus, TabGoesInReadingOrderAndArrowsToTheNearestControlThatWay) {
    // The buttons are created out of reading order, b before a and d before c, so following the
    // order of creation would fail the test.
    FocusScope& window = Scope("window");
    // Two rows of two, the second a little out of line, and a wide button at the bottom.
    MakeButton(window, "b", {700, 1500});
    MakeButton(window, "a", {300, 1500});
    // d lies 20 units below c while both are 100 high; Left from d must still find c.
    MakeButton(window, "d", {720, 1230});
    MakeButton(window, "c", {300, 1250});
    MakeButton(window, "ok", {500, 700}, {800, 120});
    Frames(1);
    EXPECT_EQ(Focused(), "a") << "without a primary control, the first in reading order";
    // The focus is already on a control before any key, but it is not shown yet.
    EXPECT_FALSE(world.events().focus().Shown());

    using K = KeyCode;
    EXPECT_EQ(Visit({K::Tab, K::Tab, K::Tab, K::Tab, K::Tab, K::Tab}),
              (std::vector<std::string>{"a", "b", "c", "d", "ok", "a"}))
        << "the first press only shows the focus; the last wraps";
    // The focus is on a, the first control, so going back wraps round to the last.
    world.QueueInput(KeyDown{K::Tab, true});
    Frames(1);
    EXPECT_EQ(Focused(), "ok") << "Shift+Tab goes back";
    // Up from ok picks c, whose centre is 200 units to the side against 220 for d, although d is
    // 20 units nearer in height. The second Right and the last Down find nothing further and leave
    // the focus on b and on ok.
    EXPECT_EQ(Visit({K::Up, K::Up, K::Right, K::Right, K::Down, K::Left, K::Down, K::Down}),
              (std::vector<std::string>{"c", "a", "b", "b", "d", "c", "ok", "ok"}))
        << "nothing that way: the focus stays";
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Focus, ReturnAndSpaceActivateTheFocusedControlAndStopThere) {
    FocusScope& window = Scope("window");
    Button& ok = MakeButton(window, "ok", {500, 500});
    MakeButton(window, "later", {500, 200});
    GameObject& switchObject = world.CreateObject("switch", &window.gameObject());
    switchObject.transform().Place({0, 0}, {200, 100}, {500, 1500});
    switchObject.AddComponent<Image>();
    auto& toggle = switchObject.AddComponent<Toggle>();
    // The switch is higher up and would come first in reading order, so only this setting puts the
    // focus on ok.
    window.primary = {&ok};
    Frames(1);
    // Unlike a first Tab, which only shows the focus, a first Return already acts on the control.
    Key(KeyCode::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"ok"}) << "the primary control, at once";

    // Up goes from ok at height 500 to the switch at 1500, and each Space then flips it once.
    Key(KeyCode::Up);
    Key(KeyCode::Space);
    EXPECT_TRUE(toggle.isOn());
    Key(KeyCode::Space);
    EXPECT_FALSE(toggle.isOn());

    // Keys the focus does not take reach Input, each press counted.
    auto& reader = world.CreateObject("reader").AddComponent<KeyReader>();
    // Both presses of the same key arrive in one frame and must be counted as two, not merged into
    // one.
    world.QueueInput(KeyDown{KeyCode::Digit4});
    world.QueueInput(KeyDown{KeyCode::Digit4});
    world.QueueInput(KeyDown{KeyCode::Escape});
    Frames(1);
    EXPECT_EQ(reader.presses[KeyCode::Digit4], 2);
    EXPECT_EQ(reader.presses[KeyCode::Escape], 1) << "the back key stays the windows'";
    EXPECT_EQ(reader.presses[KeyCode::Space], 0);

    ok.interactable = false;
    Frames(1);
    EXPECT_NE(Focused(), "ok") << "a control that takes no clicks takes no focus";
}

TEST_F(Focus, TheTopWindowHasTheKeyboardAndClosingItGivesTheFocusBack) {
    FocusScope& screen = Scope("screen");
    Button& settings = MakeButton(screen, "settings", {900, 1800});
    Button& start = MakeButton(screen, "start", {540, 900});
    screen.primary = {&start};
    Frames(1);
    // Tab only shows the focus on start; Up then moves it to settings, so that the screen is left
    // on a control that is not its primary one.
    Key(KeyCode::Tab);
    Key(KeyCode::Up);
    // The checks after the window closes depend on this starting point, so the test stops here if
    // it is wrong.
    ASSERT_EQ(Focused(), "settings");

    // The window is a child of the screen and covers it, and its scope takes the keyboard while it
    // exists.
    FocusScope& window = Scope("window", &screen.gameObject());
    MakeButton(window, "close", {900, 1500});
    Button& ok = MakeButton(window, "ok", {540, 600});
    window.primary = {&ok};
    Frames(1);
    EXPECT_EQ(Focused(), "ok") << "the window's primary control";
    // The first Up goes from ok to close. The second finds nothing in the window and stays,
    // although the screen's settings button lies higher at the same x.
    Key(KeyCode::Up);
    Key(KeyCode::Up);
    EXPECT_EQ(Focused(), "close") << "the screen below is out of reach";

    // The focus returns to settings, the control last focused on the screen, and not to its
    // primary control, start.
    world.Destroy(window.gameObject());
    Frames(1);
    EXPECT_EQ(Focused(), "settings") << "where it was before the window opened";
    settings.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(Focused(), "start") << "a hidden control gives the focus to the primary one";
}

TEST_F(Focus, TheRingShowsAfterAKeyAroundTheFocusedControlUntilThePointerPresses) {
    // The pointer is shared with the world, so the test can still read what the ring recorded.
    auto ring = std::make_shared<RingRecorder>();
    world.SetFocusRing(ring);
    FocusScope& window = Scope("window");
    Button& a = MakeButton(window, "a", {300, 1000});
    MakeButton(window, "b", {800, 1000});
    Frames(1);
    DrawList list;
    world.Draw(list);
    EXPECT_TRUE(ring->drawn.empty()) << "no key pressed yet";
    Key(KeyCode::Tab);
    world.Draw(list);
    ASSERT_EQ(ring->drawn.size(), 1u);
    // The ring is given the focused control's own rectangle, without a margin.
    EXPECT_EQ(ring->drawn[0], a.gameObject().transform().GetRect());

    // The tap clicks b and hides the ring, but it does not move the keyboard's focus to b.
    Tap({800, 1000});
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});
    EXPECT_EQ(Focused(), "a") << "the focus stays where the keyboard put it";
    world.Draw(list);
    EXPECT_EQ(ring->drawn.size(), 1u) << "hidden again by the press";
    // Return acts on a even though the ring is hidden at this moment.
    Key(KeyCode::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"b", "a"})) << "Return presses the keyboard's control";
}

TEST_F(Focus, ABoardKeepsItsKeysAndShowsNoRing) {
    auto ring = std::make_shared<RingRecorder>();
    world.SetFocusRing(ring);
    FocusScope& screen = Scope("screen");
    MakeButton(screen, "menu", {100, 1800});
    GameObject& boardObject = world.CreateObject("board", &screen.gameObject());
    boardObject.transform().Place({0, 0}, {1000, 900}, {540, 1000});
    auto& board = boardObject.AddComponent<KeyArea>();
    // Only the listed keys belong to the board while it has the focus; others, such as Up, still
    // move the focus.
    board.keys = {KeyCode::Left, KeyCode::Right, KeyCode::Return};
    bool running = false;
    // The area takes the focus only while this answers true, so the test starts and stops the
    // "game" through `running`.
    board.active = [&running] { return running; };
    std::vector<bool> focusChanges;
    board.onFocusChanged.AddListener([&](bool focused) { focusChanges.push_back(focused); });
    // The board is the primary control, but as long as it is inactive the focus falls to the menu
    // button instead.
    screen.primary = {&board};
    Frames(1);
    EXPECT_EQ(Focused(), "menu") << "no game: the board takes no focus";
    running = true;
    Key(KeyCode::Tab);
    Key(KeyCode::Down);
    ASSERT_EQ(Focused(), "board");
    // The listener has been told once, with true: gaining the focus is reported a single time.
    EXPECT_EQ(focusChanges, std::vector<bool>{true});

    // Created only now, so the Tab and Down that led to the board are not in its counts.
    auto& reader = world.CreateObject("reader").AddComponent<KeyReader>();
    Key(KeyCode::Left);
    Key(KeyCode::Return);
    // Left and Return reach Input for the game to read, and neither moves the focus away from the
    // board.
    EXPECT_EQ(reader.presses[KeyCode::Left], 1);
    EXPECT_EQ(reader.presses[KeyCode::Return], 1);
    EXPECT_EQ(Focused(), "board");
    DrawList list;
    world.Draw(list);
    // Keys have been pressed by now, which would show the ring on a button; on the board it stays
    // hidden.
    EXPECT_TRUE(ring->drawn.empty());
    Key(KeyCode::Up);
    EXPECT_EQ(Focused(), "menu") << "keys it does not take move the focus";
    // Up was used to move the focus, so it does not reach Input as well.
    EXPECT_EQ(reader.presses[KeyCode::Up], 0);
}

TEST_F(Focus, ATextBoxTakesTheKeysThatEditAndTabLeavesIt) {
    FocusScope& window = Scope("window");
    GameObject& fieldObject = world.CreateObject("name", &window.gameObject());
    fieldObject.transform().Place({0, 0}, {600, 100}, {540, 1200});
    fieldObject.AddComponent<Image>();
    auto& field = fieldObject.AddComponent<InputField>();
    field.textComponent = &world.CreateObject("text", &fieldObject).AddComponent<Text>();
    MakeButton(window, "ok", {540, 600});
    // Being the primary control, the field gets the focus in the first frame and can be typed into
    // without a tap.
    window.primary = {&field};
    Frames(1);
    EXPECT_TRUE(field.isFocused()) << "focused, it is ready for typing";
    // The events are handled in order within one frame. "Ann" and " B" give "Ann B", Left puts the
    // caret before the B, and Backspace removes the space, leaving "AnnB". The Space key adds no
    // text itself; the text comes from the TextInput event.
    world.QueueInput(TextInput{"Ann"});
    world.QueueInput(KeyDown{KeyCode::Space});
    world.QueueInput(TextInput{" B"});
    world.QueueInput(KeyDown{KeyCode::Left});
    world.QueueInput(KeyDown{KeyCode::Backspace});
    Frames(1);
    EXPECT_EQ(field.text(), "AnnB");
    EXPECT_TRUE(clicks.empty()) << "Space typed a space, it clicked nothing";
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "ok");
    EXPECT_FALSE(field.isFocused());
    // Return now clicks ok, which shows that the field has really let go of the keyboard.
    Key(KeyCode::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"ok"});

    Tap({540, 1200});
    EXPECT_EQ(Focused(), "name") << "a tapped text box takes the focus, so that Tab leaves it";
    // The letter is queued before Tab and handled in the same frame, so it still goes into the
    // box. The "x" sent a frame later does not, which gives "AnnBe".
    world.QueueInput(TextInput{"e"});
    Key(KeyCode::Tab);
    EXPECT_FALSE(field.isFocused()) << "after typing, the first Tab moves on";
    world.QueueInput(TextInput{"x"});
    Frames(1);
    EXPECT_EQ(field.text(), "AnnBe") << "typing no longer goes into it";
}

TEST_F(Focus, KeysAScopeReadsItselfDoNotMoveTheFocus) {
    FocusScope& tutorial = Scope("tutorial");
    // The scope reads these keys itself, so the focus must leave them alone even where a control
    // lies in that direction.
    tutorial.ownKeys = {KeyCode::Left, KeyCode::Right};
    MakeButton(tutorial, "back", {300, 300});
    Button& next = MakeButton(tutorial, "next", {800, 300});
    tutorial.primary = {&next};
    Frames(1);
    Key(KeyCode::Tab);
    // back lies straight to the left of next, so Left would move there if the scope did not own
    // the key.
    Key(KeyCode::Left);
    EXPECT_EQ(Focused(), "next");
    // Tab is not among the scope's own keys, so Shift+Tab still moves the focus.
    Key(KeyCode::Tab, true);
    EXPECT_EQ(Focused(), "back");
}
