#pragma once

#include <string>
#include <string_view>

#include "game/shell/language_table.h"
#include "game/shell/singleton.h"

namespace game {

/// The preference that holds the language: 1 is Indonesian, anything else English.
inline constexpr std::string_view kLanguagePreference = "other_language_value";

/// Every text that the game shows, in the player's language. It has them from its first frame on.
class TextManager final : public Singleton<TextManager> {
public:
    /// Keys ignore case. An unknown one gives the empty text.
    std::string GetText(std::string_view key) const;

    /// By the preference's value.
    void SetDefaultLanguage(int defLang);
    /// Loads "Language/NAME.txt"; without such a file the texts stay as they are.
    void SetLanguage(std::string_view langFilename);
    void LoadLanguage(std::string_view name, std::string_view contents);

private:
    void OnFirstFrame() override;

    LanguageTable TextTable;
};

/// The text of a key; empty where there is no text manager.
std::string Text(std::string_view key);

}  // namespace game
