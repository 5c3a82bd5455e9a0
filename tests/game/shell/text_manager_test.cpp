/*
 * Parses language files and checks the texts that the manager hands out. A file becomes a table of
 * lower-case keys, and the manager answers from the table of the current language. The tests cover
 * the line format, the two shipped files, the language stored in the preferences and switching at
 * run time.
 */
#include "game/shell/text_manager.h"

#include <gmock/gmock.h>

#include "support/log_capture.h"
#include "support/test_game.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

TEST(LanguageTable, KeepsTextsExactlyAndSkipsBadLines) {
    test::LogCapture log;
    // Lines may end in \r\n, \n or a lone \r. The first "=" splits a line, so "Mixed=a=b" gives
    // "a=b", and spaces around it are kept. An empty line or empty key is an error, while an empty
    // text is allowed. MIXED equals mixed once lowered, and the earlier text stays.
    const LanguageTable table =
        ParseLanguageTable("English", "Mixed=a=b\r\n\n=x\rspaced = y\nMIXED=again\nlast=");

    EXPECT_THAT(table,
                testing::UnorderedElementsAre(Pair("mixed", "a=b"), Pair("spaced ", " y"), Pair("last", "")));
    EXPECT_THAT(
        log.Take(),
        ElementsAre(
            "Format error in language file 'English' on line 2. Each line must be of format: key=value",
            "Format error in language file 'English' on line 3. Each line must be of format: key=value",
            "Duplicate key 'MIXED' in language file 'English' detected."));
}

TEST(LanguageTable, BothShippedLanguagesHaveATextForTheSameKeys) {
    test::LogCapture log;
    const auto keysOf = [](const std::string& name) {
        std::vector<std::string> keys;
        const auto contents = engine::Assets().Read("Language/" + name + ".txt");
        for (const auto& [key, text] : ParseLanguageTable(name, contents.value())) {
            EXPECT_NE(text, "") << key;
            keys.push_back(key);
        }
        return keys;
    };
    // Compares the keys in both directions, so an extra key in either file fails too.
    EXPECT_THAT(keysOf("Indonesia"), testing::UnorderedElementsAreArray(keysOf("English")));
    // Bad lines and duplicates are logged while parsing, so silence means both files are well
    // formed.
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST(TextManager, StartsInTheStoredLanguage) {
    for (const auto& [stored, text] :
         {std::pair{1, "Pengaturan disimpan."}, std::pair{2, "Settings saved."}}) {
        const test::TestGame game([stored = stored](app::ApplicationSetup& setup) {
            // The choice has to be in the database before the game starts, as it is read at
            // startup.
            platform::Preferences(setup.settings.game.dataDirectory / "preferences.db")
                .SetInt(kLanguagePreference, stored);
        });
        // The odd capitals show that lookups ignore case.
        EXPECT_EQ(TextManager::Instance()->GetText("Message_Setting_SAVE"), text);
    }
}

TEST(TextManager, ALanguageReplacesTheWholeTableOrNothing) {
    const test::TestGame game;
    TextManager& texts = *TextManager::Instance();
    test::LogCapture log;

    texts.SetLanguage("Klingon");
    EXPECT_THAT(log.Take(), ElementsAre("No valid asset file."));
    // The failed switch left the previous table in place.
    EXPECT_EQ(texts.GetText("message_setting_save"), "Settings saved.");

    game.AssetOverlay().Write("Language/Tiny.txt", "only=one");
    texts.SetLanguage("Tiny");
    EXPECT_EQ(texts.GetText("only"), "one");
    // Nothing is merged from the old language: a key the new table lacks gives an empty text.
    EXPECT_EQ(texts.GetText("message_setting_save"), "");
}

}  // namespace
}  // namespace game
