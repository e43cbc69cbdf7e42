/*
 * These tests check phrase tables, one for each language, and the labels that show a phrase in the
 * current language. Changing the language refreshes enabled labels and raises OnLanguageChanged. A
 * phrase that the current table lacks gives no value, and a label then keeps the text it had.
 * Other tests destroy labels and their Localization in different orders, and the last ones load
 * tables from JSON files, including the game's own.
 */
#include "engine/toolkit/localization/localization.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/storage/assets.h"
#include "engine/toolkit/localization/localized_label.h"
#include "support/fake_text_label.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

using DravikTest::FakeTextLabel;
using Engine::Localization;
using Engine::LocalizedLabel;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        localization.SetTable("English", {{"yes", "Yes"}, {"no", "No"}});
        // "no" is left out here so that the tests have a phrase without a translation.
        localization.SetTable("Russian", {{"yes", "Да"}});
    }
    Localization localization;
};

}  // namespace

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguage) {
    // Having tables does not select a language; until one is set, nothing is translated.
    EXPECT_EQ(localization.CurrentLanguage(), "");
    EXPECT_EQ(localization.Translate("yes"), std::nullopt);
    localization.SetCurrentLanguage("Russian");
    EXPECT_EQ(localization.Translate("yes"), "Да");
    EXPECT_EQ(localization.Translate("no"), std::nullopt) << "no fall-back to another language";
    localization.SetCurrentLanguage("English");
    EXPECT_EQ(localization.Translate("no"), "No");
}

TEST_F(LocalizationTest, ALanguageChangeRefreshesLabelsAndTellsOnce) {
    FakeTextLabel text("template");
    LocalizedLabel label(&text, "yes", localization);
    int changes = 0;
    localization.OnLanguageChanged.AddListener([&] { ++changes; });

    localization.SetCurrentLanguage("English");
    EXPECT_EQ(text.GetText(), "Yes");
    // The table and the label are already up to date, so the listener must not be told a second
    // time.
    localization.SetCurrentLanguage("English");
    EXPECT_EQ(changes, 1) << "setting the current language again changes nothing";
    localization.SetCurrentLanguage("Russian");
    EXPECT_EQ(text.GetText(), "Да");
    EXPECT_EQ(changes, 2);

    // Changing the phrase refreshes the label at once. The Russian table has no "no", so neither
    // the English "No" nor the phrase's name appears.
    label.SetPhraseName("no");
    EXPECT_EQ(text.GetText(), "Да") << "without a translation the label keeps its text";
}

TEST_F(LocalizationTest, DisabledLabelsWaitUntilEnabled) {
    localization.SetCurrentLanguage("English");
    FakeTextLabel text("Alice");
    // The text still reads "Alice" further down, so building a label does not write into it, even
    // with a language set.
    LocalizedLabel label(&text, "yes", localization);
    label.SetEnabled(false);
    localization.SetCurrentLanguage("Russian");
    label.SetPhraseName("no");
    EXPECT_EQ(text.GetText(), "Alice");
    // The phrase is only remembered while the label is disabled. Enabling it then applies both
    // this phrase and the language set meanwhile.
    label.SetPhraseName("yes");
    label.SetEnabled(true);
    EXPECT_EQ(text.GetText(), "Да");
}

TEST_F(LocalizationTest, LabelsMayComeAndGoAtAnyTime) {
    FakeTextLabel first, second;
    auto doomed = std::make_unique<LocalizedLabel>(&first, "yes", localization);
    // This label was created after the doomed one and must still be refreshed when that one
    // disappears in the middle of a change.
    LocalizedLabel kept(&second, "yes", localization);
    // A language-changed handler that destroys a label before the component refreshes it is fine.
    localization.OnLanguageChanged.AddListener([&] { doomed.reset(); });
    localization.SetCurrentLanguage("English");
    // On this second change the handler resets a pointer that is already empty, which does
    // nothing.
    localization.SetCurrentLanguage("Russian");
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(second.GetText(), "Да");

    FakeTextLabel orphanText("before");
    // Declared outside the block so that the label outlives the Localization it was built with.
    std::unique_ptr<LocalizedLabel> orphan;
    {
        Localization shortLived;
        orphan = std::make_unique<LocalizedLabel>(&orphanText, "yes", shortLived);
    }
    // With its Localization gone, a refresh has to leave the text alone and not reach for the
    // destroyed object.
    orphan->Refresh();
    EXPECT_EQ(orphanText.GetText(), "before");
}

TEST_F(LocalizationTest, ReadsTablesAndRejectsBadFiles) {
    DravikTest::TempDir dir;
    // The value of "n" is a number, not a text. That phrase is skipped and logged, while the rest
    // of the table still loads.
    DravikTest::WriteFile(dir / "good.json", R"({"a": "A", "n": 5})");
    DravikTest::WriteFile(dir / "bad.json", R"({"a": )");
    DravikTest::LogCapture log;
    EXPECT_TRUE(localization.LoadTable("Good", dir / "good.json"));
    EXPECT_TRUE(log.Contains("Phrase n"));
    EXPECT_FALSE(localization.LoadTable("Bad", dir / "bad.json"));
    EXPECT_FALSE(localization.LoadTable("Missing", dir / "missing.json"));
    // The cut-off file and the missing one give the same message, one line each.
    EXPECT_EQ(log.Count("has no phrases"), 2);

    localization.SetCurrentLanguage("Good");
    EXPECT_EQ(localization.Translate("a"), "A");
    EXPECT_EQ(localization.Translate("n"), std::nullopt);
    // A language without a table can be asked for, and the log then names it.
    localization.SetCurrentLanguage("Klingon");
    EXPECT_TRUE(log.Contains("No phrase table for the language Klingon"));
}

TEST(LocalizationTables, TheGameTablesLoadUnderTheirLanguageNames) {
    Localization localization;
    DravikTest::LogCapture log;
    localization.LoadTables(Engine::Assets::Path("lang"));
    // An empty log means that no phrase was skipped and no table was refused while loading.
    EXPECT_TRUE(log.Lines().empty());
    const std::pair<const char*, const char*> cases[] = {
        {"English", "You"}, {"Russian", "Вы"}, {"Ukrainian", "Ви"}};
    for (const auto& [language, you] : cases) {
        localization.SetCurrentLanguage(language);
        EXPECT_EQ(localization.Translate("you"), you) << language;
    }
}
