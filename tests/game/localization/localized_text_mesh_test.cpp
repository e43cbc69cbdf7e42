/*
 * Drives a LocalizedTextMesh over a fake label and a small in-memory localization, then reads the
 * outcome from the label's text. The fixture loads an English table and a Russian one that lacks
 * the key "you", so tests can reach both translated phrases and the fallback. A test builds the
 * mesh, changes its arguments or the language, and checks the text or how often it was set.
 */
#include "game/localization/localized_text_mesh.h"

#include <gtest/gtest.h>

#include "support/fake_text_label.h"
#include "support/test_support.h"

using DravikGame::UI::LocalizedTextMesh;
using DravikTest::FakeTextLabel;

namespace {

class TextMesh : public ::testing::Test {
protected:
    TextMesh() {
        localization.SetTable("English", {{"step_count", "Move {0} of {1}"}, {"you", "You"}});
        localization.SetTable("Russian", {{"step_count", "Ход {0} из {1}"}});
        localization.SetCurrentLanguage("English");
    }
    Engine::Localization localization;
    FakeTextLabel text{"template text"};
};

}  // namespace

TEST_F(TextMesh, FillsThePhrasePlaceholders) {
    LocalizedTextMesh mesh(&text, "step_count", "error", localization);
    EXPECT_EQ(text.GetText(), "Move {0} of {1}") << "without arguments the phrase shows as it is";
    mesh.SetArg("3", 0);
    mesh.SetArg("21", 1);
    EXPECT_EQ(text.GetText(), "Move 3 of 21");
    // No call on the mesh follows the language change, so the label must refresh itself and keep
    // the arguments 3 and 21.
    localization.SetCurrentLanguage("Russian");
    EXPECT_EQ(text.GetText(), "Ход 3 из 21");
}

TEST_F(TextMesh, SetArgGrowsTheArgumentsAndRefreshesOnlyOnAChange) {
    LocalizedTextMesh mesh(&text, "step_count", "error", localization);
    // Index 2 on a mesh without arguments makes a list of three, with 0 and 1 filled by empty
    // strings. The phrase uses {0} and {1}, so both vanish and "x" has no place to show.
    mesh.SetArg("x", 2);
    ASSERT_TRUE(mesh.Args.has_value());
    EXPECT_EQ(*mesh.Args, (std::vector<std::string>{"", "", "x"}));
    EXPECT_EQ(text.GetText(), "Move  of ");

    // Counting starts after the first fill. Of the four calls below, one changes a value: the
    // second "7" repeats slot 0, slot 1 is empty already, and index -1 is ignored.
    const int sets = text.setCount;
    mesh.SetArg("7", 0);
    mesh.SetArg("7", 0);
    EXPECT_EQ(text.setCount, sets + 1);
    mesh.SetArg("", 1);
    mesh.SetArg("ignored", -1);
    EXPECT_EQ(text.setCount, sets + 1);
    EXPECT_EQ(mesh.Args->size(), 3u);
}

TEST_F(TextMesh, AFirstEmptyArgumentStillReplacesThePlaceholder) {
    LocalizedTextMesh mesh(&text, "step_count", "error", localization);
    // Unlike an empty string set over an empty slot, this one takes the mesh from no arguments to
    // one, which must count as a change.
    mesh.SetArg("", 0);
    mesh.SetArg("", 1);
    EXPECT_EQ(text.GetText(), "Move  of ");
}

TEST_F(TextMesh, WithoutATranslationTheFallbackShows) {
    LocalizedTextMesh missing(&text, "no_such_key", "error", localization);
    EXPECT_EQ(text.GetText(), "error");

    FakeTextLabel own("Loading{0}");
    LocalizedTextMesh templateText(&own, "loading", "", localization);
    EXPECT_EQ(templateText.FallbackText, "Loading{0}") << "an empty fallback takes the label's own text";
    templateText.SetArg("...", 0);
    EXPECT_EQ(own.GetText(), "Loading...");

    // The key exists in English, yet the fallback shows: a missing Russian entry does not borrow
    // the English text.
    localization.SetCurrentLanguage("Russian");
    LocalizedTextMesh untranslated(&text, "you", "error", localization);
    EXPECT_EQ(text.GetText(), "error");
}
